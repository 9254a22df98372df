/*
 * Holds the velocities that impulses change and that the simulation reads and writes back, and
 * enters the body in the shared PhysicsWorld while it is enabled.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/fields.h"

namespace engine {

REGISTER_COMPONENT(RigidBody);

void RigidBody::Describe(Fields& fields) {
    FIELD(mass);
    FIELD(drag);
    FIELD(angularDrag);
    FIELD(friction);
    FIELD(bounciness);
    FIELD(useGravity);
    FIELD(isKinematic);
    fields.AddCheck([this](const Data& where) {
        if (mass <= 0) where.Fail("a RigidBody's mass must be above 0");
    });
}

void RigidBody::SetKinematic(bool value) {
    isKinematic = value;
    if (isKinematic) velocity = angularVelocity = Vec3(0);
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (!isKinematic) velocity += impulse / mass;
}

void RigidBody::AddImpulseTorque(Vec3 torque) {
    if (isKinematic) return;
    const OrientedBox box = Box();
    // The floor keeps a box with two sides of no thickness from having zero inertia, which the
    // division below could not take.
    const Vec3 squares = glm::max(box.halfSize * box.halfSize, 1e-4f);
    // For a unit cube of mass 1 each axis gets 1/3 * (0.25 + 0.25), about 0.167.
    const Vec3 inertia = mass / 3 * Vec3(squares.y + squares.z, squares.x + squares.z, squares.x + squares.y);
    // Inertia is per box axis, so the torque is turned into the box's axes, divided, and turned
    // back to the world's.
    angularVelocity += box.rotation * (glm::conjugate(box.rotation) * torque / inertia);
}

OrientedBox RigidBody::Box() const {
    const auto* collider = Get<BoxCollider>();
    return collider ? BoxOf(*collider) : OrientedBox{Owner().Position(), Owner().Rotation(), Vec3(0.5f)};
}

void RigidBody::OnEnable() {
    Shared<PhysicsWorld>().Add(*this);
}

void RigidBody::OnDisable() {
    Shared<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
