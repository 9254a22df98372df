/*
 * Runs a pursuing car through a chase: Run and SetOff place it and start the approach, CloseIn
 * brakes it to the run's speed, and Stop lets it drop away until EndStop closes the chase.
 * Meanwhile the player's moves wait in two queues, one for the direction and one for the place,
 * which are pushed, popped and cleared together. UpdateSpeed picks the phase from reachingPlayer
 * and stoping, while running tells whether there is a chase at all. A player without lives ends it
 * through Dead.
 */
#include "game/police/controller_enemy_follow.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "game/run/animator_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(ControllerEnemyFollow);

namespace {

constexpr float kBraking = 15;      // per second, at the end of the approach
constexpr float kOutOfSightBy = 1;  // behind the camera

float PlayerZ() {
    return GameController::Instance()->GetPlayerController()->Owner().Position().z;
}

}  // namespace

void ControllerEnemyFollow::Describe(Fields& fields) {
    PoliceController::Describe(fields);
    FIELD(speedInc);
    STATE(stoping);
}

void ControllerEnemyFollow::OnStart() {
    GameController& run = *GameController::Instance();
    // Dead leaves the car to physics, and each of these events takes it back.
    for (Event<>* reset : {&run.OnPlayerUsedSaveMe, &run.OnGameFinished, &run.OnPlay}) {
        reset->Add(this, &Controller::DisablePhysics);
    }
}

void ControllerEnemyFollow::Enable() {
    SetEnabled(true);
    firstRun = true;
    speedAdd = GameController::Instance()->speedAdd * 2;
    Owner().SetActive(true);
    ReStart();
}

void ControllerEnemyFollow::ReStart() {
    reachingPlayer = running = stoping = false;
    StartRoutine(WaitStart());
}

void ControllerEnemyFollow::Disable() {
    // EndStop also drops the queued moves. StopAllRoutines matters because a Run still waiting out
    // its three frames would otherwise go on to SetOff.
    EndStop();
    DisablePhysics();
    Owner().SetActive(false);
    firstRun = true;
    StopAllRoutines();
    SetEnabled(false);
}

Routine ControllerEnemyFollow::Run() {
    // The flag goes up before the wait, so a second Run during those three frames returns at once.
    if (running) co_return;
    running = true;
    // Lets the player's bounce off the obstacle settle which lane to come up in.
    if (!firstRun) co_await Seconds(3 * FrameTime());
    SetOff();
}

void ControllerEnemyFollow::SetOff() {
    const GameController& run = *GameController::Instance();
    const Controller& player = *run.GetPlayerController();
    positionStand = player.positionStand;
    DisablePhysics();
    RampReset();
    if (!firstRun) {
        // nullFloat stands for no known ground under the player; the road's height 0 is used then.
        const float groundY = player.groundHeight == nullFloat ? 0 : player.groundHeight;
        Owner().SetPosition(
            {GetCurrentLaneX(), groundY + RestingHeight(), PlayerZ() + run.cameraFol->TargetDistance()});
    }
    Owner().SetRotation(kNoRotation);
    Animation(1);
    TurnPoliceLightsOn();

    slowingDown = false;
    deltaTime = 0;
    speedMove = GameAttribute::Instance()->speed + speedInc;
    obstacleHit = nullptr;
    enemyHit.clear();
    angleSkid = 0;
    firstRun = false;
    reachingPlayer = true;
}

void ControllerEnemyFollow::Stop() {
    // Merely a request: UpdateSpeed looks at reachingPlayer first, so a car still closing in
    // finishes its approach before it falls back.
    if (running) stoping = true;
}

void ControllerEnemyFollow::EndStop() {
    Animation(0);
    GameAttribute::Instance()->RestoreSideHit();
    ResetInputs();
    running = stoping = false;
}

void ControllerEnemyFollow::OnFrame() {
    ProbeGround();
    if (updateAction) UpdateAction();
}

void ControllerEnemyFollow::UpdateAction() {
    // Tested before running, so a car that is not chasing reacts too. Clearing updateAction keeps
    // Dead from being started again on the next frame.
    if (GameAttribute::Instance()->life <= 0) {
        StartRoutine(Dead(), "Dead");
        updateAction = false;
        return;
    }
    if (!running || !GameController::Instance()->PlayerIsOnGameplay()) return;
    UpdateHeadLights();
    IAInput();
    Drive();
}

void ControllerEnemyFollow::GetItem(Item& it) {
    it.ItemGet(*this);
}

void ControllerEnemyFollow::UpdateSpeed() {
    const float runSpeed = GameAttribute::Instance()->speed;
    if (reachingPlayer) {
        CloseIn(runSpeed);
    } else if (stoping) {
        // The loss is per call, not per second. The chase ends at standstill or once the car is
        // more than 1 behind the camera, whichever comes first.
        speedMove -= speedAdd;
        const float cameraZ = GameController::Instance()->cameraFol->Owner().Position().z;
        if (speedMove <= 0 || Owner().Position().z < cameraZ - kOutOfSightBy) EndStop();
    } else {
        speedMove = runSpeed;
    }
}

void ControllerEnemyFollow::CloseIn(float runSpeed) {
    speedMove = runSpeed + speedInc;
    // Once set, slowingDown stays set until the braking is done, even if the player pulls away
    // again.
    if (Owner().Position().z >= PlayerZ() - GameController::Instance()->GetEnemyFollowDistance()) slowingDown = true;
    if (!slowingDown) return;

    deltaTime += FrameTime();
    speedMove -= kBraking * deltaTime;
    // speedMove is rebuilt from the full approach speed on each call, so the drop is 15 times the
    // seconds braked. With speedInc 2 it must lose 1, which takes about 0.07 seconds; the rest is
    // dropped in one step.
    if (speedMove <= runSpeed + speedInc / 2) {
        speedMove = runSpeed;
        reachingPlayer = slowingDown = false;
    }
}

void ControllerEnemyFollow::PushInput(DirectionInput dir) {
    if (dir == DirectionInput::Null || !running) return;
    input.push_back(dir);
    inputPos.push_back(PlayerZ());
}

void ControllerEnemyFollow::PopInput() {
    if (input.empty()) return;
    input.pop_back();
    inputPos.pop_back();
}

void ControllerEnemyFollow::ResetInputs() {
    input.clear();
    inputPos.clear();
}

void ControllerEnemyFollow::IAInput() {
    directInput = DirectionInput::Null;
    // A move made at z 120 waits while the car is at 119 and is replayed on the first frame that
    // finds it at 120 or beyond. One call replays one move at most.
    if (inputPos.empty() || Owner().Position().z < inputPos.front()) return;
    directInput = input.front();
    input.pop_front();
    inputPos.pop_front();
}

Routine ControllerEnemyFollow::Dead() {
    // Ends the chase first, so that UpdateAction no longer steers or drives while the skid turns
    // the car. Physics takes over after the skid.
    EndStop();
    while (Skid()) co_await NextFrame();
    hitDir = -kForward;
    torqueMag = torqueMagSkid;
    EnablePhysics();
    if (animatorController) animatorController->CharacterDead();
}

bool ControllerEnemyFollow::Skid() {
    SkidTowardMiddle(5, 10, 40);
    // remainder picks the short way round: a yaw of 358 against an angleSkid of 1 counts as 3
    // degrees apart, not 357.
    return std::abs(std::remainder(Owner().LocalEulerAngles().y - angleSkid, 360.0f)) > 1;
}

}  // namespace game
