/*
 * Decides what a touch does to the vehicle and to the run. A player's hit becomes a smash during a
 * sprint, and otherwise a head-on or side hit that a shield may absorb. Damage is written to the
 * run record, and the later steps ask again whether the player is alive, so they have to follow
 * the damage. Police cars take a separate path, where a ramp comes before any crash.
 */
#include <fmt/format.h>

#include "game/foundation/sound_manager.h"
#include "game/police/boss_manager.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy_particles_controller.h"
#include "game/run/animator_controller.h"
#include "game/run/character_particles_controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/track/current_run.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"

namespace game {
namespace {

// The cosine of the widest angle off the car's nose that counts as head-on: about 37 degrees.
constexpr float kHeadOnDot = 0.8f;
// A car within the obstacle's width is also hit head-on until its front is this far past the near face.
constexpr float kHeadOnDepth = 1.5f;

float CentreHeight(const Controller& vehicle) {
    return vehicle.Owner().Position().y + vehicle.GetBoxCenter().y;
}

}  // namespace

void ObstacleType::ItemGet(Controller& controller) {
    if (controller.IsPlayer()) {
        // The call is virtual, so ramps and tunnel walls can put their own rules in front of the
        // common one.
        HitObstaclePlayer(controller);
    } else if (auto* pursuer = dynamic_cast<ControllerEnemyFollow*>(&controller)) {
        HitObstacleEnemyF(*pursuer);
    } else if (auto* police = dynamic_cast<ControllerEnemyRandom*>(&controller)) {
        HitObstacleEnemyR(*police);
    }
}

// Both edges are exclusive. Without a collider both bounds are zero, so no x is within.
bool ObstacleType::IsWithinWidth(float x) const {
    return GetBoxMin().x < x && x < GetBoxMax().x;
}

// Picks the point that a hit is aimed at. A vehicle within the width gets its own x, so an
// obstacle straight ahead gives a straight direction. Beside cross traffic it is the middle of the
// near face, and beside other kinds the object's position.
Vec3 ObstacleType::GetBackObs(Controller& controller) const {
    const Vec3 position = Owner().Position();
    const float vehicleX = controller.Owner().Position().x;
    if (IsWithinWidth(vehicleX)) return {vehicleX, position.y, position.z};
    if (itemType != TypeItem::Cross_Moving_Obstacle) return position;
    return {(GetBoxMin().x + GetBoxMax().x) / 2, position.y, GetBoxMin().z};
}

Vec3 ObstacleType::GetHitDir(Controller& controller) const {
    // Distance from the vehicle's position to just inside its front: a box centred at 0.2 with a
    // length of 4 gives 0.2 + 2 - 0.3 = 1.9.
    const float nose = controller.GetBoxCenter().z + controller.GetBoxSize().z / 2 - 0.3f;
    Vec3 direction = GetBackObs(controller) - (controller.Owner().Position() + kForward * nose);
    // Takes the vehicle's own pitch, so a difference in height does not widen the angle that
    // IsHeadOn measures.
    direction.y = controller.Owner().Forward().y;
    return Normalized(direction);
}

bool ObstacleType::FrontHit(Controller& player, float dot) const {
    if (dot > kHeadOnDot) return true;
    const Vec3 position = player.Owner().Position();
    const Vec3 rear = position + player.GetBoxCenter() - player.Owner().Forward() * (player.GetBoxSize().z / 2);
    // Catches a car whose angle is too wide but whose middle or rear is in line. With the near
    // face at z 20, a front at 21 is head-on and one at 22 is a side hit. A ramp is judged by
    // angle alone.
    return (IsWithinWidth(position.x) || IsWithinWidth(rear.x)) &&
           player.GetBoxMax().z <= GetBoxMin().z + kHeadOnDepth && !isRamp;
}

bool ObstacleType::IsHeadOn(Controller& controller) const {
    return FrontHit(controller, glm::dot(controller.Owner().Forward(), GetHitDir(controller)));
}

bool ObstacleType::AboveHit(Controller& player) const {
    // A car on the ground at a height of 0.3 or less does not count as above, whatever the boxes
    // say.
    if (player.IsGrounded() && player.GetGroundHeight() <= 0.3f) return false;
    return player.GetBoxMin().y >= GetBoxMax().y;
}

bool ObstacleType::enemyIsNotFlyingOverPlayer(Controller& player) const {
    return Owner().Position().y <= CentreHeight(player) + player.GetBoxSize().y / 2;
}

bool ObstacleType::enemyRVulnerable(ControllerEnemyRandom& enemy, Controller& player) const {
    // A police car that is changing lane to reach the player is exempt at any distance.
    if (enemy.IsChangingLane() && enemy.IsReachingPlayer()) return false;
    // With the player at z 100, a police car at 130 can crash and one at 145 cannot. One behind
    // the player gives a negative distance and can crash too.
    return enemy.Owner().Position().z - player.Owner().Position().z < distEnemyCrash;
}

// True means that the vehicle has started to climb, and callers then skip the damage.
bool ObstacleType::TryRampIn(Controller& controller) {
    if (!isRamp || !IsWithinWidth(controller.Owner().Position().x)) return false;
    controller.TriggerRampIn(ramp->GetRamp()->Get<Ramp>());
    return true;
}

bool ObstacleType::HitObstaclePlayer(Controller& player) {
    if (!current_run::IsPlayerAlive()) return false;

    // Read before the hit, because TakeHit may use up the shield.
    const bool unshielded = !player.IsSprintActive() && !player.IsShieldActive();
    if (player.IsSprintActive()) {
        SmashInSprint(player);
    } else {
        TakeHit(player);
        UseAirForceIfKilledAbove(player);
    }
    if (current_run::IsPlayerAlive()) {
        SoundManager::Instance()->ForcePlay("Hit");
    } else {
        SoundManager::Instance()->Play("HitDead");
    }
    return unshielded;
}

void ObstacleType::SmashInSprint(Controller& player) {
    if (hitObstacleHide) {
        ShowCrash(player, false, false, true);
        ThrowTowardCamera();
    } else {
        // An obstacle that stays on the street turns the car away as a side hit does, without
        // costing life.
        player.sideHit = true;
    }
    GameAttribute& record = *GameAttribute::Instance();
    record.ActiveShakeCamera();

    const GameController& game = *GameController::Instance();
    switch (itemType) {
        case TypeItem::Obstacle:
        case TypeItem::Moving_Obstacle:
        case TypeItem::Cross_Moving_Obstacle: record.ScoreAdd(game.scoreAddObs, "OBSTACLE\n+"); break;
        case TypeItem::Obstacle_Barricade:
            player.AddEnemyScoreAndCoins(game.scoreAddEnemy, game.coinsAddEnemy, nullptr);
            break;
        // Other kinds, such as a fallen crate, are smashed without a reward.
        default: break;
    }
}

void ObstacleType::TakeHit(Controller& player) {
    player.hitDir = GetHitDir(player);
    GameAttribute::Instance()->ActiveShakeCamera();
    // The effect comes first: a shield sends the obstacle to the parking place.
    if (IsHeadOn(player)) {
        ShowCrash(player, true, false, false);
        checkIfPlayerCollisionIsSavedByShield(player, [this] { playerDeathByFrontHit(); });
        return;
    }
    player.sideHit = true;
    if (auto* animator = player.GetAnimatorController()) animator->CharacterHit();
    ShowCrash(player, false, Owner().Layer() == LayerNamed("Player"), false);
    checkIfPlayerCollisionIsSavedByShield(player, [this] { playerDamagedBySideHit(); });
}

void ObstacleType::ShowCrash(Controller& player, bool front, bool sideWithCar, bool nitro) const {
    if (player.particles) player.particles->EnableCrash(Owner().Position(), front, sideWithCar, nitro);
}

void ObstacleType::UseAirForceIfKilledAbove(Controller& player) const {
    // The limit lies a third of the box height above its centre: a box 3 high with its centre at
    // 1.5 gives 2.5.
    const float high = Owner().Position().y + GetBoxCenter().y + GetBoxSize().y / 3;
    if (!current_run::IsPlayerAlive() && CentreHeight(player) > high) player.SetForceMag(player.GetForceMagAir());
}

// The callback runs when there is no shield. With one, a shield hit is spent instead, and neither
// life nor side-hit points change.
void ObstacleType::checkIfPlayerCollisionIsSavedByShield(Controller& player,
                                                         const PlayerDamagedCallback& playerDamagedCallback) {
    if (!player.IsShieldActive()) {
        playerDamagedCallback();
        return;
    }
    player.DecreaseShieldHits();
    if (hitObstacleHide) ThrowTowardCamera();
}

void ObstacleType::playerDeathByFrontHit() {
    SetDeathParameters("FrontHit");
}

void ObstacleType::playerDamagedBySideHit() {
    GameAttribute& record = *GameAttribute::Instance();
    // With 3 points and a decreaseLife of 1, the first two hits cost speed and the third brings
    // the points to 0 and kills.
    record.sideHit -= static_cast<float>(decreaseLife);
    if (record.sideHit <= 0) {
        SetDeathParameters("SideHit");
        return;
    }
    const float speedLost = GameController::Instance()->speedLessSideHit;
    record.speed -= speedLost;
    record.StartSideHitCounter(speedLost, false);
}

void ObstacleType::SetDeathParameters(const std::string& logDeadHit) {
    GameAttribute::Instance()->life -= static_cast<float>(decreaseLife);
    // Leaves the ground of a ramp off after the death, until Obstacle::Enable switches it on
    // again.
    DisableRampGround();
    logDead(logDeadHit);
}

void ObstacleType::logDead(const std::string& hitType) {
    const BossManager* bosses = BossManager::Instance();
    const std::string level = current_run::InTutorial() ? "Tutorial" : std::to_string(bosses ? bosses->GameLevel() : 1);
    // For an obstacle that is itself a random police car, the current pattern is stored first,
    // since the label below reads it.
    if (Get<ControllerEnemyRandom>()) SetCurrentPatternIndex(PatternSystem::Instance()->CurrentItemPatternIndex());
    Vantor::Bridge::logEventGoogleAnalytics("Dead_" + level, hitType, getDeadEventLabel());
}

std::string ObstacleType::getDeadEventLabel() const {
    const bool ofNoPattern = analyticsName == "Boss" || analyticsName == "Cruce" || CurrentPatternIndex() == -1;
    // Pattern 12 with the name Crate gives P12_Crate, and without a pattern it is P*_Crate.
    return fmt::format("P{}_{}", ofNoPattern ? "*" : std::to_string(CurrentPatternIndex()), analyticsName);
}

void ObstacleType::HitObstacleEnemyF(ControllerEnemyFollow& enemy) {
    TryRampIn(enemy);
}

// The order matters: a ramp is climbed at any distance, a tunnel wall just turns the car aside,
// and the distance rule applies to what is left.
void ObstacleType::HitObstacleEnemyR(ControllerEnemyRandom& enemy) {
    if (TryRampIn(enemy)) return;
    if (itemType == TypeItem::TunnelWall) {
        enemy.sideHit = true;
        return;
    }
    if (!enemyRVulnerable(enemy, *current_run::Player())) return;
    if (enemy.enemyParticles) enemy.enemyParticles->EnableCrash(Owner().Position(), IsHeadOn(enemy), false, false);
    enemy.Stop(GetBoxMax());
    if (current_run::IsWithinEarshot(enemy.Owner())) SoundManager::Instance()->Play("HitDead");
}

}  // namespace game
