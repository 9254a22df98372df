/*
 * Settles what a contact between the player's car and a random police car costs or pays.
 * HitObstaclePlayer picks the sprint ram or the ordinary one, the ram passes the crash and any
 * bonus to the player's Controller, and the sound is chosen last, from the life the ram has left.
 */
#include "game/police/enemy.h"

#include "game/foundation/sound_manager.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(Enemy);

namespace {

// On top of what the player's car pays itself for any ram, so a ram in a sprint or from above pays twice.
void PayBonus(Controller& player, ControllerEnemyRandom* coinGiver) {
    const GameController& run = *GameController::Instance();
    player.AddEnemyScoreAndCoins(run.scoreAddEnemy, run.coinsAddEnemy, coinGiver);
}

}  // namespace

bool Enemy::HitObstaclePlayer(Controller& player) {
    if (GameAttribute::Instance()->life <= 0) return false;
    ControllerEnemyRandom& car = *Get<ControllerEnemyRandom>();
    // Read before the ram, so the result tells how the player was protected at the moment of
    // contact, whatever the ram changes.
    const bool unprotected = !player.IsSprintActive() && !player.IsShieldActive();
    if (player.IsSprintActive()) {
        RamInSprint(player);
    } else {
        Ram(player, car);
    }
    PlayHitSound(car);
    return unprotected;
}

void Enemy::RamInSprint(Controller& player) {
    if (hitObstacleHide) {
        ShowCrash(player, false, false, true);
        ThrowTowardCamera();
    } else {
        player.sideHit = true;
    }
    GameAttribute::Instance()->ActiveShakeCamera();
    PayBonus(player, nullptr);
}

void Enemy::Ram(Controller& player, ControllerEnemyRandom& car) {
    // Only a car that neither runs nor was stopped by the player can be a deadly head-on hit;
    // otherwise the same contact falls through to a scrape.
    const bool standing = !car.IsRunning() && !car.StopByPlayer();
    player.hitDir = GetHitDir(player);
    // Tested first, so a hit from above pays even when the car stands head-on.
    if (AboveHit(player)) {
        PayBonus(player, &car);
    } else if (standing && IsHeadOn(player) && enemyIsNotFlyingOverPlayer(player)) {
        checkIfPlayerCollisionIsSavedByShield(player, [this] { playerDeathByFrontHit(); });
        GameAttribute::Instance()->ActiveShakeCamera();
        ShowCrash(player, true, false, false);
    } else {
        player.sideHit = true;
        GameAttribute::Instance()->ActiveShakeCamera();
        ShowCrash(player, false, Owner().Layer() == LayerNamed("Player"), false);
    }
    UseAirForceIfKilledAbove(player);
}

void Enemy::PlayHitSound(const ControllerEnemyRandom& car) const {
    SoundManager& sounds = *SoundManager::Instance();
    if (Owner().HasTag("Enemy") && !car.isEnemyRandomXL) {
        sounds.ForcePlay("EnemyHit");
    } else if (GameAttribute::Instance()->life <= 0) {
        sounds.Play("HitDead");
    } else {
        sounds.ForcePlay("Hit");
    }
}

}  // namespace game
