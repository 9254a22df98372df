/*
 * Reads a state machine from its file and answers what an Animator asks each frame: whether a
 * transition leaves the current state and whether its conditions hold. Names are resolved to
 * indexes while loading, so an unknown state or parameter in a transition fails there and not
 * during play. The parameter values live in each Animator, as floats in the order of the
 * parameters here.
 */
#include "engine/animation/state_machine.h"

#include <iterator>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/resources.h"

namespace engine {
namespace {

using Condition = StateMachine::Condition;

template <class Named>
std::optional<int> IndexOf(const std::vector<Named>& all, std::string_view name) {
    // The first match wins.
    const auto found = std::ranges::find(all, name, &Named::name);
    if (found == all.end()) return std::nullopt;
    return static_cast<int>(found - all.begin());
}

std::vector<Data> OneOrMany(const Data* data) {
    // Lets a key such as from or when hold one value or a list; an absent key gives an empty list.
    if (!data) return {};
    return data->IsScalar() ? std::vector{*data} : data->Items();
}

StateMachine::Parameter ReadParameter(const std::string& name, const Data& data) {
    const std::string& kind = data.Text();
    if (kind != "bool" && kind != "int" && kind != "float" && kind != "trigger") {
        data.Fail("a parameter is bool, int, float or trigger");
    }
    // The kind is checked, but only whether it is a trigger is kept. Values are floats whatever
    // the kind, so bool, int and float parameters behave alike.
    return {name, kind == "trigger"};
}

StateMachine::State ReadState(const std::string& name, const Data& data) {
    data.AllowOnly({"clip", "speed"});
    StateMachine::State state{name, nullptr};
    if (const Data* clip = data.Find("clip")) {
        state.clip = clip->IsMap() ? AnimationClip::Parse(*clip, name) : ClipSource::FromData(*clip).clip;
    }
    if (const Data* speed = data.Find("speed")) state.speed = speed->Number();
    return state;
}

Condition ReadCondition(const StateMachine& machine, const Data& data) {
    static const std::map<std::string, Condition::Test> kTests{{"==", Condition::Test::Equal},
                                                               {"!=", Condition::Test::Unequal},
                                                               {"<", Condition::Test::Less},
                                                               {">", Condition::Test::Greater}};
    const auto parameter = [&](const std::string& name) {
        const auto index = machine.FindParameter(name);
        // The next line relies on Fail not returning.
        if (!index) data.Fail(fmt::format("there is no parameter '{}'", name));
        return *index;
    };
    std::istringstream text(data.Text());
    // Words are split at white space, so an operator needs spaces around it: 'speed>0.5' is a
    // single word and is looked up as a parameter of that name.
    const std::vector<std::string> words(std::istream_iterator<std::string>(text), {});
    // A bare name holds for any value but 0, so it works for numbers as well as for bools and
    // triggers.
    if (words.size() == 1) return {parameter(words[0]), Condition::Test::Unequal, 0};
    if (words.size() == 2 && words[0] == "not") return {parameter(words[1]), Condition::Test::Equal, 0};
    if (words.size() != 3 || !kTests.contains(words[1])) {
        data.Fail("a condition is 'name', 'not name', or 'name < 3' with one of <, >, ==, !=");
    }
    return {parameter(words[0]), kTests.at(words[1]), Data::Scalar(words[2]).PlacedAt(data).Number()};
}

StateMachine::Transition ReadTransition(const StateMachine& machine, const Data& data) {
    const auto state = [&](const Data& name) {
        const auto index = machine.FindState(name.Text());
        if (!index) name.Fail(fmt::format("there is no state '{}'", name.Text()));
        return *index;
    };
    data.AllowOnly({"from", "to", "when", "atEnd", "fade"});
    StateMachine::Transition transition;
    for (const Data& name : OneOrMany(data.Find("from"))) transition.from.push_back(state(name));
    transition.to = state(data["to"]);
    for (const Data& each : OneOrMany(data.Find("when"))) transition.conditions.push_back(ReadCondition(machine, each));
    if (const Data* atEnd = data.Find("atEnd")) transition.atEnd = atEnd->Bool();
    if (const Data* fade = data.Find("fade")) transition.fadeSeconds = fade->Number();
    return transition;
}

}  // namespace

bool StateMachine::Condition::Holds(std::span<const float> values) const {
    // The caller must pass a value for each parameter; the Animator resizes its list before it
    // tests conditions.
    const float value = values[parameter];
    switch (test) {
        // The comparison is exact. Whole numbers up to 2^24 fit a float without rounding, so ==
        // suits ints and bools better than computed fractions.
        case Test::Equal: return value == operand;
        case Test::Unequal: return value != operand;
        case Test::Less: return value < operand;
        case Test::Greater: return value > operand;
    }
    return false;
}

bool StateMachine::Transition::Leaves(int state) const {
    // Without a from list the destination itself is left out, or a condition that stays true would
    // restart it every frame. Naming the destination in from does allow that restart.
    return from.empty() ? state != to : std::ranges::find(from, state) != from.end();
}

std::shared_ptr<StateMachine> StateMachine::Load(const std::string& path) {
    const Data data = LoadData(path);
    data.AllowOnly({"parameters", "states", "transitions"});
    auto machine = std::make_shared<StateMachine>();
    if (const Data* parameters = data.Find("parameters")) {
        for (const auto& [name, kind] : parameters->Entries()) machine->parameters.push_back(ReadParameter(name, kind));
    }
    for (const auto& [name, state] : data["states"].Entries()) machine->states.push_back(ReadState(name, state));
    // An Animator starts in state 0 and indexes it without a check.
    if (machine->states.empty()) data.Fail("a state machine needs at least one state");
    for (const Data& each : OneOrMany(data.Find("transitions"))) {
        // Transitions are read last because they look up states and parameters already in the
        // machine.
        machine->transitions.push_back(ReadTransition(*machine, each));
    }
    return machine;
}

std::optional<int> StateMachine::FindParameter(std::string_view name) const {
    return IndexOf(parameters, name);
}

std::optional<int> StateMachine::FindState(std::string_view name) const {
    return IndexOf(states, name);
}

}  // namespace engine
