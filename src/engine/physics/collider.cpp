/*
 * Connects box colliders to the shared physics world, which holds them only while they are
 * enabled. The free queries are passed on to that world, except the raycast against a single
 * collider, which is worked out here from the collider's box.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/fields.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(Fields& fields) {
    FIELD(center);
    FIELD(size);
    FIELD(isTrigger);
    FIELD(blocksBodies);
}

Bounds BoxCollider::WorldBounds() const {
    const std::uint32_t version = Owner().TransformVersion();
    // The center and size are public and can change without a new transform version, so they are
    // compared by value.
    if (version != boundsVersion || center != boundsCenter || size != boundsSize) {
        worldBounds = Bounds{center - size * 0.5f, center + size * 0.5f}.Transformed(Owner().WorldMatrix());
        boundsVersion = version;
        boundsCenter = center;
        boundsSize = size;
    }
    return worldBounds;
}

void BoxCollider::OnEnable() {
    Shared<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() {
    Shared<PhysicsWorld>().Remove(*this);
}

std::optional<RayHit> Raycast(const Ray& ray, float reach, LayerMask layers) {
    return Shared<PhysicsWorld>().Raycast(ray, reach, layers);
}

std::optional<RayHit> Raycast(const Ray& ray, float reach, BoxCollider& collider) {
    // The world's own raycast doesn't see a disabled collider either.
    if (!collider.IsActiveAndEnabled()) return std::nullopt;
    // Entry needs a unit direction, and with one its result is a distance in world units.
    const Vec3 direction = Normalized(ray.direction);
    const auto distance = BoxOf(collider).Entry({ray.origin, direction}, reach);
    if (!distance) return std::nullopt;
    return RayHit{&collider, ray.origin + direction * *distance, *distance};
}

std::vector<BoxCollider*> CollidersIn(const Bounds& region) {
    return Shared<PhysicsWorld>().CollidersIn(region);
}

}  // namespace engine
