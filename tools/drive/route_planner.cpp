#include "drive/route_planner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/time.h"

namespace drive {
namespace {

using engine::Bounds;
using engine::Vec3;

constexpr float kStepSeconds = kFramesPerPlanStep * engine::kFrameSeconds;
constexpr int kSteps = static_cast<int>(kPlanSeconds / kStepSeconds);
// A lane change takes three steps, so there are seven places across the road: -3 to 3.
constexpr int kPlacesPerLane = 3;
constexpr int kPlaces = 2 * kPlacesPerLane + 1;
constexpr float kPlaceWidth = 0.6f;
constexpr int kStepsToGainHeight = 4;

// Costs are in coins. What lies further ahead counts for a little less, since it is less certain.
constexpr float kCrashCost = 2000;
constexpr float kCloseShaveCost = 12;
constexpr float kJumpCost = 8;
constexpr float kRampWorth = 3;
constexpr float kDiscount = 0.96f;
// A move, though, costs a little more for each step that it is put off, or it would be left to the last moment.
constexpr float kCostOfDelay = 1.02f;

// A turning car swings out, and needs more room.
constexpr Vec3 kRoom{0.05f, 0.1f, 0.15f};
constexpr Vec3 kRoomWhileTurning{0.3f, 0.1f, 0.35f};
constexpr float kComfortSeconds = 0.2f;

struct Pose {
    int place;
    int lane;
    int jumpStep;  // 0 on the ground
};

}  // namespace

// What one plan leaves to the next. The autopilot plans every few frames, and making this room anew for each plan was a
// fifth of the planning.
struct PlannerRoom {
    PlannerRoom() {
        for (int step = 0; step < kSteps; ++step) {
            delayFactor[step] = std::pow(kCostOfDelay / kDiscount, static_cast<float>(step));
        }
    }

    std::array<float, kSteps> delayFactor{};
    std::array<std::vector<Sighting>, kSteps> nearby;
    // Of those, what the car can touch or come close to in the step, wherever it is across the road. They are far
    // fewer at speed.
    std::array<std::vector<Sighting>, kSteps> within;
    // The cost of each pose, known where it was worked out in this plan.
    struct Known {
        float cost;
        std::uint32_t plan;
    };
    std::vector<Known> known;
    std::uint32_t plan = 0;
    std::vector<float> heightAfter;  // in units, after so many steps of a jump
};

namespace {

class Planner {
public:
    Planner(const CarState& car, std::span<const Sighting> street, PlannerRoom& room)
        : car(car),
          jumpSteps(static_cast<int>(std::ceil(2 * car.jumpSpeed / car.gravity / kStepSeconds))),
          room(room),
          nearby(room.nearby),
          within(room.within),
          delayFactor(room.delayFactor),
          heightAfter(room.heightAfter) {
        const std::size_t poses = static_cast<std::size_t>(kSteps) * kPlaces * 3 * (jumpSteps + 1);
        if (room.known.size() != poses || ++room.plan == 0) {
            room.known.assign(poses, {0, 0});
            room.plan = 1;
        }
        room.heightAfter.clear();
        for (int jumpStep = 0; jumpStep <= jumpSteps; ++jumpStep) {
            const float t = static_cast<float>(jumpStep) * kStepSeconds;
            room.heightAfter.push_back(std::max(0.0f, t * (car.jumpSpeed - car.gravity * t / 2)));
        }
        for (int step = 0; step < kSteps; ++step) {
            zAfter[step] = car.position.z + car.speed * static_cast<float>(step + 1) * kStepSeconds;
            const float reach = car.size.z + car.speed * (kStepSeconds + kComfortSeconds);
            // As CostOfBeing reckons it, the widest body being the turning one.
            const Bounds widest = BodyAt(step, {0, 0, 0}, true);
            const float comfort = car.speed * kComfortSeconds;
            const float from = widest.min.z - comfort * 0.3f;
            const float to = widest.max.z + comfort;
            room.nearby[step].clear();
            room.within[step].clear();
            for (Sighting seen : street) {
                const Vec3 shift = seen.velocity * (static_cast<float>(step + 1) * kStepSeconds);
                seen.box = {seen.box.min + shift, seen.box.max + shift};
                if (seen.box.min.z < ZAfter(step) + reach && seen.box.max.z > ZAfter(step) - reach) {
                    room.nearby[step].push_back(seen);
                    if (seen.box.min.z <= to && seen.box.max.z >= from) room.within[step].push_back(seen);
                }
            }
        }
    }

    Move Best() {
        const int place = std::clamp(static_cast<int>(std::lround(car.position.x / kPlaceWidth)), -3, 3);
        const int jumpStep = car.secondsInJump < 0 ? 0 : 1 + static_cast<int>(car.secondsInJump / kStepSeconds);
        return Choose(0, {place, car.lane, std::min(jumpStep, jumpSteps)}).first;
    }

private:
    float ZAfter(int step) const { return zAfter[step]; }

