/*
 * Turns touches and keys into directInput, and that into lane changes. Input is armed by a new
 * touch or key press and used up by one swipe or steering key, so one gesture gives one move.
 * CheckLane takes directInput, sets positionStand to the target lane and steers through direction
 * and centerOnLane, which MoveForward and Move apply. CheckSideCollision sends a vehicle that was
 * hit back to its old lane and locks the player's steering for a moment.
 */
#include "engine/input/input.h"
#include "game/gui/gui_controller.h"
#include "game/gui/power_up_display_controller.h"
#include "game/police/controller_enemy_follow.h"
#include "game/run/animator_controller.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

using Position = Controller::Position;
using DirectionInput = Controller::DirectionInput;

// Pixels within one frame, not from the start of the touch: a slow drag never steers.
constexpr float kSwipePixels = 15;
constexpr float kImpulseSpeed = 7;
constexpr float kImpulseSeconds = 5;
constexpr float kLaneChangeSpeed = 9;
constexpr float kLaneChangeYaw = 30;
// Arrival in the middle is caught within a band 0.5 wide. A step longer than that could jump
// across it and make the vehicle turn back; at speed 9 this takes fewer than 18 frames a second.
constexpr float kMiddleLaneCatch = 0.25f;
constexpr float kBounceLockSeconds = 1;
// This near its centre, a vehicle counts as settled in a lane when it is hit.
constexpr float kSettledMargin = 0.05f;

const Touch* FirstTouch() {
    return Touches().empty() ? nullptr : &Touches().front();
}

// Which way a vehicle at x must move to get into that lane: -1, 1, or 0 once it is there.
float HeadingToward(Position lane, float x) {
    switch (lane) {
        // Being beyond an outer lane counts as being there: for a centre at -3, x = -2.5 gives -1
        // and x = -3.1 gives 0.
        case Position::Left: return x > GameController::GetLeftLaneX() ? -1 : 0;
        case Position::Right: return x < GameController::GetRightLaneX() ? 1 : 0;
        default: return std::abs(x) > kMiddleLaneCatch ? -std::copysign(1.0f, x) : 0;
    }
}

bool IsOutside(Position lane, float x) {
    return std::abs(x - Controller::LaneX(lane)) > GameController::GetSizeLaneX() / 2;
}

}  // namespace

bool Controller::Touching() const {
    return FirstTouch() != nullptr;
}

bool Controller::TouchBegan() const {
    return Touching() && FirstTouch()->phase == TouchPhase::Began;
}

bool Controller::FingerChanged() const {
    return Touching() && FirstTouch()->fingerId != fingerID;
}

bool Controller::TouchEnded() const {
    return Touching() && FirstTouch()->HasLifted();
}

void Controller::TouchInput() {
    if (GameTime() - tapTime > doubleTapDuration) ResetTap();
    const Touch* touch = FirstTouch();
    if (!touch) return;

    // Has to come before the swipe is read: it moves currentPos to the new touch, so the first
    // frame shows no movement.
    if (TouchBegan()) ReadTap(touch->position);
    // After a change of finger currentPos still belongs to the old one, and the gap between the
    // two would pass for a swipe.
    if (!FingerChanged() && !checkSideCollision) ReadSwipe(touch->position);
    if (TouchEnded()) directInput = DirectionInput::Null;
    currentPos = touch->position;
    fingerID = touch->fingerId;
}

void Controller::ReadTap(Vec2 position) {
    tapPosAnt = tapPos;
    tapPos = currentPos = position;
    activeInput = true;
    // Relies on tapPosReset lying farther than doubleTapMagnitude from where a finger can land, or
    // a single tap would fire. The reset afterwards makes a third tap start a new pair.
    if (glm::distance(tapPosAnt, tapPos) < doubleTapMagnitude) {
        PerformImpulse();
        ResetTap();
    } else {
        tapTime = GameTime();
    }
}

