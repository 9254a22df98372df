/*
 * Drives one car of a crossing block through a per-frame cycle: wrap to the back of the queue,
 * look for a place to halt, then stand, restart, brake or cruise. The cars of a block coordinate
 * through the block alone, which holds a done flag and a claimed car for each direction, plus the
 * crashed flag. The first car to brake claims its direction's border, and later ones then halt at
 * free borders. Distances to stops are measured in world x along the heading, whereas the wrap
 * limits use the block's local x.
 */
#include "game/track/cross_moving_obstacle.h"

#include "engine/scene/fields.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/track/building.h"
#include "game/track/current_run.h"

namespace game {
namespace {

// Beyond these, in the block's own x, a car goes back to the end of its queue.
constexpr float crossRightLimit = 8;
constexpr float crossLeftLimit = -15;
constexpr float kQueueGap = 6;

// Half the width of the band that counts as on a border. The band is 0.1 wide, so a car creeping
// at 0.002 a frame cannot step over it.
constexpr float kStopTolerance = 0.05f;
constexpr float kBrakingDistance = 3;
// Stands for "nothing to brake for"; it has to stay above kBrakingDistance, or cars would brake
// with no stop ahead.
constexpr float kNoStopAhead = 1000;
constexpr float kCreepStep = 0.002f;  // per frame

bool IsOnBorder(float front, float border) {
    return std::abs(front - border) <= kStopTolerance;
}

}  // namespace

REGISTER_COMPONENT(CrossMovingObstacle);

void CrossMovingObstacle::Describe(Fields& fields) {
    ObstacleType::Describe(fields);
    STATE(crossMovingItem);
    STATE(crossStopped);
}

// The block must be the direct parent. The wrap, stop and crash methods all go through crossRoad,
// so a car has to sit under a Building before it moves.
void CrossMovingObstacle::InitItem() {
    ObstacleType::InitItem();
    if (Owner().Parent()) crossRoad = Owner().Parent()->Get<Building>();
}

void CrossMovingObstacle::Enable() {
    ListedObstacle::Enable();
    UseCrossMovingItem();
}

void CrossMovingObstacle::Disable() {
    ListedObstacle::Disable();
    if (crossMovingItem) ResetCrossMovingItem();
}

// A car that is being absorbed keeps its place; others go to the parking place.
void CrossMovingObstacle::HideObj() {
    if (!useAbsorb) Owner().SetLocalPosition(kParkingPlace);
}

void CrossMovingObstacle::UseCrossMovingItem() {
    StartAnimation();
    itemActive = true;
    crossMovingItem = true;
    crossStopped = false;
}

// Ends the drive until UseCrossMovingItem runs again, since CrossMovingItem returns at once while
// the flag is off. Clearing iniBrakeDist makes the next braking measure its own starting distance.
void CrossMovingObstacle::ResetCrossMovingItem() {
    crossMovingItem = false;
    StopAnimation();
    iniBrake = Vec3(0);
    iniBrakeDist = 0;
}

void CrossMovingObstacle::RestartCrossMovingItem() {
    crossRoad->ChooseStop();
    StartAnimation();
    iniBrake = Vec3(0);
    iniBrakeDist = 0;
    crossStopped = false;
}

void CrossMovingObstacle::ItemGet(Controller& controller) {
    ObstacleType::ItemGet(controller);
    if (!IsFarAheadPolice(controller.Owner())) StopCrossing();
}

// Things that do not block are knocked aside and the car drives on. A blocking item or a wreck
// ends the traffic of the whole crossing, unless it is random police far ahead of the player.
void CrossMovingObstacle::OnContactBegin(BoxCollider& other) {
    if (!itemActive || !crossMovingItem) return;
    const Object& object = other.Owner();
    const Item* item = TouchedItem(object);
    if (!item) return;
    if (!item->IsBlocking() && !IsWreck(object)) {
        PushIfThrowable(object);
    } else if (!IsFarAheadPolice(object)) {
        StopCrossing();
    }
}

// Without a player's car the distance is infinite, so random police then count as far ahead.
bool CrossMovingObstacle::IsFarAheadPolice(const Object& other) const {
    return other.Get<ControllerEnemyRandom>() && current_run::DistanceAhead(other) >= distEnemyCrash;
}

// Halts this car at once and the rest by way of the block. With both stops marked done, other cars
// brake for a border when a vehicle is near, and the crashed flag makes a halted car give up
// instead of restarting.
void CrossMovingObstacle::StopCrossing() {
    ResetCrossMovingItem();
    crossRoad->SetCrashed(true);
    crossRoad->SetStopRightDone(true);
    crossRoad->SetStopLeftDone(true);
}

int CrossMovingObstacle::Heading() const {
    const Vec3 forward = Owner().Forward();
    if (LookRight(forward, kRight)) return 1;
    return LookLeft(forward, kRight) ? -1 : 0;
}

// Measured from the rear of the box, whose z size is the car's length. Heading right with x at 10,
// the box starting at 8 and a length of 5, the result is 5 + 8 - 10 = 3, so the front is at 13.
float CrossMovingObstacle::GetCrossItemLong() const {
    const int heading = Heading();
    if (heading == 0) return 0;
    const float x = Owner().Position().x;
    return GetBoxSize().z + (heading > 0 ? GetBoxMin().x - x : x - GetBoxMax().x);
}

Vec3 CrossMovingObstacle::GetCrossItemFront() const {
    return Owner().Position() + kRight * (static_cast<float>(Heading()) * GetCrossItemLong());
}

// The direction test matters as much as the limit: a car queued beyond the left limit faces right,
// so CrossCarOutOfLeft does not send it back again.
bool CrossMovingObstacle::CrossCarOutOfRight() const {
    return LookRight(Owner().Forward(), crossRoad->Owner().Right()) && Owner().LocalPosition().x > crossRightLimit;
}

bool CrossMovingObstacle::CrossCarOutOfLeft() const {
    return LookLeft(Owner().Forward(), crossRoad->Owner().Right()) && Owner().LocalPosition().x < crossLeftLimit;
}

// Queues behind the leftmost item of the block, whichever way that one faces. With it at -9 and 2
// from this car's position to its front, the place is -9 - 2 - 6 = -17. The start value of 10000
// survives if this car does not face right, so call it only after CrossCarOutOfRight.
float CrossMovingObstacle::GetCrossLeftPos() const {
    float leftmost = 10000;
    if (LookRight(Owner().Forward(), crossRoad->Owner().Right())) {
        for (const Item* car : crossRoad->GetItems()) leftmost = std::min(leftmost, car->Owner().LocalPosition().x);
    }
    return leftmost - GetCrossItemLong() - kQueueGap;
}

float CrossMovingObstacle::GetCrossRightPos() const {
    float rightmost = -10000;
    if (LookLeft(Owner().Forward(), crossRoad->Owner().Right())) {
        for (const Item* car : crossRoad->GetItems()) rightmost = std::max(rightmost, car->Owner().LocalPosition().x);
    }
    return rightmost + GetCrossItemLong() + kQueueGap;
}

void CrossMovingObstacle::WrapAround() {
    Vec3 position = Owner().LocalPosition();
    if (CrossCarOutOfRight()) {
        position.x = GetCrossLeftPos();
    } else if (CrossCarOutOfLeft()) {
        position.x = GetCrossRightPos();
    }
    Owner().SetLocalPosition(position);
}

// Tests whether two stretches of z overlap. For a crossing from 100 to 110 with margins of 20 and
// 5, a vehicle counts from when its front reaches 80 until its rear has passed 115.
bool CrossMovingObstacle::CharacterNearCrossCondition(Controller& ch, float beforeDistZ, float afterDistZ) const {
    return ch.GetBoxMax().z >= crossRoad->GetCrossMin().z - beforeDistZ &&
           ch.GetBoxMin().z <= crossRoad->GetCrossMax().z + afterDistZ;
}

bool CrossMovingObstacle::CharacterNearCross(float beforeDistZ, float afterDistZ) const {
    const auto isNear = [&](Controller* vehicle) {
        return vehicle && CharacterNearCrossCondition(*vehicle, beforeDistZ, afterDistZ);
    };
    if (isNear(current_run::Player())) return true;

    ControllerEnemyFollow* pursuer = GameController::Instance()->GetEnemyFollowController();
    if (pursuer && pursuer->IsRunning() && isNear(pursuer)) return true;

    // Reached only if neither the player nor the pursuer is near. The first running police car
    // found near is also told which crossing it is at, so this query has a side effect.
    for (ControllerEnemyRandom* police : GameController::Instance()->RandomEnemiesAndXL()) {
        if (!police->IsRunning() || !isNear(police)) continue;
        police->SetCrossRoad(crossRoad);
        return true;
    }
    return false;
}

bool CrossMovingObstacle::IsVehicleNear() const {
    const GameController& game = *GameController::Instance();
    return game.nearCrossStop && CharacterNearCross(game.nearCrossDistBefore, game.nearCrossDistAfter);
}

// The gap runs from this car's front to the other's position, not to its rear. Multiplying by the
// heading makes "ahead" positive both ways: heading left with the front at 2 and the other at -1,
// it is 3.
bool CrossMovingObstacle::CrossItemNear() const {
    const int heading = Heading();
    const float front = GetCrossItemFront().x;
    return std::ranges::any_of(crossRoad->GetItems(), [&](const Item* other) {
        if (other == this || !LookRight(other->Owner().Forward(), kRight * static_cast<float>(heading))) return false;
        const float gap = (other->Owner().Position().x - front) * static_cast<float>(heading);
        return gap > 0 && gap < GameController::GetSizeLaneX();
    });
}

// Done means that a car has claimed the stop, or that a crash closed it, not that a car already
// stands there.
bool CrossMovingObstacle::IsOwnStopDone() const {
    return (Heading() > 0 && crossRoad->GetStopRightDone()) || (Heading() < 0 && crossRoad->GetStopLeftDone());
}

// The block's border goes to the car that claimed it, or to any car of that direction while it is
// unclaimed. The others get nothing and use the free stops.
std::optional<float> CrossMovingObstacle::AssignedBorder() const {
    const bool claimed = crossRoad->GetRightItemToStop() == this || crossRoad->GetLeftItemToStop() == this;
    return claimed || !IsOwnStopDone() ? crossRoad->StopBorder(Heading()) : std::nullopt;
}

bool CrossMovingObstacle::IsPositionToStop(float& dist) {
    // Leaves `dist` untouched. That is harmless to the caller, as IsVehicleNear is false under the
    // same switch and nothing brakes.
    if (!GameController::Instance()->nearCrossStop) return false;
    const std::optional<float> border = AssignedBorder();
    return border ? IsAtBorder(*border, dist) : IsAtFreeStop(dist);
}

bool CrossMovingObstacle::IsAtBorder(float border, float& dist) {
    const float front = GetCrossItemFront().x;
    if (IsOnBorder(front, border)) {
        // Snaps the front exactly onto the line, so this query can move the car.
        Owner().MoveInWorld(kRight * (border - front));
        dist = 0;
        return true;
    }
    const float ahead = (border - front) * static_cast<float>(Heading());
    dist = ahead > 0 ? ahead : kNoStopAhead;
    return false;
}

bool CrossMovingObstacle::IsAtFreeStop(float& dist) const {
    const std::array<float, 4>& borders = GameController::Instance()->GetCrossBorders();
    const float front = GetCrossItemFront().x;
    const float x = Owner().Position().x;
    // Relies on the borders being in ascending order. Both the front and the position must be
    // beyond the same edge, so a car still partly on the road does not count as off it.
    const bool offTheRoad = std::max(front, x) < borders.front() || std::min(front, x) > borders.back();
    if (offTheRoad || std::ranges::any_of(borders, [&](float border) { return IsOnBorder(front, border); })) {
        dist = 0;
        return true;
    }

    const auto heading = static_cast<float>(Heading());
    dist = kNoStopAhead;
    const auto consider = [&](float ahead) {
        if (ahead > 0) dist = std::min(dist, ahead);
    };
    for (float border : borders) consider((border - front) * heading);
    // Once the front has passed the last border, the next place to halt is where the position
    // leaves the road. Heading right with the last border at 4, the front at 5 and x at 2, that is
    // 2 away.
    consider(((heading > 0 ? borders.back() : borders.front()) - x) * heading);
    return false;
}

void CrossMovingObstacle::UpdateItem() {
    CrossMovingItem();
    ThrowingClon();
}

void CrossMovingObstacle::CrossMovingItem() {
    if (!crossMovingItem) return;
    if (!itemActive || !current_run::IsPlaying()) {
        ResetCrossMovingItem();
        return;
    }
    if (current_run::IsPaused()) {
        StopAnimation();
        return;
    }
    // Has to come before the stop test, which measures from the new place in the queue.
    WrapAround();

    float dist = 0;
    const bool atStop = IsPositionToStop(dist);
    const bool vehicleNear = IsVehicleNear();
    // A border holds a car only while a vehicle is near; a car right ahead holds it in any case.
    if ((atStop && vehicleNear) || CrossItemNear()) {
        StopAnimation();
        crossStopped = true;
        return;
    }
    if (crossStopped) {
        // A crossing that has crashed or lies behind the player needs no more traffic, so the car
        // stays where it halted.
        if (crossRoad->GetCrashed() || current_run::DistanceAhead(crossRoad->Owner()) < 0) {
            ResetCrossMovingItem();
            return;
        }
        RestartCrossMovingItem();
        // The restart had the block choose its stop again, so the distance measured above may no
        // longer apply.
        IsPositionToStop(dist);
    }

    // The first car of a direction waits until it is within 3 of its border. Once the stop is
    // claimed, cars of that direction brake from any distance.
    const bool braking = vehicleNear && (dist < kBrakingDistance || IsOwnStopDone());
    const Vec3 step = braking ? Brake(dist) : Cruise();
    Owner().MoveInWorld(step);
    // Half a creep step separates standing from creeping, so the wheels still turn at 0.002 a
    // frame.
    if (glm::length(step) < kCreepStep / 2) {
        StopAnimation();
    } else {
        StartAnimation();
    }
}

Vec3 CrossMovingObstacle::Brake(float dist) {
    if (iniBrakeDist == 0) iniBrakeDist = dist;
    if (!IsOwnStopDone() && Heading() > 0) {
        crossRoad->SetStopRightDone(true);
        crossRoad->SetRightItemToStop(*this);
    } else if (!IsOwnStopDone() && Heading() < 0) {
        crossRoad->SetStopLeftDone(true);
        crossRoad->SetLeftItemToStop(*this);
    }
    // With no distance left it is on its line already.
    if (iniBrakeDist == 0) return Vec3(0);
    // Slows with the distance covered, not with time. Braking begun at 3 with 1.5 left gives 0.5,
    // halfway between the cruising step and the creep.
    return Lerp(iniBrake, Owner().Forward() * kCreepStep, (iniBrakeDist - dist) / iniBrakeDist);
}

// Gives a step per frame, not scaled by frame time, and keeps it as the speed from which Brake
// starts. With speedMove 5 and an increase of 30, speed is 7 and the step 0.14.
Vec3 CrossMovingObstacle::Cruise() {
    const float speed = speedMove + GameController::Instance()->GetSpeedTotalInc() / 15;
    iniBrake = Owner().Forward() * (speed * 0.02f);
    return iniBrake;
}

}  // namespace game
