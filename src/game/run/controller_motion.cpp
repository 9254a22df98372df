/*
 * Moves the vehicle forward each frame and answers what lies under, inside and ahead of its box.
 * MoveForward sums three velocities: moveDir for running, jumping and falling, direction for the
 * lane change, and parabDir for flights off ramps and obstacles. It relies on the ground fields
 * that UpdateGroundInfo writes, so the probe has to run before it. CheckJump, which begins and
 * ends a jump, is reached only while the probe reports ground.
 */
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy_manager.h"
#include "game/run/animator_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

constexpr float kGroundProbeMargin = 0.2f;
// How far before an obstacle the tutorial holds the car.
constexpr float kTutorialHoldDistance = 5;

bool SpansX(const Item& item, float x) {
    return item.GetBoxMin().x < x && x < item.GetBoxMax().x;
}

bool OverlapsZ(const Item& item, float near, float far) {
    return item.GetBoxMin().z < far && near < item.GetBoxMax().z;
}

}  // namespace

BoxCollider* Controller::GetBoxCollider() const {
    return box ? box.Get() : Get<BoxCollider>();
}

Vec3 Controller::GetBoxCenter() const {
    return GetBoxCollider()->center * Owner().LocalScale();
}

Vec3 Controller::GetBoxSize() const {
    return GetBoxCollider()->size * Owner().LocalScale();
}

Vec3 Controller::GetBoxMin() const {
    return GetBoxCollider()->WorldBounds().min;
}

Vec3 Controller::GetBoxMax() const {
    return GetBoxCollider()->WorldBounds().max;
}

bool Controller::InsideBounds(Vec3 pos) const {
    const Bounds bounds = GetBoxCollider()->WorldBounds();
    return glm::all(glm::lessThan(bounds.min, pos)) && glm::all(glm::lessThan(pos, bounds.max));
}

// Measures against height 0, not against the ground below: on a platform 1 unit high the
// difference is 1 and the answer is false.
bool Controller::IsOnFloor() const {
    return Owner().Position().y - RestingHeight() < 0.1f;
}

Item* Controller::ObstacleInsideBounds() const {
    if (!IsPlayer()) return nullptr;
    const auto lodged = [this](const Object& object) -> Item* {
        Item* item = object.Get<Item>();
        if (!item) return nullptr;
        const float middle = item->GetBoxCenter().z;
        // The end probes sit slightly inside the item: a length of 10 gives a reach of 4, which is
        // 1 short of each end. They catch a long item whose origin lies outside the vehicle's box.
        const float reach = item->GetBoxSize().z / 2.5f;
        for (float along : {0.0f, middle + reach, middle - reach}) {
            if (InsideBounds(object.Position() + kForward * along)) return item;
        }
        return nullptr;
    };
    for (const ObstacleType* obstacle : PatternSystem::Instance()->GetActiveObstacles()) {
        if (Item* item = lodged(obstacle->Owner())) return item;
    }
    for (const ControllerEnemyRandom* car : GameController::Instance()->RandomEnemiesAndXL()) {
        if (Item* item = lodged(car->Owner())) return item;
    }
    return nullptr;
}

// Only the x of origin counts; the z window is measured from the nose. With the nose at z 100,
// maxD 10 and minD 1, an obstacle overlapping 101 to 110 is found. The first match in list order
// is returned, which need not be the nearest.
Object* Controller::CheckFrontObstacle(Vec3 origin, float maxD, float minD) const {
    const Vec3 front = GetBoxMax();
    const auto isInTheWay = [&](ObstacleType* obstacle) {
        return obstacle && FrontObstacleCondition(origin, front + kForward * minD, front + kForward * maxD, *obstacle);
    };
    for (ObstacleType* obstacle : PatternSystem::Instance()->GetActiveObstacles()) {
        if (isInTheWay(obstacle)) return &obstacle->Owner();
    }
    for (Object* car : EnemyManager::Instance()->GetAllRandomEnemies()) {
        if (isInTheWay(car->Get<ObstacleType>())) return car;
    }
    return nullptr;
}

bool Controller::FrontObstacleCondition(Vec3 origin, Vec3 myMin, Vec3 myMax, ObstacleType& it) const {
    using Kind = Item::TypeItem;
    const bool solid = it.itemType == Kind::Obstacle || it.itemType == Kind::Moving_Obstacle ||
                       it.itemType == Kind::Obstacle_Barricade;
    return solid && !it.IsRamp() && SpansX(it, origin.x) && OverlapsZ(it, myMin.z, myMax.z);
}

bool Controller::IsTutorialObstacleNear() const {
    if (!GameController::Instance()->IsDoingTutorial() || isShield || IsSprintActive()) return false;
    const Vec3 front = GetBoxMax();
    for (const ObstacleType* obstacle : PatternSystem::Instance()->GetActiveObstacles()) {
        Item* item = obstacle->Owner().Get<Item>();
        if (item && IsTutorialObstacleNearCondition(front, front + kForward * kTutorialHoldDistance, *item))
            return true;
    }
    return false;
}

