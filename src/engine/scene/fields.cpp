/*
 * Moves values between data and the fields and handlers that a component describes. Each field
 * pairs a pointer to its value with a type's read, copy and write functions, so the methods here
 * need not know the class. Objects and handlers are looked up by name from the owner outwards,
 * nearest first, and a tie between objects at the same depth is an error, reported at the place in
 * the data that holds the name. A handler is kept as a component and a name, and its function is
 * looked up at each call.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <cxxabi.h>
#include <fmt/format.h>

#include "engine/scene/component_types.h"

namespace engine {
namespace {

// The objects that pass the test at the least depth at which any does, starting with `level` itself. The subtree of
// `searched` is left out.
template <class Test>
std::vector<Object*> Shallowest(std::vector<Object*> level, const Object* searched, const Test& test) {
    std::vector<Object*> matches;
    std::vector<Object*> next;
    while (!level.empty() && matches.empty()) {
        next.clear();
        for (Object* object : level) {
            // Skips its children too, since this subtree was searched from a lower scope.
            if (object == searched) continue;
            if (test(*object)) matches.push_back(object);
            next.insert(next.end(), object->Children().begin(), object->Children().end());
        }
        level.swap(next);
    }
    return matches;
}

// Looks below `owner`, then at it, then likewise at each ancestor in turn.
template <class Test>
std::vector<Object*> Nearest(Object& owner, const Test& test) {
    const Object* searched = nullptr;
    // Each step up leaves out the child it came from: exchange returns the old scope and moves on
    // to the parent.
    for (Object* scope = &owner; scope; searched = std::exchange(scope, scope->Parent())) {
        if (auto matches = Shallowest(scope->Children(), searched, test); !matches.empty()) return matches;
        if (test(*scope)) return {scope};
    }
    return {};
}

Object& TheOnly(const std::vector<Object*>& matches, const Data& where, const std::string& what) {
    // Fail must not return here, as front() of an empty list follows.
    if (matches.empty()) where.Fail("there is no " + what);
    if (matches.size() > 1) {
        where.Fail(fmt::format("which {} is meant: {} or {}?", what, matches[0]->Path(), matches[1]->Path()));
    }
    return *matches.front();
}

Component* HandlerHolder(const Object& object, std::string_view name) {
    // The first component that declares it wins, so two on one object are no tie.
    for (const auto& component : object.Components()) {
        if (DeclaresHandler(*component, name)) return component.get();
    }
    return nullptr;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    // from_chars stops at the first character that isn't a hex digit, so "#12x456" ends early and
    // is refused.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // "#ff8000" becomes 0xff8000ff, so red is 255 / 255 = 1 and green 128 / 255, about 0.5.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

void Fields::AddHandler(std::string_view name, std::function<void()> call) {
    handlers.push_back({name, std::move(call)});
}

void Fields::AddCheck(Check check) {
    checks.push_back(std::move(check));
}

const Fields::Field* Fields::Find(std::string_view name) const {
    const auto found = std::ranges::find(all, name, &Field::name);
    return found == all.end() ? nullptr : &*found;
}

const Fields::NamedHandler* Fields::FindHandler(std::string_view name) const {
    const auto found = std::ranges::find(handlers, name, &NamedHandler::name);
    return found == handlers.end() ? nullptr : &*found;
}

std::vector<std::string_view> Fields::HandlerNames() const {
    std::vector<std::string_view> names;
    for (const NamedHandler& handler : handlers) names.push_back(handler.name);
    return names;
}

void Fields::Read(const Data& map, Object* owner, std::string_view typeName) const {
    for (const auto& [name, value] : map.Entries()) {
        const Field* field = Find(name);
        // State fields are written out by Write but refused here.
        if (!field || field->isState) value.Fail(fmt::format("{} has no field '{}'", typeName, name));
        try {
            field->type->read(field->value, value, owner);
        } catch (const DataError& error) {
            throw DataError(fmt::format("{} (in '{}')", error.what(), name));
        }
    }
}

void Fields::RunChecks(const Data& where) const {
    for (const Check& check : checks) check(where);
}

void Fields::CopyFrom(const Fields& source, const CopyMap& map) const {
    // Fields are paired by position, so both sides must describe the same fields in the same
    // order.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].isState) all[i].type->copy(all[i].value, source.all[i].value, map);
    }
}

Data Fields::Write() const {
    std::vector<Data::Entry> entries;
    for (const Field& field : all) entries.push_back({std::string(field.name), field.type->write(field.value)});
    return Data::Map(std::move(entries));
}

Handler Handler::Resolve(const Data& data, Object* owner) {
    if (data.IsNull()) return {};
    if (!owner) data.Fail("a handler can only be named from within a scene or a template");
    const std::string& text = data.Text();
    const std::size_t dot = text.rfind('.');
    // "Shop/Buy.OnPress" gives the path "Shop/Buy" and the name "OnPress". Without a dot, npos + 1
    // wraps to 0 and the name is the whole text.
    const std::string name = text.substr(dot + 1);
    const auto declares = [&name](const Object& object) { return HandlerHolder(object, name) != nullptr; };

    std::vector<Object*> holders;
    if (dot != std::string::npos) {
        Object& named = codec::ResolvePath(Data::Scalar(text.substr(0, dot)).PlacedAt(data), owner);
        // If the named object lacks the handler, the list stays empty and TheOnly reports it;
        // nothing nearby is tried instead.
        if (declares(named)) holders = {&named};
    } else {
        // The owner itself comes first here, whereas Nearest alone looks below it before it.
        holders = declares(*owner) ? std::vector{owner} : Nearest(*owner, declares);
    }
    return {HandlerHolder(TheOnly(holders, data, fmt::format("handler '{}'", text)), name), name};
}

void Handler::Call() const {
    // FindHandler finds the name here because Resolve chose a target that declares it.
    if (target) Fields::Of(*target).FindHandler(name)->call();
}

namespace codec {

Object& ResolvePath(const Data& path, Object* owner) {
    if (!owner) path.Fail("an object can only be named from within a scene or a template");
    const std::string_view text = path.Text();
    Object* object = owner;
    // "Shop/Buy" is 8 long: the steps begin at 0 and 5, and 9 ends the loop.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('/', begin), text.size());
        const std::string_view step = text.substr(begin, end - begin);
        const auto isNamed = [step](const Object& each) { return each.Name() == step; };
        std::vector<Object*> matches{object};
        if (step == "..") {
            matches = object->Parent() ? std::vector{object->Parent()} : std::vector<Object*>();
        } else if (step != ".") {
            // Only the first step searches outwards; later ones look below the object found so
            // far, at the least depth that has the name.
            matches = begin == 0 ? Nearest(*object, isNamed) : Shallowest(object->Children(), nullptr, isNamed);
        }
        object =
            matches.size() == 1 ? matches[0] : &TheOnly(matches, path, fmt::format("object '{}'", text.substr(0, end)));
        begin = end + 1;
    }
    return *object;
}

void FailOnMissingComponent(const Data& path, const Object& object, const std::type_info& type) {
    // __cxa_demangle allocates with malloc, so std::free releases the name; it gives null on
    // failure, and then the raw name is shown.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    path.Fail(fmt::format("{} has no {}", object.Path(), name ? name.get() : type.name()));
}

void FailOnUnknownName(const Data& data, const std::vector<std::string_view>& names) {
    data.Fail(fmt::format("expected one of {}, found '{}'", fmt::join(names, ", "), data.Text()));
}

// A max of -1 with a min of 0 becomes 9223372036854775807, the most that a long long holds.
long long ReadInteger(const Data& data, long long min, long long max) {
    // The largest unsigned 64-bit number arrives here as -1.
    if (max < min) max = std::numeric_limits<long long>::max();
    const long long value = data.Integer();
    if (value < min || value > max) data.Fail(fmt::format("expected a number from {} to {}", min, max));
    return value;
}

void ReadNumbers(const Data& data, float* numbers, int count) {
    // One number stands for all: 2 with a count of 3 gives 2, 2, 2.
    if (data.IsScalar()) {
        std::fill_n(numbers, count, data.Number());
        return;
    }
    if (std::ssize(data.Items()) != count) data.Fail(fmt::format("expected {} numbers", count));
    std::ranges::transform(data.Items(), numbers, &Data::Number);
}

Color ReadColor(const Data& data) {
    if (data.IsList()) {
        std::array<float, 4> channels{1, 1, 1, 1};
        // Three channels leave alpha at 1; a list of another length is held to four, so two
        // numbers fail.
        ReadNumbers(data, channels.data(), data.Items().size() == 3 ? 3 : 4);
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    const auto color = data.IsScalar() ? ParseHexColor(data.Text()) : std::nullopt;
    if (!color) data.Fail(R"(expected a colour: "#rrggbb" or "#rrggbbaa" in quotes, or a list of channels)");
    return *color;
}

Data WriteNumber(double number) {
    // A float is shown by its own shortest form: 0.1, not 0.10000000149.
    const auto single = static_cast<float>(number);
    // 16777217 doesn't fit a float exactly, so it is written from the double.
    return Data::Scalar(single == number ? fmt::format("{}", single) : fmt::format("{}", number));
}

Data WriteNumbers(const float* numbers, int count) {
    std::vector<Data> items(count);
    std::transform(numbers, numbers + count, items.begin(), WriteNumber);
    return Data::List(std::move(items));
}

}  // namespace codec
}  // namespace engine
