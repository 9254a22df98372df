#pragma once

#include <map>
#include <optional>
#include <vector>

#include "drive/route_planner.h"

namespace game {
class Controller;
class Item;
}  // namespace game

namespace drive {

// A bot that looks at the street as a player would, and plays by touches alone.
class Autopilot {
public:
    // Once before each frame.
    void Play();

private:
    void Steer(game::Controller& car);
    bool FollowTutorial(const game::Controller& car) const;
    CarState Describe(const game::Controller& car) const;
    std::vector<Sighting> Look(const game::Controller& car, float speed);
    std::optional<Sighting> Judge(game::Item& item, const game::Controller& car) const;

    RoutePlanner planner;
    int framesToNextLook = 0;
    int framesInJump = 0;
    // Where each thing stood at the last look, which gives its speed.
    std::map<const game::Item*, engine::Vec3> lastSeen;
};

}  // namespace drive
