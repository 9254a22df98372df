/*
 * Takes a police car through repeated trips on the road, from spawning ahead of the player to
 * lying behind the camera. Run sets the state up and raises running; reachingPlayer then splits
 * the trip into waiting, where WaitForPlayer sets the speed, and riding along, where RideAlong
 * does. Stop lowers running and usually hands the car to physics through Dead. CheckLeftOut
 * switches physics off again, and with both off isAvailable lets the next Run begin. The coins
 * follow their own routines, which ResetCoins cuts short before a new trip.
 */
#include "game/police/controller_enemy_random.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/foundation/constants.h"
#include "game/foundation/sound_manager.h"
#include "game/run/animator_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/character_particles_controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/building.h"

namespace game {

REGISTER_COMPONENT(ControllerEnemyRandom);

namespace {

constexpr float kSpawnAhead = 55;
constexpr float kMagnetWithin = 30;     // of the player; from here on it sucks up the coins on the road
constexpr float kLeftBehindBy = 5;      // past the camera
constexpr float kTumbleSpeed = 5;       // a skid ends here
constexpr float kSkidFrames = 50;       // that it would take to stand still
constexpr float kCoinInterval = 0.08f;  // seconds between two coins leaving the car
constexpr float kCoinShrinksWithin = 1.5f;
constexpr const char* kCoinRoutine = "UseAbsorb";

Controller& Player() {
    return *GameController::Instance()->GetPlayerController();
}

float RoadPosition(const Component& thing) {
    return thing.Owner().Position().z;
}

}  // namespace

void ControllerEnemyRandom::Describe(Fields& fields) {
    PoliceController::Describe(fields);
    FIELD(isEnemyRandomXL);
    FIELD(randomMoves);
    FIELD(giveCoin);
    FIELD(visibleDist);
    FIELD(distCheckCharacter);
    FIELD(distCheckBackCharacter);
    STATE(reachingPlayerBlocked);
    STATE(stopByPlayer);
}

void ControllerEnemyRandom::EnableAt(Vec3 position) {
    // The coins' local places and sizes are taken once, before any flight. UseAbsorb moves and
    // shrinks the coins, so a later reading could store a pose from mid-flight.
    if (!coinInitialized) {
        for (const auto& coin : giveCoin) {
            coinPosIni.push_back(coin->LocalPosition());
            coinScaleIni.push_back(coin->LocalScale());
        }
        coinInitialized = true;
    }
    visibleDistDual = visibleDist * 1.5f;
    speedAdd = GameController::Instance()->speedAdd * 4;
    Owner().SetPosition(position);
    Owner().SetActive(true);
}

void ControllerEnemyRandom::Disable() {
    // Stop can switch physics on through Dead, so DisablePhysics has to come after it.
    Stop(Constants::VectorZero);
    DisablePhysics();
    Owner().SetActive(false);
}

void ControllerEnemyRandom::SetCrossRoad(Building* crossing) {
    crossRoad = crossing;
}

bool ControllerEnemyRandom::Run() {
    if (!isAvailable()) return false;
    if (animatorController) animatorController->CharacterRun();
    const float playerZ = RoadPosition(Player());
    const Vec3 spot(ChooseLane(), RestingHeight(), playerZ + kSpawnAhead);
    Owner().SetRotation(kNoRotation);
    // A refusal leaves the car where it was and not running, though its lane and rotation have
    // already changed.
    if (!ValidatePos(spot)) return false;

    Owner().SetPosition(spot);
    ResetForSpawn(playerZ);
    ResetCoins();
    running = true;
    StartRoutine(WaitStart());
    return true;
}

float ControllerEnemyRandom::ChooseLane() {
    const GameController& run = *GameController::Instance();
    if (run.IsDoingTutorial()) {
        // In the tutorial the lane is fixed: right up to and including the "enemy" step, left
        // after it.
        positionStand = run.tutorialStep > run.GetTutorialStepInd("enemy") ? Position::Left : Position::Right;
    } else {
        // The array has three entries, so this relies on RandomInt leaving out its upper bound.
        positionStand = std::array{Position::Right, Position::Left, Position::Middle}[RandomInt(0, 3)];
    }
    return GetCurrentLaneX();
}

void ControllerEnemyRandom::ResetForSpawn(float playerZ) {
    obstacleHit = nullptr;
    enemyHit.clear();
    stopByPlayer = false;
    deadPhysics = true;
    angleSkid = 0;
    // Below zero means not yet set; BrakeAfterPlayerCrash fills in both on its way.
    speedEnd = skidTime = -1;
    // Undoes the forceMagAir that an earlier Stop may have chosen.
    forceMag = forceMagDefault;

    zPlayer = playerZ;
    // The mark lies at the player or slightly ahead, and WaitForPlayer moves it along with the
    // player.
    zReach = playerZ + static_cast<float>(RandomInt(0, 2));
    crossRoad = nullptr;
    reachingPlayer = true;
    reachingPlayerBlocked = false;
    RampReset();

    if (particles) particles->DisableAll();
    SwitchEngine(true);
    Animation(1);
    ResetShadow();
    TurnHeadLightsOn();
    TurnPoliceLightsOn();
}

void ControllerEnemyRandom::ResetCoins() {
    // Stopped first, or a coin still in flight would go on moving after it was put back.
    StopRoutine(kCoinRoutine);
    for (std::size_t i = 0; i < coinPosIni.size(); ++i) {
        giveCoin[i]->SetLocalPosition(coinPosIni[i]);
        giveCoin[i]->SetLocalScale(coinScaleIni[i]);
        giveCoin[i]->SetActive(true);
    }
}

void ControllerEnemyRandom::EnableUpdateAction() {
    updateAction = true;
    SetHeight(RestingHeight());
}

void ControllerEnemyRandom::OnFrame() {
    ProbeGround();
    // Comes before the test of updateAction, which Stop clears: a wreck must still be noticed when
    // it falls behind the camera.
    CheckLeftOut();
    if (PhysicsEnabled()) UpdateDeadShadow();
    if (updateAction) UpdateAction();
}

void ControllerEnemyRandom::UpdateAction() {
    if (!running || !GameController::Instance()->PlayerIsOnGameplay()) return;
    UpdateHeadLights();
    // Sets reachingPlayerBlocked before IAInput and Drive, since the steering reads it. FixHeight
    // comes last to correct the height that Drive leaves.
    ReachingPlayer();
    IAInput();
    Drive();
    FixHeight();
}

void ControllerEnemyRandom::ReachingPlayer() {
    if (!reachingPlayer) return;
    if (magnet && RoadPosition(*this) - RoadPosition(Player()) < kMagnetWithin) magnet->SetActive(true);
    // This only raises the flag. It is lowered when the car is caught up with, or in
    // FixPlayerBlocked and TakeMove.
    if (CheckBackCharacter(positionStand, distCheckBackCharacter)) reachingPlayerBlocked = true;
}

void ControllerEnemyRandom::FixHeight() {
    if (reachingPlayer && Owner().Position().y < RestingHeight()) SetHeight(RestingHeight());
}

void ControllerEnemyRandom::CheckLeftOut() {
    if (isAvailable()) return;
    if (RoadPosition(*this) >= RoadPosition(*GameController::Instance()->cameraFol) - kLeftBehindBy) return;
    // As in Disable, physics goes off after Stop. The car then counts as available, so the next
    // frame returns at the top.
    Stop(Constants::VectorZero);
    DisablePhysics();
}

void ControllerEnemyRandom::UpdateSpeed() {
    if (GameAttribute::Instance()->life <= 0) {
        BrakeAfterPlayerCrash();
    } else if (reachingPlayer) {
        WaitForPlayer();
    } else {
        RideAlong();
    }
}

void ControllerEnemyRandom::BrakeAfterPlayerCrash() {
    // The first call after the crash just notes the time and draws a delay, so several cars need
    // not brake at the same moment.
    if (skidTime < 0) {
        skidTime = GameTime();
        skidWait = RandomFloat(0.1f, 0.5f);
        return;
    }
    if (GameTime() - skidTime < skidWait) return;

    Skid();
    if (speedMove <= kTumbleSpeed) {
        hitDir = Constants::VectorZero;
        torqueMag = torqueMagSkid;
        Stop(Constants::VectorZero);
        return;
    }
    // The speed at the start of the skid fixes the loss per call at a fiftieth of it. From 20 that
    // is 0.4, so after 38 calls the speed is 4.8 and the next call stops the car.
    if (speedEnd < 0) speedEnd = speedMove;
    if (const float slower = speedMove - speedEnd / kSkidFrames; slower > 0) speedMove = slower;
}

void ControllerEnemyRandom::WaitForPlayer() {
    const GameController& run = *GameController::Instance();
    const float playerZ = RoadPosition(Player());
    // Shifts the mark by the player's progress. With the player at 100 and the mark at 101, a move
    // to 110 puts the mark at 111, and the wait ends once the car is at 111 or less.
    zReach += playerZ - zPlayer;
    zPlayer = playerZ;
    if (RoadPosition(*this) <= zReach) {
        reachingPlayer = reachingPlayerBlocked = false;
        reachedPlayerTime = run.raceTime;
        return;
    }

    const float playerSpeed = GameAttribute::Instance()->GetSpeedWithoutEffects();
    // Pressed from behind, on or before a ramp, or near a crossing, it must not dawdle. At a
    // player speed of 20 it then works up towards 20; otherwise it sinks to 10, or to 9 in the
    // tutorial.
    const bool mustHurry = reachingPlayerBlocked || IsRamp() || CheckFrontRamp(Owner().Position()) ||
                           IsNearCrossRoad(run.nearCrossDistBefore, run.nearCrossDistAfter);
    if (mustHurry) {
        speedMove = std::min(speedMove + 2 * speedAdd, playerSpeed);
    } else {
        speedMove = std::max(speedMove - speedAdd, (run.IsDoingTutorial() ? 0.45f : 0.5f) * playerSpeed);
    }
}

// Early in a race it soon gives up and drops back; later it stays beside the player for good.
void ControllerEnemyRandom::RideAlong() {
    const GameController& run = *GameController::Instance();
    const GameAttribute& record = *GameAttribute::Instance();
    // Worked out anew on each call: once raceTime passes enemyStayTime, even a car that was
    // dropping back matches the player again.
    const bool givesUp = run.raceTime < run.enemyStayTime && !run.IsDoingTutorial() &&
                         run.raceTime - reachedPlayerTime > run.enemyStayDuration;
    if (givesUp) {
        speedMove -= 0.1f * speedAdd;
        return;
    }
    // The smaller of the two speeds, so a boost does not drag the car along, while a slowdown does
    // count.
    const float target = std::min(record.speed, record.GetSpeedWithoutEffects());
    // A target more than speedAdd higher is approached by twice speedAdd per call; a nearer or
    // lower one is taken at once.
    speedMove = target > speedMove + speedAdd ? speedMove + 2 * speedAdd : target;
}

bool ControllerEnemyRandom::IsNearCrossRoad(float beforeDistZ, float afterDistZ) const {
    // True from the front's arrival at the near margin until the rear has left the far one. For a
    // crossing from 100 to 110 with margins 20 and 5, that is from a front at 80 to a rear at 115.
    // Without a crossing it is false.
    return crossRoad && GetBoxMax().z >= crossRoad->GetCrossMin().z - beforeDistZ &&
           GetBoxMin().z <= crossRoad->GetCrossMax().z + afterDistZ;
}

void ControllerEnemyRandom::GetItem(Item& it) {
    if (running) it.ItemGet(*this);
}

void ControllerEnemyRandom::EnemyHit(Object& other) {
    const Controller* vehicle = other.Get<Controller>();
    if (!vehicle) return;
    // A sprinting player throws a copy of the car, so the car itself must not fly as well.
    if (vehicle->IsSprintActive()) deadPhysics = false;
    Stop(vehicle->GetBoxMax());
}

void ControllerEnemyRandom::Stop(Vec3 otherMax) {
    if (AboveHit(otherMax)) forceMag = forceMagAir;
    const Controller* player = GameController::Instance()->GetPlayerController();
    // enemyHit must already hold the name of what was hit when Stop is called; ResetForSpawn
    // empties it.
    stopByPlayer = player && enemyHit == player->Owner().Name();
    TurnHeadLightsOff();
    TurnPoliceLightsOff();
    if (magnet) magnet->SetActive(false);
    running = false;
    Dead();
    updateAction = false;
}

bool ControllerEnemyRandom::AboveHit(Vec3 otherMax) const {
    constexpr float kMargin = 0.3f;
    // The car must be off the ground or on ground higher than 0.3, with its underside above the
    // other's top less 0.3. Against a top at 1.5, an underside at 1.3 counts and one at 1.1 does
    // not.
    return (!isGrounded || groundHeight > kMargin) && otherMax.y - kMargin < GetBoxMin().y;
}

void ControllerEnemyRandom::Dead() {
    Animation(0);
    if (deadPhysics) EnablePhysics();
    // Skipping physics holds for one stop; the next one tumbles again unless EnemyHit says
    // otherwise.
    deadPhysics = true;
    SwitchEngine(false);
    if (animatorController) animatorController->CharacterDead();
}

void ControllerEnemyRandom::GiveCoin() {
    for (std::size_t i = 0; i < giveCoin.size(); ++i) StartRoutine(UseAbsorb(i), kCoinRoutine);
}

Routine ControllerEnemyRandom::UseAbsorb(std::size_t index) {
    // Staggers the coins: the first leaves at once, the third 0.16 seconds later.
    const float leavesAt = GameTime() + kCoinInterval * static_cast<float>(index);
    while (GameTime() < leavesAt) co_await NextFrame();

    const Ref<Object> coin = giveCoin[index];
    const Ref<Controller> player = &Player();
    const GameAttribute& record = *GameAttribute::Instance();
    // A tenth of the starting size, so a coin vanishes after ten frames near the player; the max
    // below keeps the size from turning negative.
    const Vec3 shrinkStep = coin->LocalScale() / 10.0f;
    const float topSpeed = 2 * record.speed;
    if (player->particles) player->particles->EnableEnemyCoin(coin->Position() + 2.0f * kForward);

    for (float speed = 0;;) {
        const Vec3 target = player->Owner().Position();
        // speed times the frame time is the share of the remaining gap covered. It starts at 0 and
        // grows by a thirtieth of the run's speed per frame up to about double that speed, so the
        // coin leaves gently and still catches a moving player.
        coin->SetPosition(Lerp(coin->Position(), target + 0.5f * kUp, speed * FrameTime()));
        if (speed < topSpeed) speed += record.speed / 30;
        if (glm::distance(coin->Position(), target) < kCoinShrinksWithin) {
            coin->SetLocalScale(glm::max(coin->LocalScale() - shrinkStep, Vec3(0)));
        }
        if (player->InsideBounds(coin->Position())) break;
        co_await NextFrame();
    }

    CoinSoundManager::Instance()->PlayGetCoin();
    if (player->particles) {
        player->particles->EnableEnemyHitCoins();
        if (isEnemyRandomXL) player->particles->EnableEnemyXLHitGetCoins();
    }
    co_await NextFrame();
    coin->SetActive(false);
}

}  // namespace game