void Controller::ReadSwipe(Vec2 position) {
    // A swipe lasts one frame: it disarms activeInput, and the next frame clears the direction.
    if (!activeInput) {
        directInput = DirectionInput::Null;
        return;
    }
    const Vec2 moved = position - currentPos;
    // Sideways is tested first, so a move of 20 across and 30 up steers and does not jump.
    if (std::abs(moved.x) > kSwipePixels) {
        directInput = moved.x > 0 ? DirectionInput::Right : DirectionInput::Left;
    } else if (moved.y > kSwipePixels && MayJump()) {
        directInput = DirectionInput::Up;
    } else {
        return;
    }
    activeInput = false;
    // A touch that became a swipe must not count as the first half of a double tap.
    ResetTap();
}

void Controller::ResetTap() {
    tapTime = 0;
    tapPos = tapPosAnt = tapPosReset;
}

void Controller::KeyInput() {
    if (WasAnyKeyPressed()) activeInput = true;
    // A key pressed during the lock leaves activeInput set, so if it is still held it acts once
    // the lock ends.
    if (!activeInput || checkSideCollision) {
        directInput = DirectionInput::Null;
        return;
    }
    const auto take = [this](DirectionInput input) {
        directInput = input;
        activeInput = false;
    };
    if (IsKeyHeld(Key::A)) {
        take(DirectionInput::Left);
    } else if (IsKeyHeld(Key::D)) {
        take(DirectionInput::Right);
    }
    if (WasKeyPressed(Key::Q)) {
        PerformImpulse();
    } else if (IsKeyHeld(Key::W) && MayJump()) {
        // Follows A and D without a new check of activeInput, so with A and W held together the
        // jump wins.
        take(DirectionInput::Up);
    }
}

bool Controller::MayJump() const {
    const GameController& game = *GameController::Instance();
    return !game.IsDoingTutorial() || game.IsAtTutorialStep("jump");
}

void Controller::PerformImpulse() {
    GameController& game = *GameController::Instance();
    const bool charged = game.raceTapTurbo > 0;
    if (!PatternSystem::Instance()->GetLoadingComplete() || !(charged || IsInTutorialNitroStep())) return;

    game.player->Sprint(kImpulseSpeed, kImpulseSeconds);
    if (!charged) return;
    --game.raceTapTurbo;
    PowerUpDisplayController::Instance()->UpdatePowerUpImpulse();
    GUIController& gui = *GUIController::Instance();
    if (gui.IsShowingConsumiblesBtt()) gui.HideConsumiblesBtt();
}

bool Controller::IsInTutorialNitroStep() const {
    const GameController& game = *GameController::Instance();
    return game.IsAtTutorialStep("nitro") && game.IsSecondStepPassed();
}

void Controller::SendInput() {
    if (IsPlayer()) GameController::Instance()->enemyFollow->PushInput(directInput);
}

void Controller::RemoveInput() {
    // Takes back a move that a side collision has undone, so that the pursuer does not repeat it.
    if (IsPlayer()) GameController::Instance()->enemyFollow->PopInput();
}

float Controller::LaneX(Position lane) {
    switch (lane) {
        case Position::Left: return GameController::GetLeftLaneX();
        case Position::Right: return GameController::GetRightLaneX();
        default: return GameController::GetMiddleLaneX();
    }
}

// The frame in which a change begins still steers for the old lane.
void Controller::CheckLane() {
    const Position stand = positionStand;
    changeLaneDetected = false;
    if (stand == Position::Null) return;

    // A two-lane tunnel closes one outer lane, and pushes out whoever is in it.
    const bool leftClosed = isTunnel && tunnelType == Item::TypeItem::TunnelEntrance2R;
    const bool rightClosed = isTunnel && tunnelType == Item::TypeItem::TunnelEntrance2L;
    if (stand == Position::Left && leftClosed) directInput = DirectionInput::Right;
    if (stand == Position::Right && rightClosed) directInput = DirectionInput::Left;

    if (directInput == DirectionInput::Left) {
        // Tests the lane the frame began with, not positionStand, or one input to the left would
        // run from the right lane through to the left one.
        if (stand == Position::Right) StartLaneChange(Position::Middle);
        if (stand == Position::Middle && !leftClosed) StartLaneChange(Position::Left);
    } else if (directInput == DirectionInput::Right) {
        if (stand == Position::Left) StartLaneChange(Position::Middle);
        if (stand == Position::Middle && !rightClosed) StartLaneChange(Position::Right);
    }

    SteerToward(stand);
    if (!IsRamp()) TiltToward(stand);
}

