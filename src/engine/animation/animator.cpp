/*
 * Keeps a list of playing states, each with a time and a weight, the current one last and those it
 * replaces before it. Each frame takes at most one transition, moves times and weights on, and
 * hands the states that have clips to the mixer as layers. Transitions and direct calls to
 * CrossFade both go through Enter, which appends a state at weight 0; the fade itself happens in
 * Advance.
 */
#include "engine/animation/animator.h"

#include "engine/animation/state_machine.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

float LengthOf(const StateMachine::State& state) {
    // A state without a clip has length 0, so an atEnd transition out of it applies at once.
    return state.clip ? state.clip->Length() : 0;
}

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Fields& fields) {
    FIELD(machine);
    FIELD(speed);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!machine) return;
    values.resize(machine->parameters.size());
    if (const auto index = machine->FindParameter(name)) values[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    if (values.empty()) return 0;
    const auto index = machine->FindParameter(name);
    return index ? values[*index] : 0;
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    if (!machine) return;
    if (const auto found = machine->FindState(state)) Enter(*found, seconds, normalizedTime);
}

std::string_view Animator::CurrentState() const {
    if (!machine) return {};
    return machine->states[playing.back().state].name;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    if (!machine) return clips;
    for (const StateMachine::State& state : machine->states) {
        if (state.clip) clips.push_back(state.clip);
    }
    return clips;
}

void Animator::OnDisable() {
    if (Owner().IsActive()) return;
    values.clear();
    playing = {{0, 0, 1}};
}

void Animator::OnAnimate() {
    if (!machine) return;
    TakeTransition();
    Advance(FrameTime() * speed);

    std::vector<PoseMixer::Layer> layers;
    for (const Playing& each : playing) {
        if (const auto& clip = machine->states[each.state].clip) layers.push_back({clip.get(), each.time, each.weight});
    }
    mixer.Apply(Owner(), layers, PoseMixer::Leftovers::Rest);
}

void Animator::Enter(int state, float fade, float normalizedTime) {
    fadeSeconds = fade;
    playing.push_back({state, normalizedTime * LengthOf(machine->states[state]), 0});
}

void Animator::TakeTransition() {
    values.resize(machine->parameters.size());
    const Playing current = playing.back();
    // Times run on past the end of a looping clip, as they are wrapped only when mixed, so this
    // becomes true for loops too.
    const bool ended = current.time >= LengthOf(machine->states[current.state]);
    for (const StateMachine::Transition& transition : machine->transitions) {
        if (!transition.Leaves(current.state) || (transition.atEnd && !ended)) continue;
        if (!std::ranges::all_of(transition.conditions, [this](const auto& each) { return each.Holds(values); })) {
            continue;
        }
        for (const StateMachine::Condition& condition : transition.conditions) {
            // Only the transition that is taken uses up its triggers; one that fails a condition
            // leaves them set.
            if (machine->parameters[condition.parameter].isTrigger) values[condition.parameter] = 0;
        }
        Enter(transition.to, transition.fadeSeconds, 0);
        return;
    }
}

void Animator::Advance(float seconds) {
    // Too faint to see. Dropping these bounds the list when transitions keep interrupting each other.
    constexpr float kNegligibleWeight = 0.001f;

    for (Playing& each : playing) each.time += seconds * machine->states[each.state].speed;
    // The current state is set aside while the others are pruned: it may still have weight 0, and
    // the list must never be empty. With a 0.1 s fade and a 0.02 s frame, a new state goes to 0.2
    // and two others at 0.5 go to 0.4 each.
    Playing current = playing.back();
    playing.pop_back();
    const float others = FadeIn(current.weight, std::abs(seconds), fadeSeconds);
    for (Playing& each : playing) each.weight *= others;
    std::erase_if(playing, [](const Playing& each) { return each.weight < kNegligibleWeight; });
    playing.push_back(current);
}

}  // namespace engine
