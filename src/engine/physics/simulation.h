#pragma once

#include <memory>
#include <span>

#include "engine/physics/physics_world.h"

namespace engine {

// Moves the simulated bodies, through Bullet. The components stay the truth: before each step they, and the solid
// boxes near them, are mirrored into Bullet, and afterwards the result is written back. Internal to the engine.
class Simulation {
public:
    Simulation();
    ~Simulation();

    void Step(std::span<RigidBody* const> bodies, std::span<const PhysicsWorld::Volume> volumes);

private:
    class Mirror;
    std::unique_ptr<Mirror> mirror;
};

}  // namespace engine
