#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct OrientedBox;

// Makes its object's collider look for contacts. While it is not kinematic it is also simulated: it falls, tumbles
// and comes to rest on solid boxes, and writes the object's transform. Moving the transform moves the body.
class RigidBody final : public Component {
public:
    float mass = 1;
    float drag = 0;             // share of the velocity lost per second
    float angularDrag = 0.05f;  // likewise
    float friction = 0.6f;
    float bounciness = 0;  // 0 to 1
    bool useGravity = false;

    bool IsKinematic() const { return isKinematic; }
    // Turning kinematic drops the velocity.
    void SetKinematic(bool value);

    // In world axes; the angular ones are radians per second. A kinematic body ignores all that would move it.
    Vec3 Velocity() const { return velocity; }
    void AddImpulse(Vec3 impulse);
    void AddImpulseTorque(Vec3 torque);

    void Describe(Fields& fields) override;

private:
    friend class Simulation;

    // Its collider's box, whose centre is the centre of mass; a unit cube without one.
    OrientedBox Box() const;
    void OnEnable() override;
    void OnDisable() override;

    bool isKinematic = true;
    Vec3 velocity{0};
    Vec3 angularVelocity{0};
};

}  // namespace engine
