/*
 * Plays a run by looking at the street every few frames and turning what it sees into gestures.
 * Play keeps the rhythm and lets the tutorial's special steps go first; otherwise Steer describes
 * the car, collects sightings, asks the planner for a move and performs it. Look gathers the
 * sightings: PartsOf tells what a collider belongs to, and Judge decides whether it is a prize, a
 * ramp, an obstacle or nothing to mind. Time is counted in calls of Play, so a skipped or doubled
 * call would distort the jump time and the speeds.
 */
#include "drive/autopilot.h"

#include "engine/input/input_queue.h"
#include "game/police/bomb.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/collectable_type.h"

namespace drive {
namespace {

using namespace game;
using Kind = Item::TypeItem;

constexpr float kLookSeconds = kFramesPerPlanStep * kFrameSeconds;
constexpr float kFastestThing = 40;
// In coins.
constexpr float kPickupWorth = 12;
constexpr float kRamWorth = 25;
// As much as five pickups, so a few coins beside a ramp do not outweigh staying on it.
constexpr float kCostOfLeavingARamp = 60;

void Perform(Gesture gesture) {
    Shared<InputQueue>().Perform(gesture);
}

// On a ramp, in the flight off one, or on a roof.
bool IsAloft(const Controller& car) {
    // A car in an ordinary jump is not aloft, however high it is, unless IsRamp says so.
    return car.IsRamp() || (!car.isJump && car.Owner().Position().y > 0.5f);
}

}  // namespace

void Autopilot::Play() {
    const GameController* run = GameController::Instance();
    if (!run || !run->GetPlayerController() || !run->PlayerIsRunning()) return;
    Controller& car = *run->GetPlayerController();
    // Counted on frames without a look as well, so it must come before the early return below.
    // Describe turns it into seconds.
    framesInJump = car.isJump ? framesInJump + 1 : 0;
    // Starting from zero, the first call looks at once; after that, looks come kFramesPerPlanStep
    // calls apart.
    if (--framesToNextLook > 0) return;
    framesToNextLook = kFramesPerPlanStep;
    // While an earlier gesture still waits in the queue nothing new is decided, so gestures do not
    // pile up.
    if (Shared<InputQueue>().IsDrained() && !FollowTutorial(car)) Steer(car);
}

// The steps that ask for more than keeping clear of things.
bool Autopilot::FollowTutorial(const Controller& car) const {
    if (car.IsInTutorialNitroStep() && !car.IsSprintActive() && car.IsTutorialObstacleNear()) {
        Perform(Gesture::DoubleTap);
        return true;
    }
    if (GameController::Instance()->IsAtTutorialStep("jump")) {
        if (car.IsTutorialObstacleNear() && !car.isJump) Perform(Gesture::SwipeUp);
        // Claims the look even when it is too early to jump, so Steer makes no move of its own
        // during this step.
        return true;
    }
    return false;
}

void Autopilot::Steer(Controller& car) {
    const CarState state = Describe(car);
    std::vector<Sighting> street = Look(car, state.speed);
    // Held still by the tutorial, it must not wait for a better moment to turn toward a coin: none comes.
    if (GameAttribute::Instance()->speed <= 0) {
        std::erase_if(street, [](const Sighting& seen) { return seen.kind == Sighting::Kind::Prize; });
    }
    switch (planner.BestMove(state, street)) {
        case Move::Left: Perform(Gesture::SwipeLeft); break;
        case Move::Right: Perform(Gesture::SwipeRight); break;
        case Move::Jump: Perform(Gesture::SwipeUp); break;
        case Move::None: break;
    }
}

CarState Autopilot::Describe(const Controller& car) const {
    const bool inTutorial = GameController::Instance()->IsDoingTutorial();
    const GameAttribute& record = *GameAttribute::Instance();
    CarState state;
    state.position = car.Owner().Position();
    state.size = car.GetBoxSize();
    // Rounds to the nearest lane: 0.98 of a lane's width gives 1, and -0.98 gives -1.
    state.lane = static_cast<int>(std::lround(car.GetCurrentLaneX() / GameController::GetSizeLaneX()));
    // The tutorial holds the car before an obstacle, and lets it go once the way is clear.
    state.speed = std::max(record.speed, inTutorial ? record.starterSpeed : 1);
    state.jumpSpeed = car.jumpValue;
    state.gravity = car.gravity;
    if (car.isJump) state.secondsInJump = static_cast<float>(framesInJump) * kFrameSeconds;
    // In the tutorial the jump is left to FollowTutorial.
    state.mayJump = !inTutorial && !IsAloft(car) && !car.IsSprintActive();
    if (IsAloft(car)) state.laneChangeCost = kCostOfLeavingARamp;
    return state;
}

std::vector<Sighting> Autopilot::Look(const Controller& car, float speed) {
    const Vec3 position = car.Owner().Position();
    // Far enough for oncoming traffic, and high enough for what is still falling.
    const Bounds view{{-4, -1, position.z - 6}, {4, 60, position.z + (speed + 8) * kPlanSeconds}};
    // Taking the old map and leaving an empty one forgets whatever is no longer seen, so the map
    // holds only the latest look.
    const auto before = std::exchange(lastSeen, {});
    std::vector<Sighting> street;
    for (const BoxCollider* collider : CollidersIn(view)) {
        const Parts& found = PartsOf(*collider);
        Item* item = found.item;
        auto seen = item ? Judge(found, car) : std::nullopt;
        if (!seen) continue;
        const Vec3 now = lastSeen[item] = item->Owner().Position();
        if (const auto last = before.find(item); last != before.end()) {
            const float along = (now.z - last->second.z) / kLookSeconds;
            // A thing that was put elsewhere between looks would seem to race along. At 40 a
            // second or more, either way, the velocity stays as Judge left it.
            if (std::abs(along) < kFastestThing) seen->velocity.z = along;
        }
        street.push_back(*seen);
    }
    return street;
}

const Autopilot::Parts& Autopilot::PartsOf(const BoxCollider& collider) {
    Parts& found = parts[&collider];
    const std::size_t components = collider.Owner().Components().size();
    // The key is only an address, which a later collider may reuse, so the entry counts only if
    // its Ref still leads to this collider.
    if (found.collider.Get() == &collider && found.components == components) return found;
    // Colliders come and go, so those that have gone are let go of now and then.
    if (!found.collider) std::erase_if(parts, [](const auto& entry) { return !entry.second.collider; });
    Parts fresh{&collider, components, collider.Get<Item>()};
    if (fresh.item) {
        fresh.isBomb = fresh.item->Get<Bomb>() != nullptr;
        fresh.isCollectable = fresh.item->Get<CollectableType>() != nullptr;
        fresh.police = fresh.item->Get<ControllerEnemyRandom>();
        fresh.obstacle = fresh.item->Get<ObstacleType>();
    }
    // Looked up again because the sweep above may have erased the entry that found refers to, and
    // a newly made one has an empty Ref and goes with it.
    return parts[&collider] = fresh;
}

// Nothing means the car need not mind the thing. Prizes are settled before the blocking test, and
// the sprint and ramp exceptions apply only to what is left.
std::optional<Sighting> Autopilot::Judge(const Parts& parts, const Controller& car) const {
    Item& item = *parts.item;
    const Vec3 position = car.Owner().Position();
    Sighting seen{Sighting::Kind::Solid, {item.GetBoxMin(), item.GetBoxMax()}};
    const bool isBomb = parts.isBomb;
    // Stretches the box down to the street, so the room beneath a thing that is still high up
    // counts as part of it.
    if (isBomb || item.itemType == Kind::Vertical_Obstacle || item.itemType == Kind::Vertical_Coins) seen.box.min.y = 0;

    const auto prize = [&seen](float worth) { return Sighting{Sighting::Kind::Prize, seen.box, Vec3(0), worth}; };
    if (item.itemType == Kind::Coin) return prize(1);
    if (parts.isCollectable || item.itemType == Kind::Vertical_Coins) return prize(kPickupWorth);
    if (!isBomb && !item.IsBlocking()) return std::nullopt;

    if (const auto* police = parts.police) {
        // A police car level with the player is worth ramming only while its physics is off and
        // the player is not jumping; otherwise it is judged like other obstacles.
        const bool isAlongside = std::abs(item.Owner().Position().z - position.z) < 1.05f;
        if (isAlongside && !police->PhysicsEnabled() && !car.isJump) return prize(kRamWorth);
    }
    const float secondsAway = (seen.box.max.z - position.z) / std::max(car.speedMove, 1.0f);
    // What the car will have passed 0.3 s before its sprint ends is ignored. With the far end 20
    // ahead at speed 10, that is 2 s away, so it takes more than 2.3 s of sprint. Tunnel walls
    // count regardless.
    if (item.itemType != Kind::TunnelWall && secondsAway + 0.3f < car.sprintTime) return std::nullopt;

    const auto* obstacle = parts.obstacle;
    const bool isRamp = obstacle && obstacle->IsRamp();
    const bool isInLane = seen.box.min.x < position.x && position.x < seen.box.max.x;
    const bool isRightBelow = secondsAway < 0.5f && seen.box.max.y < position.y;
    // A ramp or roof under the car is its road, not something to avoid. Only things in the car's
    // own lane are excused, so neighbours still count when it thinks of changing lanes.
    if (IsAloft(car) && isInLane && (isRamp || item.HasObstacleFall() || isRightBelow)) return std::nullopt;
    if (isRamp) seen.kind = Sighting::Kind::Ramp;
    return seen;
}

}  // namespace drive
