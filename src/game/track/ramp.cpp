/*
 * Ties together the sibling parts of a drivable obstacle and answers for its slopes and extents.
 * OnCreate looks up the slope and the platform once, and the other methods rely on what it found.
 * Those that read the slope need a groundRamp sibling, and GetPlatformHeight needs
 * PlatformAfterRamp to hold.
 */
#include "game/track/ramp.h"

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"

namespace game {

REGISTER_COMPONENT(Ramp);
REGISTER_COMPONENT(ObstacleFall);

void Ramp::Describe(Fields& fields) {
    FIELD(ini);
    FIELD(fin);
    FIELD(groundRamp);
    FIELD(groundPlatform);
}

void Ramp::OnCreate() {
    // Without a parent there are no siblings, and both references stay empty.
    if (!Owner().Parent()) return;
    // The children include this part itself, so the slope finds itself too. If several carry the
    // same flag, the last one wins.
    for (Object* sibling : Owner().Parent()->Children()) {
        const Ramp* part = sibling->Get<Ramp>();
        if (part && part->groundRamp) ramp = sibling;
        if (part && part->groundPlatform) platform = sibling;
    }
}

Quat Ramp::GetRampRot() const {
    return LookRotation(ramp->Forward(), ramp->Up());
}

Quat Ramp::GetRampInvRot() const {
    // Flipping y turns the climb into an equal descent: a forward of (0, 0.6, 0.8) becomes (0,
    // -0.6, 0.8).
    return LookRotation(ramp->Forward() * Vec3(1, -1, 1));
}

const BoxCollider& Ramp::OrOwn(const BoxCollider* box) const {
    return box ? *box : *Get<BoxCollider>();
}

Vec3 Ramp::GetBoxCenter(const BoxCollider* box) const {
    return OrOwn(box).center * Owner().LocalScale();
}

Vec3 Ramp::GetBoxSize(const BoxCollider* box) const {
    return OrOwn(box).size * Owner().LocalScale();
}

Vec3 Ramp::GetBoxMax(const BoxCollider* box) const {
    return OrOwn(box).WorldBounds().max;
}

Vec3 Ramp::GetBoxMin(const BoxCollider* box) const {
    return OrOwn(box).WorldBounds().min;
}

Vec3 Ramp::GetGroundRampMax() const {
    return GetBoxMax(ramp->Get<BoxCollider>());
}

Vec3 Ramp::GetGroundRampMin() const {
    return GetBoxMin(ramp->Get<BoxCollider>());
}

float Ramp::GetPlatformHeight() const {
    const auto* box = platform->Get<BoxCollider>();
    return platform->Position().y + GetBoxCenter(box).y + GetBoxSize(box).y / 2;
}

void ObstacleFall::Describe(Fields& fields) {
    FIELD(fallRot);
}

}  // namespace game
