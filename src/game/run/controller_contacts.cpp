/*
 * Turns contacts into game events and carries a vehicle through a crash. The contact callbacks
 * sort what was touched by tag, component or layer into items, ramps, vehicles, tunnels, falls and
 * tutorial steps. A vehicle contact goes through HitVehicle to EnemyHit, which applies the police
 * car's own Item first and pays score and coins only if the player survives that. Dead makes the
 * wreck a simulated body, unless a dead animation plays instead, and makes it kinematic again
 * before the game resets.
 */
#include <fmt/format.h>

#include "engine/physics/rigid_body.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/animator_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/shop/missions.h"
#include "game/track/obstacle_type.h"
#include "game/track/ramp.h"

namespace game {
namespace {

constexpr int kTunnelLayer = 18;
constexpr int kTunnelExitLayer = 19;
constexpr int kTutorialLayer = 31;

constexpr float kSameContactSeconds = 0.1f;
constexpr float kWreckSeconds = 2;  // from the crash to the save-me

// The Item sits two levels above the tunnel volume; with fewer parents the result is null.
const Item* TunnelPieceOf(const Object& volume) {
    const Object* piece = volume.Parent() ? volume.Parent()->Parent() : nullptr;
    return piece ? piece->Get<Item>() : nullptr;
}

}  // namespace

void Controller::OnContactBegin(BoxCollider& collider) {
    Object& other = collider.Owner();
    if (other.HasTag("Item")) {
        // Remembered because DisablePhysics later calls EnableRampGround on this obstacle.
        obstacleHit = &other;
        if (Item* item = other.Get<Item>()) GetItem(*item);
    } else if (other.HasTag("Ramp")) {
        Ramp* touched = other.Get<Ramp>();
        if (touched && !changeLane1Half && !changeLaneDetected && !PhysicsEnabled()) TouchRamp(*touched);
    } else if (other.HasTag("Player") || other.HasTag("Enemy")) {
        // A repeat by the same name within 0.1 s is dropped: after a hit at 10.00 s, one at 10.05
        // s is ignored and one at 10.15 s counts. Another name counts at once.
        if (other.Name() != enemyHit || GameTime() - enemyHitTime > kSameContactSeconds) HitVehicle(other);
    }

    if (other.Layer() != kTutorialLayer) return;
    if (other.Name() == "1") GameController::Instance()->PassFirstStep();
    if (other.Name() == "2") GameController::Instance()->PassSecondStep();
}

void Controller::OnContactStay(BoxCollider& collider) {
    Object& other = collider.Owner();
    if (IsPlayer()) {
        const auto* police = other.Get<ControllerEnemyRandom>();
        // The 0.1 s limit of OnContactBegin does not apply here; the police car's IsRunning()
        // decides whether the contact counts again.
        if (police && police->IsRunning()) HitVehicle(other);
    }

    if (other.Layer() == kTunnelLayer) {
        // Leaving this volume does not clear the flag; touching an exit volume does.
        isTunnel = true;
        if (const Item* piece = TunnelPieceOf(other)) {
            tunnelType = piece->itemType;
            OnEnterTunnel.Raise();
        }
    } else if (other.Layer() == kTunnelExitLayer) {
        isTunnel = false;
    }
}

void Controller::OnContactEnd(BoxCollider& other) {
    const auto* edge = other.Get<game::ObstacleFall>();
    // The fall begins when the vehicle leaves the volume, not when it enters. A crashed body is
    // left to the simulation.
    if (edge && !PhysicsEnabled()) ObstacleFall(*edge);
}

void Controller::GetItem(Item& it) {
    if (it.useAbsorb) {
        it.useAbsorb = false;
        // Stopped before ItemGet, so that no routine of the item is still running when it is
        // collected.
        it.StopAllRoutines();
    }
    it.ItemGet(*this);
}

void Controller::HitVehicle(Object& other) {
    enemyHit = other.Name();
    enemyHitTime = GameTime();
    EnemyHit(other);
}

// The police car pays for a ram under nitro or from above by itself, so those pay twice.
void Controller::EnemyHit(Object& other) {
    auto* police = other.Get<ControllerEnemyRandom>();
    if (!police) return;
    // Needs an Item on the police car. Collecting it can cost the last life, hence the test that
    // follows.
    GetItem(*other.Get<Item>());
    if (GameAttribute::Instance()->life <= 0) return;

    const GameController& game = *GameController::Instance();
    if (police->isEnemyRandomXL) {
        AddEnemyScoreAndCoins(game.scoreAddEnemyXL, game.coinsAddEnemyXL, police);
    } else {
        AddEnemyScoreAndCoins(game.scoreAddEnemy, game.coinsAddEnemy, police);
    }
    if (animatorController) animatorController->CharacterHit();
}

void Controller::AddEnemyScoreAndCoins(float scoreAdd, int coinsAdd, ControllerEnemyRandom* enemy) {
    GameAttribute& run = *GameAttribute::Instance();
    run.ScoreAdd(scoreAdd, "ENEMY\n+");
    Missions::Instance()->OnPoliceHit();
    GameController::Instance()->TutorialStepDone("enemy", "SlideHit");

    // With coinsAdd 10 and a factor of 2, the text, the run and the missions each get 20.
    const int coins = coinsAdd * GameController::Instance()->CoinFactor();
    GUIController::Instance()->TextAdd(fmt::format("COINS\n+{}", coins), true);
    run.coin = SaturatingAdd(run.coin, coins);
    Missions::Instance()->AddCoins(static_cast<float>(coins));
    if (enemy && !IsSprintActive()) enemy->GiveCoin();
}

bool Controller::PhysicsEnabled() const {
    return rigBody && !rigBody->IsKinematic();
}

void Controller::EnablePhysics() {
    if (!rigBody || PhysicsEnabled()) return;
    box->isTrigger = false;
    rigBody->useGravity = true;
    // Has to come before the impulses, because a kinematic body does not respond to them.
    rigBody->SetKinematic(false);

    float up = 1;
    // A car stuck inside an obstacle gets a height based on the obstacle's top and a stronger
    // upward throw.
    if (const Item* lodged = ObstacleInsideBounds()) {
        SetHeight(lodged->GetBoxMax().y + GetBoxCenter().y + GetBoxHalfSize().y);
        up = 3;
    }
    // hitDir points toward what was hit, so the throw goes the other way. With hitDir (0, 0, 1)
    // and forceMag 0.5 the impulse is (0, 0.5, -0.5).
    rigBody->AddImpulse(Vec3(-hitDir.x, up, -hitDir.z) * forceMag);
    const bool rollsLeft = hitDir.x < 0 || Owner().EulerAngles().y > 180;
    rigBody->AddImpulseTorque({torqueMag.x, torqueMag.y, rollsLeft ? -torqueMag.z : torqueMag.z});
}

void Controller::DisablePhysics() {
    // Leaving early also keeps a forceMag or torqueMag already set for the coming crash.
    if (!PhysicsEnabled()) return;
    box->isTrigger = true;
    rigBody->useGravity = false;
    rigBody->SetKinematic(true);
    if (auto* obstacle = obstacleHit ? obstacleHit->Get<ObstacleType>() : nullptr) obstacle->EnableRampGround();
    forceMag = forceMagDefault;
    torqueMag = torqueMagDefault;
}

Routine Controller::Dead() {
    OnPlayerDead.Raise();
    TurnHeadLightsOff();
    StartRoutine(MoveBack());
    StopItems();
    RampReset();
    UpdateAnimationSpeed(0);
    if (animatorController) animatorController->CharacterDead();
    if (!animatorController || !animatorController->HasDeadAnimation()) EnablePhysics();

    GameController& game = *GameController::Instance();
    GUIController& gui = *GUIController::Instance();
    gui.DisablePauseBtt();
    for (const float crashed = GameTime(); GameTime() - crashed < kWreckSeconds;) {
        UpdateDeadShadow();
        co_await NextFrame();
    }
    // The tutorial continues without offering a choice or resetting the game.
    if (game.IsDoingTutorial()) {
        game.SaveMe();
        co_return;
    }

    gui.SaveMeOn(game.saveMeTime);
    game.SetWaitTimeSaveMe();
    // The deadline is read anew in each frame, so moving it lengthens or shortens the offer.
    while (GameTime() < game.GetWaitTimeSaveMe() + 0.1f) {
        gui.SaveMeUpdate(game.GetWaitTimeSaveMe() - GameTime());
        UpdateDeadShadow();
        co_await NextFrame();
    }
    gui.SaveMeOff();
    SwitchEngine(false);
    DisablePhysics();
    game.ResetGame();
}

// Eases the vehicle back by half a unit, covering a share of the remaining way each frame. From z
// 100 the goal is 99.5; a frame of 0.02 s moves it to 99.98, and it stops once below 99.55.
// Reading x and y afresh leaves them to the simulation.
Routine Controller::MoveBack() {
    const float goal = Owner().Position().z - 0.5f;
    do {
        const Vec3 at = Owner().Position();
        Owner().SetPosition({at.x, at.y, Lerp(at.z, goal, 2 * FrameTime())});
        co_await NextFrame();
    } while (Owner().Position().z - goal >= 0.05f);
}

}  // namespace game
