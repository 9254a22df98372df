/*
 * Gives each kind of obstacle its own answer to a touch, by overriding the hooks that the shared
 * hit code calls. Listed kinds enter the street's list on enabling and leave it on disabling. A
 * standing obstacle tries its ramp before it does damage, a tunnel wall judges the contact by
 * depth, and a loose object just flies off.
 */
#include "game/track/obstacle.h"

#include "engine/core/random.h"
#include "game/foundation/sound_manager.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/track/current_run.h"
#include "game/track/ramp.h"

namespace game {

REGISTER_COMPONENT(Obstacle);
REGISTER_COMPONENT(Barricade);
REGISTER_COMPONENT(TunnelWall);
REGISTER_COMPONENT(Throw);

void ListedObstacle::Enable() {
    ObstacleType::Enable();
    JoinActiveObstacles();
}

void ListedObstacle::Disable() {
    Item::Disable();
    LeaveActiveObstacles();
}

void Obstacle::Enable() {
    ListedObstacle::Enable();
    // A death on it, the last time it was laid, may have left its ground off.
    EnableRampGround();
    // Ends a growth that was cut short and restores the full size. Otherwise EnableScaling would
    // record a shrunken scale as the full one.
    StopScaling();
    if (current_run::InTutorial()) StartRoutine(EnableScaling(), "EnableScaling");
}

Routine Obstacle::EnableScaling() {
    constexpr int kSteps = 10;
    fullScale = Owner().LocalScale();
    // Steps 1 to 9 show 0.1 to 0.9 of the full scale, one per frame, and StopScaling then sets the
    // whole.
    for (int step = 1; step < kSteps; ++step) {
        Owner().SetLocalScale(*fullScale * (static_cast<float>(step) / kSteps));
        co_await NextFrame();
    }
    StopScaling();
}

void Obstacle::StopScaling() {
    StopRoutine("EnableScaling");
    if (fullScale) Owner().SetLocalScale(*fullScale);
    fullScale.reset();
}

bool Obstacle::HitObstaclePlayer(Controller& player) {
    if (current_run::IsPlayerAlive() && !TryRampIn(player)) ObstacleType::HitObstaclePlayer(player);
    return false;
}

// The first child on the Ramp layer decides. That child needs a Ramp component, because TryRampIn
// goes through the stored reference once isRamp is set.
bool Obstacle::SetIsRamp() {
    const std::vector<Object*>& children = Owner().Children();
    const auto found = std::ranges::find(children, LayerNamed("Ramp"), &Object::Layer);
    isRamp = found != children.end();
    if (isRamp) ramp = (*found)->Get<Ramp>();
    return isRamp;
}

void Obstacle::SwitchRampGround(bool on) {
    if (!isRamp) return;
    for (const Object* child : Owner().Children()) {
        auto* box = child->Get<BoxCollider>();
        if (box && child->Layer() == LayerNamed("Ground")) box->SetEnabled(on);
    }
}

bool TunnelWall::HitObstaclePlayer(Controller& player) {
    // Head-on means that the car's front is less than 0.5 past the wall's near face. With the
    // front at z 10, a face at 9.6 is head-on and one at 9.4 is a side touch.
    const bool headOn = GetBoxMin().z > player.GetBoxMax().z - 0.5f;
    if (!headOn || player.IsTunnel() || player.IsSprintActive()) {
        player.sideHit = true;
    } else if (player.IsShieldActive()) {
        player.sideHit = true;
        player.DecreaseShieldHits();
    } else {
        // This death makes no sound.
        GameAttribute& record = *GameAttribute::Instance();
        record.life -= static_cast<float>(decreaseLife);
        logDead("FrontHit");
        record.ActiveShakeCamera();
        ShowCrash(player, true, false, false);
    }
    return false;
}

void Throw::ItemGet(Controller& controller) {
    if (IsThrowOver()) ThrowItem(GetHitDir(controller), &controller);
}

void Throw::ThrowItem(Vec3 hitDirection, Controller* controller) {
    // Asked before the throw, which parks this object out of anyone's earshot.
    const bool heard = (controller && controller->IsPlayer()) || current_run::IsWithinEarshot(Owner());
    MoveItem(hitDirection, controller);
    if (heard) SoundManager::Instance()->Play("HitThrowObj");
}

void Throw::MoveItem(Vec3 hitDir, Controller* controller) {
    float x = hitDir.x;
    // A dead-centre hit gets a small random lean, so the object leaves to one side.
    if (x == 0) x = RandomInt(0, 2) == 0 ? 0.1f : -0.1f;

    // What is hit ahead of the player flies high and stays, so that it comes down in view.
    const auto* police = dynamic_cast<ControllerEnemyRandom*>(controller);
    if (!controller || (police && police->IsReachingPlayer())) {
        ThrowClon(*this, {x, 2, 1}, 8, -10, 30, true);
    } else {
        ThrowClon(*this, {x, 0.85f, 1}, 10, -10, 5, false);
    }
}

}  // namespace game
