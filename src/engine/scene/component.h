#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class Fields;

// A piece of behaviour on an object. A constructor only sets defaults: it also runs for templates, which never start.
class Component : public Referable {
public:
    Object& Owner() const { return *owner; }
    // Another component of the same object, or null.
    template <class T>
    T* Get() const {
        return owner->Get<T>();
    }
    const std::string& TypeName() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }

    // Nothing runs when the object is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Stops every routine started on this component under that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Declares the fields and handlers that data can name (see fields.h). An override calls its base class's first.
    virtual void Describe(Fields&) {}

protected:
    // Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, some time after the first enabling and before any per-frame callback. Never while inactive or disabled.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only after OnCreate. It also runs as the world ends, when other objects may be gone.
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Scene;

    enum Phase : std::uint8_t { kPhysicsStep, kFrame, kAnimate, kAfterFrame, kPhaseCount };

    // The per-frame callbacks, in their order. Each default takes the component off that phase's list, so a frame
    // costs only what is overridden; that is why an override can't call them.
    virtual void OnPhysicsStep() { Skip(kPhysicsStep); }
    virtual void OnFrame() { Skip(kFrame); }
    virtual void OnAnimate() { Skip(kAnimate); }
    virtual void AfterFrame() { Skip(kAfterFrame); }

    void Skip(Phase phase) { skippedPhases |= 1u << phase; }
    void Refresh();

    Object* owner = nullptr;
    std::uint64_t serial = 0;  // creation order, which is the order of the callbacks within a phase
    bool enabled = true;
    bool created = false;
    bool creating = false;
    bool started = false;
    bool live = false;
    bool hasRoutines = false;
    std::uint8_t skippedPhases = 0;
    std::uint8_t listedPhases = 0;
};

// Gives a component a static Instance(), which is null until Register is called and again once it is destroyed.
template <class T>
class Singleton {
public:
    static T* Instance() { return Slot().Get(); }

protected:
    static void Register(T* instance) { Slot() = instance; }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

// Components that also derive from this hear of the application's life cycle while their object is active.
class LifecycleListener {
public:
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    ~LifecycleListener() = default;
};

using ComponentFactory = std::unique_ptr<Component> (*)();
bool RegisterComponentType(std::string_view name, std::type_index type, ComponentFactory factory);

// Lets data name a component class, and objects copy it. Stands once in the class's source file, in its namespace.
#define REGISTER_COMPONENT(Type)                                                           \
    [[maybe_unused]] static const bool registered##Type = ::engine::RegisterComponentType( \
        #Type, typeid(Type), []() -> std::unique_ptr<::engine::Component> { return std::make_unique<Type>(); })

}  // namespace engine
