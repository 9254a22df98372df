#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

// Owns every object, templates included, and runs the components' callbacks. Internal to the engine.
//
// An object is first made outside the scene, where nothing of it runs, and is admitted once it is complete. Objects
// are freed only at the end of a frame, so within a frame a plain pointer stays good.
class Scene {
public:
    using Phase = Component::Phase;
    static constexpr Phase kPhysicsStep = Component::kPhysicsStep;
    static constexpr Phase kFrame = Component::kFrame;
    static constexpr Phase kAnimate = Component::kAnimate;
    static constexpr Phase kAfterFrame = Component::kAfterFrame;

    Object& MakeOutside(std::string name);
    void Admit(Object& object, Object* parent);
    // Admits whole trees at once, so that each can already find the others while it is being created.
    void AdmitRoots(std::span<Object* const> objects);
    void Reparent(Object& object, Object* parent);
    const std::vector<Object*>& Roots() const { return roots; }

    std::uint64_t NextSerial() { return ++lastSerial; }
    // Numbers a tree's components in the tree's own order, whatever order they were made in.
    void Renumber(Object& root);

    // Puts a component that has just become live on the lists of its start or of its per-frame callbacks.
    void Schedule(Component& component);
    void RunStarts();
    void Run(Phase phase);

    void DestroyLater(Object& object, float seconds);
    void DestroyDue();
    void DestroyNow(std::span<Object* const> objects);
    void DestroyAllButSurvivors();
    void DestroyAll();

private:
    struct CallList {
        std::vector<Ref<Component>> components;  // by serial
        std::vector<Ref<Component>> newcomers;
    };
    struct Doomed {
        Ref<Object> object;
        float time;
    };

    void Enlist(Component& component);
    void MergeNewcomers(CallList& list);

    std::unordered_map<const Object*, std::unique_ptr<Object>> owned;
    std::vector<Object*> roots;
    std::vector<Ref<Component>> awaitingStart;
    std::array<CallList, Component::kPhaseCount> callLists;
    std::vector<Doomed> doomed;
    std::uint64_t lastSerial = 0;
};

}  // namespace engine
