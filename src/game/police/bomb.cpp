/*
 * Handles a bomb from its landing to its explosion. Landing clears pickups around it and leaves
 * its marks; a later contact is sorted by who touched it, and may throw that car up and set off
 * the blast. ShowExplosion switches between the whole bomb and the blast, and OnEnable uses it to
 * make the bomb whole again. ShadowActivate shows a shadow only near the ground while the boss is
 * on the scene.
 */
#include "game/police/bomb.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/police/boss_manager.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/collectable_type.h"

namespace game {

REGISTER_COMPONENT(Bomb);
REGISTER_COMPONENT(ShadowActivate);

namespace {

constexpr Vec3 kBlastTorque{2.5f, 0, 1};
// Used for groundExplossion; the scorch is switched on without being moved here.
constexpr float kScorchHeight = 0.01f;
constexpr float kShadowUpToHeight = 0.3f;
// From the bomb's middle, along the road and across it.
constexpr float kClearedReach = 0.7f;

}  // namespace

void Bomb::Describe(Fields& fields) {
    ObstacleType::Describe(fields);
    FIELD(model);
    FIELD(expansiveForce);
    FIELD(explossionParticles);
    FIELD(groundExplossion);
    FIELD(shadow);
    FIELD(hitGroundParticle);
    FIELD(scorch);
    HANDLER(OnBarrelHitGround);
}

void Bomb::OnEnable() {
    // Also turns the collider back on, which an earlier explosion had turned off.
    ShowExplosion(false);
    if (hitGroundParticle) hitGroundParticle->SetActive(false);
    if (scorch) scorch->SetActive(false);
}

void Bomb::OnContactBegin(BoxCollider& other) {
    if (auto* pursuer = other.Get<ControllerEnemyFollow>()) {
        // A pursuer is told of the hit, but the bomb neither throws it nor explodes.
        HitObstacleEnemyF(*pursuer);
    } else if (auto* police = other.Get<ControllerEnemyRandom>()) {
        HitObstacleEnemyR(*police);
        explode(other);
    } else if (auto* player = other.Get<Controller>()) {
        // Unless nitro or a shield protects the car, even a graze is fatal.
        if (HitObstaclePlayer(*player)) ThrowUp(other);
        // The blast shows for the player in either case; only the throw depends on the result of
        // the hit.
        ShowExplosion(true);
    }
}

void Bomb::explode(BoxCollider& collider) {
    ThrowUp(collider);
    ShowExplosion(true);
}

void Bomb::ThrowUp(BoxCollider& collider) const {
    const bool isPlayer = collider.Owner().HasTag("Player");
    if (isPlayer) collider.Get<Controller>()->EnablePhysics();
    if (auto* body = collider.Get<RigidBody>()) {
        // The force is taken to act for one physics step: with a step of 0.02 s, a force of 500
        // gives an impulse of 10. The torque is fixed and does not grow with it.
        body->AddImpulse(kUp * expansiveForce * kPhysicsStepSeconds);
        body->AddImpulseTorque(kBlastTorque);
    }
    // Outside the check for a body, so that the player's life ends even if there is nothing to
    // push.
    if (isPlayer) GameAttribute::Instance()->life = 0;
}

void Bomb::ShowExplosion(bool on) {
    const Vec3 ground = groundExplossion->Position();
    // Keeps the place along and across the road but fixes the height, wherever the bomb itself is.
    groundExplossion->SetPosition({ground.x, kScorchHeight, ground.z});
    groundExplossion->SetActive(on);
    explossionParticles->SetActive(on);
    model->SetActive(!on);
    if (shadow) shadow->SetActive(!on);
    // Off during the blast, so that one bomb is not set off again by the next car.
    Get<BoxCollider>()->SetEnabled(!on);
    if (on) SoundManager::Instance()->Play("Explossion");
}

// It lands with a thump that the camera feels.
void Bomb::OnBarrelHitGround() {
    SoundManager::Instance()->Play("ExplossiveBarrelHitGround");
    ClearPickupsBelow();
    if (scorch) scorch->SetActive(true);
    if (GameController::Instance()->PlayerIsRunning()) GameAttribute::Instance()->ActiveShakeCamera();
    if (!hitGroundParticle) return;
    hitGroundParticle->SetPosition(Owner().Position() + 0.1f * kForward);
    // Once detached, the particle no longer moves or hides with the bomb. That is why each landing
    // places it anew and OnEnable switches it off by itself.
    hitGroundParticle->SetParent(nullptr);
    hitGroundParticle->SetActive(true);
}

void Bomb::ClearPickupsBelow() const {
    const Vec3 at = Owner().Position();
    const Vec3 reach{kClearedReach, 0, kClearedReach};
    // The box starts at the bomb's own height and reaches 2 up. For a bomb at (0, 0, 50) it spans
    // -0.7 to 0.7 across, 0 to 2 in height and 49.3 to 50.7 along the road.
    for (BoxCollider* collider : CollidersIn({at - reach, at + reach + 2.0f * kUp})) {
        auto* pickup = collider->Owner().Get<CollectableType>();
        // Pickups no longer active are left alone.
        if (pickup && pickup->IsItemActive()) pickup->HideObj();
    }
}

void ShadowActivate::Describe(Fields& fields) {
    FIELD(bomb);
}

void ShadowActivate::OnStart() {
    meshRenderer = Get<MeshRenderer>();
}

void ShadowActivate::OnFrame() {
    // At height 2 the shadow is off, at 0.25 it is on. Without the boss the renderer keeps the
    // state it has.
    if (BossManager::Instance()->BossIsOnScene()) meshRenderer->SetEnabled(bomb->Position().y <= kShadowUpToHeight);
}

}  // namespace game
