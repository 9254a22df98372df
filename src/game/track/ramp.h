#pragma once

#include "game/prelude.h"

namespace engine {
class BoxCollider;
}

namespace game {

// One part of a drivable obstacle. The parts are siblings: the slope, perhaps a platform behind it, and the triggers
// at its foot and its lip.
class Ramp final : public Component {
public:
    bool ini = false;             // the trigger at the foot
    bool fin = false;             // the trigger at the lip
    bool groundRamp = false;      // the slope
    bool groundPlatform = false;  // the platform

    Object* GetRamp() const { return ramp; }
    Object* GetPlatform() const { return platform; }
    bool PlatformAfterRamp() const { return platform != nullptr; }

    // The attitudes of a car that climbs the slope, and of one that comes down as steeply.
    Quat GetRampRot() const;
    Quat GetRampInvRot() const;

    // Of this object's own collider when none is given.
    Vec3 GetBoxCenter(const BoxCollider* box = nullptr) const;
    Vec3 GetBoxSize(const BoxCollider* box = nullptr) const;
    Vec3 GetBoxMax(const BoxCollider* box = nullptr) const;
    Vec3 GetBoxMin(const BoxCollider* box = nullptr) const;
    Vec3 GetGroundRampMax() const;
    Vec3 GetGroundRampMin() const;
    float GetPlatformHeight() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    const BoxCollider& OrOwn(const BoxCollider* box) const;

    Ref<Object> ramp;
    Ref<Object> platform;
};

// Marks the trigger at the edge where a car on top of an obstacle drops off.
class ObstacleFall final : public Component {
public:
    Vec3 fallRot{25, 0, 0};  // the falling car tilts toward these Euler angles

    void Describe(Fields& fields) override;
};

}  // namespace game
