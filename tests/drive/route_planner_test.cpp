#include "drive/route_planner.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

using engine::Vec3;

// The lanes are 1.8 apart, and the car drives toward +z.
Sighting Bus(float x, float z) {
    return {Sighting::Kind::Solid, {{x - 0.9f, 0, z}, {x + 0.9f, 3, z + 10}}};
}

Sighting Coin(float x, float z) {
    return {Sighting::Kind::Prize, {{x - 0.3f, 0, z}, {x + 0.3f, 0.6f, z + 0.6f}}, Vec3(0), 1};
}

std::vector<Sighting> CoinsAlong(float x) {
    std::vector<Sighting> row;
    for (float z = 2; z < 28; z += 2) row.push_back(Coin(x, z));
    return row;
}

// In the lane on the left, coming up from behind faster than the car.
Sighting Overtaker() {
    return {Sighting::Kind::Solid, {{-2.7f, 0, -8}, {-0.9f, 1.5f, -4}}, Vec3(0, 0, 15)};
}

std::vector<Sighting> With(std::vector<Sighting> street, const Sighting& more) {
    street.push_back(more);
    return street;
}

// Too wide to go round, and low enough to jump.
Sighting Barrier(float z) {
    return {Sighting::Kind::Solid, {{-3, 0, z}, {3, 0.5f, z + 0.5f}}};
}

CarState Car(float gravity = 20) {
    return {.position{0, 0, 0}, .size{1, 1, 2}, .lane = 0, .speed = 10, .jumpSpeed = 8, .gravity = gravity};
}

// One planner for every case in turn, as the autopilot keeps it: nothing of one plan may stay for the next.
TEST(RoutePlanner, DodgesJumpsAndCollectsFromOnePlanToTheNext) {
    const struct {
        const char* street;
        CarState car;
        std::vector<Sighting> seen;
        Move move;
    } cases[] = {
        {"empty", Car(), {}, Move::None},
        {"buses in the middle and on the right", Car(), {Bus(0, 8), Bus(1.8f, 8)}, Move::Left},
        {"empty again", Car(), {}, Move::None},
        {"a row of coins beginning just ahead on the right", Car(), CoinsAlong(1.8f), Move::Right},
        {"coins on the left", Car(), CoinsAlong(-1.8f), Move::Left},
        {"coins on the left, and a car coming up fast behind in that lane", Car(), With(CoinsAlong(-1.8f), Overtaker()),
         Move::None},
        {"a barrier close ahead", Car(), {Barrier(4)}, Move::Jump},
        {"a barrier, on a car that may not jump",
         [] {
             CarState car = Car();
             car.mayJump = false;
             return car;
         }(),
         {Barrier(4)},
         Move::None},
        {"buses on the left and in the middle, with a longer jump", Car(12), {Bus(-1.8f, 8), Bus(0, 8)}, Move::Right},
        {"the empty street, with the usual jump", Car(), {}, Move::None},
    };
    RoutePlanner planner;
    for (const auto& [street, car, seen, move] : cases) {
        EXPECT_EQ(planner.BestMove(car, seen), move) << street;
    }
}

}  // namespace
}  // namespace drive
