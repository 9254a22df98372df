#pragma once

// Works out from the pattern tables alone whether a street can be driven.
//
// Time runs in ticks. The car's state is where it is across the road and how far into a jump it is. Working backward
// through a pattern gives the states at its start from which the car can reach a wanted state at its end. The safe
// states are the largest set from which every pattern leads back into that same set: a car in one of them never meets
// a trap, whatever is laid next, and without having to see it coming.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/track/pattern_tables.h"

namespace test {

struct CarTuning {
    engine::Vec3 size;
    float jumpValue;
    float gravity;
};

class RouteFinder {
public:
    // The tutorial's patterns are left out: there the car waits before each obstacle.
    RouteFinder(const game::ItemPatternTables& tables, CarTuning car);

    // What is wrong at about that speed, a line for each. Empty when a car on the ground in any open lane is safe.
    std::vector<std::string> Traps(float speed) const;

private:
    using LaneType = game::TunnelType::LaneType;

    // A lane change is four ticks, so there are nine places across the road, each heading left, nowhere or right.
    static constexpr int kPlaces = 9;
    // Bit n is the nth tick of a jump, and bit 0 the ground.
    using States = std::array<std::array<std::uint64_t, 3>, kPlaces>;

    // A pattern, or all the floors of a long one.
    struct Course {
        std::string name;
        int floors = 0;
        LaneType entry = LaneType::ThreeLanes;
        LaneType exit = LaneType::ThreeLanes;
        // Along z from the course's start. Traffic fills all of its run.
        std::vector<engine::Bounds> obstacles;
        std::vector<engine::Bounds> walls;
    };

    void AddCourse(const game::ItemPatternTables& tables, const std::vector<int>& patterns);
    States Through(const Course& course, int ticksPerFloor, States wanted) const;
    std::uint64_t ClearPhases(const std::vector<engine::Bounds>& alongside, int place) const;
    float Reach(int ticksPerFloor) const;

    CarTuning car;
    std::vector<float> heights;  // by tick of a jump
    std::vector<Course> courses;
    std::vector<std::string> strays;  // traffic with no stop line
};

}  // namespace test
