#pragma once

// Finds the best next move on the street ahead. Time is cut into short steps; the car is in one of a few places across
// the road and at some point of a jump; and the cheapest way through all the steps is worked out backward.

#include <memory>
#include <span>

#include "engine/core/math.h"

namespace drive {

// Something on the street, taken to keep its velocity.
struct Sighting {
    enum class Kind { Solid, Ramp, Prize };

    Kind kind = Kind::Solid;
    engine::Bounds box;
    engine::Vec3 velocity{0};
    float worth = 0;  // of a prize, in coins
};

struct CarState {
    engine::Vec3 position{0};
    engine::Vec3 size{0};
    int lane = 0;  // -1, 0 or 1: where it is, or is heading
    float speed = 0;
    float jumpSpeed = 0;
    float gravity = 0;
    float secondsInJump = -1;  // negative on the ground
    bool mayJump = true;
    float laneChangeCost = 0.3f;  // in coins
};

enum class Move { None, Left, Right, Jump };

inline constexpr int kFramesPerPlanStep = 4;
inline constexpr float kPlanSeconds = 2.6f;

struct PlannerRoom;

// Plans are made every few frames, so one planner serves them all.
class RoutePlanner {
public:
    RoutePlanner();
    ~RoutePlanner();

    Move BestMove(const CarState& car, std::span<const Sighting> street);

private:
    std::unique_ptr<PlannerRoom> room;
};

}  // namespace drive