bool Controller::IsTutorialObstacleNearCondition(Vec3 myMin, Vec3 myMax, Item& it) const {
    if (it.itemType != Item::TypeItem::Obstacle || !OverlapsZ(it, myMin.z, myMax.z)) return false;
    const float x = Owner().Position().x;
    // Samples the car's lane at its centre and just inside both borders: a lane 3 wide gives
    // offsets of -1.4, 0 and 1.4. An obstacle in the next lane that ends at the border is thus not
    // counted.
    const float side = GameController::GetSizeLaneX() / 2 - 0.1f;
    return SpansX(it, x) || SpansX(it, x - side) || SpansX(it, x + side);
}

// Looks down from the middle of the box, and failing that from its nose.
void Controller::UpdateGroundInfo() {
    const Object& car = Owner();
    const Vec3 middle = car.Position() + car.Up() * GetBoxCenter().y;
    // Reaches from the middle of the box to 0.2 below its underside: a half height of 0.5 gives a
    // ray of 0.7. Within that margin a vehicle slightly above the road still counts as grounded.
    const float reach = GetBoxHalfSize().y + kGroundProbeMargin;
    auto hit = Raycast({middle, -car.Up()}, reach, groundMask);
    if (!hit) hit = Raycast({middle + car.Forward() * GetBoxHalfSize().z, -car.Up()}, reach, groundMask);

    isGrounded = hit.has_value();
    ground = hit ? &hit->collider->Owner() : nullptr;
    groundHeight = hit ? hit->point.y : nullFloat;
}

void Controller::UpdateSpeed() {
    GameAttribute& run = *GameAttribute::Instance();
    if (GameController::Instance()->IsDoingTutorial() && !IsSprintActive()) {
        const bool learningToJump = GameController::Instance()->IsAtTutorialStep("jump");
        // During the jump step a jump already begun releases the hold, or the car would cross the
        // obstacle at the slow speed.
        const bool held = IsTutorialObstacleNear() && !(learningToJump && isJump);
        if (held) {
            run.SlowSpeedTutorial();
        } else {
            run.NormalSpeedTutorial();
        }
        // Input in the jump step is open only while the car is held, so the jump cannot come too
        // early.
        if (learningToJump) keyInput = touchInput = held;
    }
    speedMove = run.speed;
    if (animatorController) animatorController->UpdateSpeed();
}

void Controller::MoveForward() {
    UpdateSpeed();
    if (isGrounded) CheckJump();
    moveDir.z = speedMove;
    // Gravity builds up in moveDir.y only while parabDir is zero; in a flight parabDir carries the
    // fall, and both together would pull twice.
    if (!isGrounded && parabDir == Vec3(0)) moveDir.y -= gravity * FrameTime();
    CheckSideCollision();
    Move((moveDir + direction + parabDir) * FrameTime());
}

void Controller::Move(Vec3 dir) {
    Object& car = Owner();
    if (centerOnLane != Position::Null) {
        const Vec3 moved = car.Position() + car.Rotation() * dir;
        // Settles the car exactly on the lane centre and discards the sideways part of the step.
        // The request is used up here, so ArriveOn has to renew it each frame.
        car.SetPosition({LaneX(centerOnLane), moved.y, moved.z});
        centerOnLane = Position::Null;
    } else if (IsRamp() || !isGrounded) {
        car.MoveInOwnAxes(dir);
    } else {
        // World axes keep the yaw of a lane change from bending the path; on a ramp or in the air
        // the step follows the nose instead.
        car.MoveInWorld(dir);
    }
}

void Controller::CheckJump() {
    // For a frame or two after take-off the probe still reaches the ground.
    if (isJump && moveDir.y < 0) JumpEnd();
    if (isJump) return;
    // Wipes the fall speed gathered in the air, which would otherwise carry over to the next time
    // the ground is lost.
    moveDir = Vec3(0);

    if (directInput != DirectionInput::Up || IsRamp() || IsSprintActive()) return;
    JumpStart();
    // The pursuer only repeats jumps that go over something.
    if (CheckFrontObstacle(Owner().Position(), 10, 1)) SendInput();
}

void Controller::JumpStart() {
    isJump = true;
    PlaySound("Jump");
    if (animatorController) {
        animatorController->CharacterJump(IsSprintActive());
        UpdateAnimationSpeed(0);
    }
    ShowShadow(false);
    Jump();
}

void Controller::JumpEnd() {
    PlayRunAnimation();
    SetCharacterToGround();
    GameController::Instance()->TutorialStepDone("jump", "SlideJump");
    isJump = false;
}

void Controller::SetCharacterToGround() {
    if (groundHeight == nullFloat) return;
    SetHeight(groundHeight + RestingHeight() + currentGroundOffset);
    ShowShadow(true);
}

void Controller::SetHeight(float y) {
    const Vec3 at = Owner().Position();
    Owner().SetPosition({at.x, y, at.z});
}

}  // namespace game
