/*
 * Compares its object's z with the player's in the physics steps between StartBehaviour and
 * StopBehaviour, and raises events for the near, the far and the custom limits.
 */
#include "game/police/enemy_perception.h"

#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(EnemyPerception);

void EnemyPerception::Describe(Fields& fields) {
    FIELD(minimunDistanceToPlayer);
    FIELD(maximunDistanceToPlayer);
}

void EnemyPerception::StartBehaviour() {
    behavoiurStarted = true;
    // A custom range must therefore be set after StartBehaviour, not before.
    removeCustomRange();
    player = GameController::Instance()->GetPlayerController();
}

void EnemyPerception::OnPhysicsStep() {
    if (!behavoiurStarted || !player) return;
    const float z = Owner().Position().z;
    const float playerZ = player->Owner().Position().z;
    if (z <= playerZ + minimunDistanceToPlayer) OnEnemyReachedMinimunDistanceToPlayer.Raise();
    if (z >= playerZ + maximunDistanceToPlayer) OnEnemyReachedMaximunDistanceToPlayer.Raise();
    checkCustomRange(z, playerZ);
}

void EnemyPerception::checkCustomRange(float z, float playerZ) {
    if (customRange == kNoRange) return;
    // Both ends count: with the player at z 100, a range of 5 to 10 raises the event from 105 to
    // 110.
    if (playerZ + customRange.x <= z && z <= playerZ + customRange.y) OnEnemyIsInCustomRange.Raise();
}

}  // namespace game
