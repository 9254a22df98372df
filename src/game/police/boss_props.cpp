/*
 * Small helpers around a boss that show its body only while it is selected, keep a mark on the
 * road beneath it, and remove a reward that is no longer wanted.
 */
#include "game/police/boss_props.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "game/police/boss_behaviour.h"
#include "game/police/boss_manager.h"
#include "game/police/movement_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(BossBody);
REGISTER_COMPONENT(GroundMark);
REGISTER_COMPONENT(BossReward);

void BossBody::Describe(Fields& fields) {
    FIELD(body);
    FIELD(animator);
}

void BossBody::OnFrame() {
    body->SetActive(BossManager::Instance()->SelectedBoss() == Get<BossBehaviour>());
    // During a bomber's fight this goes from 0.5 on approach to 1 while bombing and 2 in flight.
    animator->SetFloat("speed", Get<MovementController>()->SpeedMultiplier());
}

void GroundMark::AfterFrame() {
    const Vec3 above = Owner().Parent()->Position();
    // Set again after each frame, as the mark would otherwise rise and tilt with its parent.
    Owner().SetPosition({above.x, 0, above.z});
    Owner().SetRotation(kNoRotation);
}

void BossReward::OnStart() {
    Get<Item>()->SetItemActive(true);
    GameController& run = *GameController::Instance();
    // A revival or the end of the game takes away a reward still lying on the road.
    run.OnPlayerUsedSaveMe.Add(this, &BossReward::Remove);
    run.OnGameFinished.Add(this, &BossReward::Remove);
}

// Picking it up parks it far behind, so this clears that away too.
void BossReward::OnFrame() {
    if (Owner().Position().z < GameController::Instance()->cameraFol->Owner().Position().z) Remove();
}

}  // namespace game