void Controller::StartLaneChange(Position lane) {
    SendInput();
    // Makes UpdateRampOut end the passage in one flight, without the platform.
    if (IsRamp()) rampCancel = true;
    positionStand = lane;
    changeLaneDetected = true;
    PlaySound("Swap");
    if (!animatorController) return;
    if (directInput == DirectionInput::Left) {
        animatorController->CharacterSwapLeft();
    } else {
        animatorController->CharacterSwapRight();
    }
}

void Controller::SteerToward(Position lane) {
    const float x = Owner().Position().x;
    const float heading = HeadingToward(lane, x);
    if (heading == 0) {
        ArriveOn(lane);
        return;
    }
    direction = kRight * heading * kLaneChangeSpeed;
    // The first half lasts up to the border between the lanes: with lanes 3 wide and a target at
    // 3, while x is below 1.5.
    changeLane1Half = IsOutside(lane, x);
    changeLane2Half = !changeLane1Half;
}

// A vehicle that stands in its lane arrives anew in every frame.
void Controller::ArriveOn(Position lane) {
    // changeLane2Half is still set only in the first frame of an arrival, so the run animation
    // restarts once.
    if (changeLane2Half && !checkSideCollision) PlayRunAnimation();
    checkSideCollision = changeLane1Half = changeLane2Half = false;
    direction = Vec3(0);
    centerOnLane = lane;
}

void Controller::TiltToward(Position lane) {
    const float x = Owner().Position().x;
    TurnToYaw(IsOutside(lane, x) ? HeadingToward(lane, x) * kLaneChangeYaw : 0, speedRotLane);
}

void Controller::TurnToYaw(float degrees, float rate) {
    const Vec3 angles = Owner().LocalEulerAngles();
    // Turns by a share of what is left: a rate of 10 and a frame of 0.02 close a fifth of the
    // angle. The other two angles stay.
    Owner().SetLocalRotation(Slerp(Owner().LocalRotation(), Euler({angles.x, degrees, angles.z}), rate * FrameTime()));
}

void Controller::CheckSideCollision() {
    if (sideHit && !checkSideCollision) {
        if (const Position lane = LaneToBounceTo(); lane != Position::Null) {
            positionStand = lane;
            checkSideCollision = true;
            RemoveInput();
        }
    }
    sideHit = false;

    // Arriving also ends the lock, but leaves the count: the next lock is that much shorter.
    if (!checkSideCollision) return;
    countDeleyInput += FrameTime();
    if (countDeleyInput >= kBounceLockSeconds) {
        checkSideCollision = false;
        countDeleyInput = 0;
    }
}

// Back to where a change came from. Only a tunnel wall moves a settled vehicle, out of an outer lane.
Position Controller::LaneToBounceTo() const {
    const float x = Owner().Position().x;
    if (positionStand == Position::Middle) {
        if (std::abs(x) <= kSettledMargin) return Position::Null;
        // positionStand is the target, so the sign of x tells the origin: x = -1 on the way to the
        // middle means that the change came from the left.
        return x < 0 ? Position::Left : Position::Right;
    }
    const Item* hit = obstacleHit ? obstacleHit->Get<Item>() : nullptr;
    const bool hitWall = hit && hit->itemType == Item::TypeItem::TunnelWall;
    // Mirrors the left lane so that one test serves both. With lanes 3 wide, 2 is still on the way
    // and goes back to the middle, while 2.97 is settled and stays unless a tunnel wall was hit.
    const float outward = positionStand == Position::Right ? x : -x;
    return hitWall || outward < GameController::GetSizeLaneX() - kSettledMargin ? Position::Middle : Position::Null;
}

}  // namespace game
