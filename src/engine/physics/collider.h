#pragma once

// Colliders are oriented boxes that follow their object's transform. Once per physics step, every pair of colliders
// whose layers touch and of which at least one has a RigidBody on its object is tested where it stands.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

// Switch it with SetEnabled.
class BoxCollider final : public Component {
public:
    Vec3 center{0};
    Vec3 size{1};
    // A trigger only reports contacts; a solid box also stops simulated bodies.
    bool isTrigger = false;
    // A trigger that simulated bodies bump into all the same, such as a car that is driven by its transform.
    bool blocksBodies = false;

    // Sees the current transform at once, active or not.
    Bounds WorldBounds() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    // What the world bounds were last worked out from: game code asks for them many times a frame.
    mutable Bounds worldBounds{};
    mutable std::uint32_t boundsVersion = 0;
    mutable Vec3 boundsCenter{0};
    mutable Vec3 boundsSize{-1};
};

// Components that also derive from this are told, enabled or not, of the contacts of their own object's colliders.
// Both sides are told, and all the begins of a step come before any stay. A handler may move or deactivate anything.
// Deactivation sends no end, and switching between trigger and solid sends no new begin.
class ContactListener {
public:
    // At least one of the two is a trigger. The step of the begin also sends a stay.
    virtual void OnContactBegin(BoxCollider& /*other*/) {}
    virtual void OnContactStay(BoxCollider& /*other*/) {}
    virtual void OnContactEnd(BoxCollider& /*other*/) {}
    // Two solid boxes met, one of them simulated.
    virtual void OnCollision(BoxCollider& /*other*/) {}

protected:
    ~ContactListener() = default;
};

struct RayHit {
    BoxCollider* collider;
    Vec3 point;
    float distance;
};

// The nearest hit, triggers included. A collider that holds the ray's origin is ignored.
std::optional<RayHit> Raycast(const Ray& ray, float reach, LayerMask layers);
std::optional<RayHit> Raycast(const Ray& ray, float reach, BoxCollider& collider);
// The colliders whose bounds reach into a region.
std::vector<BoxCollider*> CollidersIn(const Bounds& region);

}  // namespace engine
