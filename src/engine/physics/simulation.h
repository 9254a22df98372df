#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

// Moves the simulated bodies, through Bullet. The components stay the truth: before each step they, and the solid
// boxes near them, are mirrored into Bullet, and afterwards the result is written back. Internal to the engine.
class Simulation {
public:
    Simulation();
    ~Simulation();

    // The pairs of boxes that Bullet found touching during the step, simulated bodies among them. A body pushed by a
    // driven box may already be clear of it once the step is over.
    using Met = std::vector<std::pair<const BoxCollider*, const BoxCollider*>>;
    Met Step(std::span<RigidBody* const> bodies, std::span<const PhysicsWorld::Volume> volumes);

private:
    class Mirror;
    std::unique_ptr<Mirror> mirror;
};

}  // namespace engine