    std::pair<Move, float> Choose(int step, Pose pose) {
        if (step == kSteps) return {Move::None, 0};
        std::pair best(Move::None, CostOfStep(step, pose));
        const auto consider = [&](Move move, Pose next, float price) {
            const float cost = price * delayFactor[step] + CostOfStep(step, next);
            if (cost < best.second) best = {move, cost};
        };
        // Moves are only begun from a lane, or from its very edge on the way to the next.
        if (std::abs(pose.place - pose.lane * kPlacesPerLane) > 1) return best;
        if (pose.lane > -1) consider(Move::Left, {pose.place, pose.lane - 1, pose.jumpStep}, car.laneChangeCost);
        if (pose.lane < 1) consider(Move::Right, {pose.place, pose.lane + 1, pose.jumpStep}, car.laneChangeCost);
        if (pose.jumpStep == 0 && IsWorthJumping(step, pose.lane))
            consider(Move::Jump, {pose.place, pose.lane, 1}, kJumpCost);
        return best;
    }

    // Only just before something low: trying a jump everywhere would be most of the planner's work.
    bool IsWorthJumping(int step, int lane) const {
        if (!car.mayJump) return false;
        const float apex = car.jumpSpeed * car.jumpSpeed / (2 * car.gravity);
        const float x = static_cast<float>(lane * kPlacesPerLane) * kPlaceWidth;
        return std::ranges::any_of(nearby[std::min(step + kStepsToGainHeight, kSteps - 1)], [&](const Sighting& seen) {
            const bool isInLane = std::abs(seen.box.Center().x - x) < (seen.box.Size().x + car.size.x) / 2;
            return seen.kind == Sighting::Kind::Solid && isInLane && seen.box.max.y < apex;
        });
    }

    // Of carrying on for one step and doing the best from there.
    float CostOfStep(int step, Pose pose) {
        const int index =
            ((step * kPlaces + pose.place + kPlacesPerLane) * 3 + pose.lane + 1) * (jumpSteps + 1) + pose.jumpStep;
        PlannerRoom::Known& known = room.known[index];
        if (known.plan == room.plan) return known.cost;

        const int sideways = std::clamp(pose.lane * kPlacesPerLane - pose.place, -1, 1);
        pose.place += sideways;
        const auto [here, isFinal] = CostOfBeing(step, pose, sideways != 0);
        if (pose.jumpStep > 0) pose.jumpStep = (pose.jumpStep + 1) % (jumpSteps + 1);
        const float cost = isFinal ? here : here + kDiscount * Choose(step + 1, pose).second;
        known = {cost, room.plan};
        return cost;
    }

    // A crash ends a route, and so does a ramp: what follows it is planned from the air.
    std::pair<float, bool> CostOfBeing(int step, Pose pose, bool isTurning) const {
        const Bounds body = BodyAt(step, pose, isTurning);
        const Vec3 comfort(0, 0, car.speed * kComfortSeconds);
        float cost = 0;
        for (const Sighting& seen : within[step]) {
            const bool touches = seen.box.Overlaps(body);
            if (seen.kind == Sighting::Kind::Prize) {
                if (touches) cost -= seen.worth * car.speed * kStepSeconds / car.size.z;
            } else if (seen.kind == Sighting::Kind::Ramp && IsLinedUp(seen.box, pose, isTurning, step)) {
                if (touches) return {-kRampWorth, true};
            } else if (touches) {
                return {kCrashCost, true};
            } else if (seen.box.Overlaps({body.min - comfort * 0.3f, body.max + comfort})) {
                cost += kCloseShaveCost;
            }
        }
        return {cost, false};
    }

    bool IsLinedUp(const Bounds& ramp, Pose pose, bool isTurning, int step) const {
        const float x = static_cast<float>(pose.place) * kPlaceWidth;
        return !isTurning && pose.jumpStep == 0 && x > ramp.min.x && x < ramp.max.x && ZAfter(step) < ramp.min.z + 1;
    }

    // All the room that the car takes up during the step.
    Bounds BodyAt(int step, Pose pose, bool isTurning) const {
        const float height =
            pose.jumpStep == 0 ? 0 : std::min(heightAfter[pose.jumpStep - 1], heightAfter[pose.jumpStep]);
        const Vec3 foot(static_cast<float>(pose.place) * kPlaceWidth, height + kRoom.y, ZAfter(step));
        const Vec3 half = Vec3(car.size.x / 2, 0, car.size.z / 2) + (isTurning ? kRoomWhileTurning : kRoom);
        return {foot - half - Vec3(0, 0, car.speed * kStepSeconds), foot + half + Vec3(0, car.size.y, 0)};
    }

    const CarState& car;
    int jumpSteps;
    PlannerRoom& room;
    const std::array<std::vector<Sighting>, kSteps>& nearby;
    const std::array<std::vector<Sighting>, kSteps>& within;
    const std::array<float, kSteps>& delayFactor;
    const std::vector<float>& heightAfter;
    std::array<float, kSteps> zAfter{};
};

}  // namespace

RoutePlanner::RoutePlanner() : room(std::make_unique<PlannerRoom>()) {}

RoutePlanner::~RoutePlanner() = default;

Move RoutePlanner::BestMove(const CarState& car, std::span<const Sighting> street) {
    return Planner(car, street, *room).Best();
}

}  // namespace drive
