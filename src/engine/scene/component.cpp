/*
 * Registers component classes by name and by type, and turns an object's activity and a
 * component's own switch into lifecycle callbacks. Data makes components by name, copies are made
 * by the dynamic type, and both use the same factory. Refresh holds the lifecycle: it runs
 * OnCreate once, then OnEnable or OnDisable when the wanted state differs from the live one, and
 * has to be called after either input changes.
 */
#include "engine/scene/component.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct ComponentType {
    std::string name;
    ComponentFactory make;
};

struct Registry {
    std::map<std::string, ComponentFactory, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType> byType;
};

Registry& TheRegistry() {
    // A local static is made at its first use, so registrations that run before main, in whatever
    // order of source files, find it ready.
    static Registry registry;
    return registry;
}

const ComponentType* TypeOf(const Component& component) {
    const auto& types = TheRegistry().byType;
    const auto found = types.find(typeid(component));
    return found == types.end() ? nullptr : &found->second;
}

// Binding a button searches the whole scene, so each class is asked for its handlers only once.
struct HandlerNames {
    std::unordered_map<std::type_index, std::vector<std::string_view>> byType;
};

}  // namespace

bool RegisterComponentType(std::string_view name, std::type_index type, ComponentFactory factory) {
    Registry& registry = TheRegistry();
    if (!registry.byName.emplace(name, factory).second) {
        throw std::logic_error("two component classes are named " + std::string(name));
    }
    registry.byType.emplace(type, ComponentType{std::string(name), factory});
    return true;
}

std::unique_ptr<Component> MakeComponent(std::string_view typeName) {
    const auto& factories = TheRegistry().byName;
    const auto found = factories.find(typeName);
    return found == factories.end() ? nullptr : found->second();
}

std::unique_ptr<Component> MakeComponentLike(const Component& component) {
    const ComponentType* type = TypeOf(component);
    return type ? type->make() : nullptr;
}

bool DeclaresHandler(const Component& component, std::string_view name) {
    const auto [entry, isNew] = Shared<HandlerNames>().byType.try_emplace(typeid(component));
    // These views are kept for later calls, so a handler's name must be lasting text such as a
    // literal.
    if (isNew) entry->second = Fields::Of(component).HandlerNames();
    return std::ranges::find(entry->second, name) != entry->second.end();
}

const std::string& Component::TypeName() const {
    static const std::string kUnregistered = "Component";
    const ComponentType* type = TypeOf(*this);
    return type ? type->name : kUnregistered;
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Before it has an owner, a component only remembers the flag.
    if (owner) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!owner->IsActive()) return {};
    hasRoutines = true;
    return Shared<RoutineScheduler>().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(std::string_view name) {
    if (hasRoutines) Shared<RoutineScheduler>().Stop(*this, name);
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines, false)) Shared<RoutineScheduler>().Stop(*this, std::nullopt);
}

// Brings the callbacks in line with the flags. Any callback may change the flags again, so each step looks afresh.
void Component::Refresh() {
    if (owner->IsActive() && !created) {
        created = true;
        // A Refresh from within OnCreate stops at the check below, so a component that disables
        // itself there gets no OnEnable.
        creating = true;
        OnCreate();
        creating = false;
    }
    if (creating || live == (enabled && owner->IsActive())) return;
    // Flipped before the callback, so that a nested Refresh compares with the new state:
    // SetEnabled(false) inside OnEnable runs OnDisable at once.
    live = !live;
    if (live) {
        Shared<Scene>().Schedule(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace engine
