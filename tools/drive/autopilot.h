#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "drive/route_planner.h"
#include "engine/core/handle.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace game {
class Controller;
class ControllerEnemyRandom;
class Item;
class ObstacleType;
}  // namespace game

namespace drive {

// A bot that looks at the street as a player would, and plays by touches alone.
class Autopilot {
public:
    // Once before each frame.
    void Play();

private:
    // What a collider on the street belongs to. Finding it is a search through the object's components, so it is kept
    // while the collider lives and its object gains no component.
    struct Parts {
        engine::Ref<const engine::BoxCollider> collider;
        std::size_t components = 0;
        game::Item* item = nullptr;
        bool isBomb = false;
        bool isCollectable = false;
        const game::ControllerEnemyRandom* police = nullptr;
        const game::ObstacleType* obstacle = nullptr;
    };

    void Steer(game::Controller& car);
    bool FollowTutorial(const game::Controller& car) const;
    CarState Describe(const game::Controller& car) const;
    std::vector<Sighting> Look(const game::Controller& car, float speed);
    const Parts& PartsOf(const engine::BoxCollider& collider);
    std::optional<Sighting> Judge(const Parts& parts, const game::Controller& car) const;

    RoutePlanner planner;
    int framesToNextLook = 0;
    int framesInJump = 0;
    // Where each thing stood at the last look, which gives its speed.
    std::map<const game::Item*, engine::Vec3> lastSeen;
    std::unordered_map<const engine::BoxCollider*, Parts> parts;
};

}  // namespace drive
