/*
 * Judges by a search over discrete states whether the car can get through the streets that the
 * pattern tables allow. The constructor turns each pattern, or each sequence of floors, into a
 * course of boxes to avoid. Traps then runs Through backward over the courses again and again,
 * narrowing the states that are safe at a seam until they no longer change or a lane without a way
 * out is found. The jump heights and the tick length are shared by all steps, so a bit in a state
 * means the same moment of a jump throughout.
 */
#include "game/track/route_finder.h"

#include <set>

#include "game/track/falling_items.h"
#include "game/track/moving_obstacle.h"
#include "game/track/obstacle.h"
#include "game/track/pattern_system.h"

namespace test {
namespace {

using namespace game;

constexpr float kTick = 0.05f;
constexpr float kSidewaysPerTick = 0.45f;
// A route must still work when it is driven this much early or late.
constexpr float kSlackSeconds = 0.06f;
constexpr float kFloorLength = PatternSystem::nextPosFloor;

struct Placed {
    Item* item;
    Bounds box;
};

// Lays the floors end to end along z. A higher slot lies nearer the start. Items without a box
// collider are kept too, as their type may still tell which lanes are open. The item pointers
// belong to the templates and are valid only as long as the tables are.
std::vector<Placed> PlaceItems(const ItemPatternTables& tables, const std::vector<int>& patterns) {
    std::vector<Placed> placed;
    for (std::size_t floor = 0; floor < patterns.size(); ++floor) {
        for (const RoadLane lane : RoadLane::OrderedPositions()) {
            const auto& slots = tables.patternItem[patterns[floor]].GetPatternItemTypesOn(lane);
            for (int slot = 0; slot < kItemSlotsPerLane; ++slot) {
                if (slots[slot].type == 0) continue;
                const Object& source = *tables.item_Pref[slots[slot].type - 1];
                const auto* collider = source.Get<BoxCollider>();
                const Bounds box = collider ? collider->WorldBounds() : Bounds();
                const float z = kFloorLength * (static_cast<float>(floor) + 0.5f) - static_cast<float>(slot);
                const Vec3 origin = lane.Position() + Vec3(0, slots[slot].height, z);
                placed.push_back({source.Get<Item>(), {box.min + origin, box.max + origin}});
            }
        }
    }
    return placed;
}

// Stretches the box of a vehicle up to the first stop line in its way. False when there is none.
bool StretchToStopLine(Bounds& box, bool forward, const std::vector<Placed>& all) {
    std::optional<float> nearest;
    for (const auto& [item, line] : all) {
        const bool isStopLine = item->IsBlocking() && !dynamic_cast<ObstacleType*>(item);
        const float gap = forward ? line.max.z - box.max.z : box.min.z - line.min.z;
        if (isStopLine && line.Center().x == box.Center().x && gap > 0) nearest = std::min(gap, nearest.value_or(gap));
    }
    if (nearest) (forward ? box.max.z : box.min.z) += forward ? *nearest : -*nearest;
    return nearest.has_value();
}

}  // namespace

RouteFinder::RouteFinder(const ItemPatternTables& tables, CarTuning car) : car(car) {
    // A jump lasts 2 * jumpValue / gravity. With 8 and 32 that is 0.5 seconds, with a peak of 1 at
    // 0.25. The extra tick takes in the landing, which max holds at 0. There must be fewer than 64
    // entries, as each is a bit in a 64-bit word.
    for (float t = 0; t < 2 * car.jumpValue / car.gravity + kTick; t += kTick) {
        heights.push_back(std::max(0.0f, car.jumpValue * t - car.gravity * t * t / 2));
    }
    std::set<int> taken;
    for (const auto& step : tables.tutorialPattern) taken.insert(step.itemPattern);
    // A sequence is judged as one course, so its floors are marked as taken and not judged again
    // on their own.
    for (const auto& sequence : tables.multiplePatterns) {
        AddCourse(tables, sequence.patterns);
        taken.insert(sequence.patterns.begin(), sequence.patterns.end());
    }
    for (int pattern = 0; pattern < std::ssize(tables.patternItem); ++pattern) {
        if (!taken.contains(pattern)) AddCourse(tables, {pattern});
    }
}

void RouteFinder::AddCourse(const ItemPatternTables& tables, const std::vector<int>& patterns) {
    Course& course = courses.emplace_back();
    course.name = tables.patternItem[patterns.front()].name;
    course.floors = static_cast<int>(patterns.size());

    const std::vector<Placed> placed = PlaceItems(tables, patterns);
    // The box is a copy: stretching it must not change the placed items that later vehicles search
    // for their stop lines.
    for (auto [item, box] : placed) {
        for (const TunnelType type : TunnelType::AllTypes()) {
            if (!type.EqualsTo(item->itemType)) continue;
            // An entrance leaves all lanes open at the start and narrows the end, an exit does the
            // reverse, and a corridor sets both.
            if (type.TypeOfBuilding() != TunnelType::BuildingType::Entrance) course.entry = type.TypeOfLane();
            if (type.TypeOfBuilding() != TunnelType::BuildingType::Exit) course.exit = type.TypeOfLane();
        }
        auto* obstacle = dynamic_cast<ObstacleType*>(item);
        if (!obstacle || item->Get<Throw>() || item->Get<VerticalCoins>()) continue;

        if (item->Get<MovingObstacle>() && !StretchToStopLine(box, obstacle->speedMove > 0, placed)) {
            strays.push_back(course.name + ": traffic has no stop line");
        }
        // No route relies on a ramp or a roof.
        if (obstacle->SetIsRamp() || item->SetHasObstacleFall()) box.max.y = 100;
        (item->Get<TunnelWall>() ? course.walls : course.obstacles).push_back(box);
    }
}

// How far before and behind its middle the car must be clear.
float RouteFinder::Reach(int ticksPerFloor) const {
    return car.size.z / 2 + kSlackSeconds / kTick * kFloorLength / static_cast<float>(ticksPerFloor);
}

// Gives the ticks of a jump at which the car clears all boxes at this place. Only the tops count,
// so nothing can be passed underneath. With heights 0, 0.36, 0.64 and so on up to 1 and back, a
// box 0.5 high leaves phases 2 to 8. A top of exactly 0 still blocks the ground.
std::uint64_t RouteFinder::ClearPhases(const std::vector<Bounds>& alongside, int place) const {
    const float x = kSidewaysPerTick * static_cast<float>(place - kPlaces / 2);
    float top = -1;
    for (const Bounds& box : alongside) {
        if (box.min.x < x + car.size.x / 2 && box.max.x > x - car.size.x / 2) top = std::max(top, box.max.y);
    }
    if (top < 0) return (std::uint64_t{1} << heights.size()) - 1;
    std::uint64_t phases = 0;
    for (std::size_t phase = 0; phase < heights.size(); ++phase) phases |= std::uint64_t{heights[phase] > top} << phase;
    return phases;
}

RouteFinder::States RouteFinder::Through(const Course& course, int ticksPerFloor, States wanted) const {
    const float reach = Reach(ticksPerFloor);
    for (int tick = course.floors * ticksPerFloor - 1; tick >= 0; --tick) {
        const float z = kFloorLength * static_cast<float>(tick) / static_cast<float>(ticksPerFloor);
        std::vector<Bounds> alongside;
        for (const auto* boxes : {&course.obstacles, &course.walls}) {
            std::ranges::copy_if(*boxes, std::back_inserter(alongside),
                                 [&](const Bounds& box) { return box.min.z < z + reach && box.max.z > z - reach; });
        }

        States before{};
        for (int place = 0; place < kPlaces; ++place) {
            const std::uint64_t clear = ClearPhases(alongside, place);
            for (const int heading : {-1, 0, 1}) {
                const int next = place + heading;
                // Driving straight is possible only at places 0, 4 and 8, the middles of the
                // lanes. Skipped states keep their zero and count as lost.
                if (next < 0 || next >= kPlaces || (heading == 0 && place % 4 != 0)) continue;
                // A swipe takes a tick, and the lane change then runs to its end.
                const std::uint64_t after = heading == 0 ? wanted[place][0] | wanted[place][1] | wanted[place][2]
                                                         : wanted[next][next % 4 == 0 ? 1 : heading + 1];
                const std::uint64_t onGround = after & 1;
                // Phase n leads to n + 1, hence the shift. The ground leads to itself or into a
                // jump, and the last phase leads to the ground. If only the ground is wanted and
                // there are 11 phases, bits 0 and 10 result.
                before[place][heading + 1] = clear & (after >> 1 | onGround | onGround << (heights.size() - 1));
            }
        }
        wanted = before;
    }
    return wanted;
}

std::vector<std::string> RouteFinder::Traps(float speed) const {
    // The floor is rounded to whole ticks, so the speed judged is only close to the one asked for.
    // It must be positive and leave at least one tick per floor.
    const auto ticksPerFloor = static_cast<int>(std::lround(kFloorLength / (speed * kTick)));
    std::set<std::string> traps(strays.begin(), strays.end());

    // By the lanes that are open at the seam.
    std::array<States, 3> safe;
    for (States& states : safe) states.fill({~0ull, ~0ull, ~0ull});
    // Starts from all states and only takes away, so it must come to an end. Every course in a
    // pass is judged against the same copy. The first trap ends the search, since the states lost
    // to it would make other courses look bad too.
    for (bool shrunk = true; shrunk && traps.empty();) {
        const std::array<States, 3> known = safe;
        for (const Course& course : courses) {
            const States good = Through(course, ticksPerFloor, known[static_cast<int>(course.exit)]);
            for (int place = 0; place < kPlaces; ++place) {
                for (int heading = 0; heading < 3; ++heading) {
                    safe[static_cast<int>(course.entry)][place][heading] &= good[place][heading];
                }
            }
            const int firstLane = course.entry == LaneType::TwoLanesRight ? 1 : 0;
            const int lastLane = course.entry == LaneType::TwoLanesLeft ? 1 : 2;
            for (int lane = firstLane; lane <= lastLane; ++lane) {
                if (!(good[4 * lane][1] & 1)) traps.insert(course.name + ": no way from lane " + std::to_string(lane));
            }
        }
        shrunk = safe != known;
    }

    // A car at a seam must be clear of both patterns, or the two could not be judged apart.
    const float reach = Reach(ticksPerFloor);
    for (const Course& course : courses) {
        for (const Bounds& box : course.obstacles) {
            if (box.min.z < reach || box.max.z > kFloorLength * static_cast<float>(course.floors) - reach) {
                traps.insert(course.name + ": an obstacle is too near the seam");
            }
        }
    }
    return {traps.begin(), traps.end()};
}

}  // namespace test
