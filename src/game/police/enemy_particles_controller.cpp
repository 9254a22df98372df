/*
 * Shows a crash or landing effect on a police car and hides it again once its particle system has
 * run its length. InitParticles reads both lengths at the start; each Enable method then switches
 * its effect on and leaves a DisableParticle routine to switch it off.
 */
#include "game/police/enemy_particles_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"

namespace game {

REGISTER_COMPONENT(EnemyParticlesController);

namespace {

// A ram under nitro hides the car by switching off every part of every effect.
void Show(Object& effect) {
    for (Object* part : effect.Subtree()) part->SetActive(true);
}

}  // namespace

void EnemyParticlesController::Describe(Fields& fields) {
    FIELD(crash);
    FIELD(crashText);
    FIELD(fallRamp);
    FIELD(crashSidePos);
    FIELD(crashFrontPos);
    FIELD(crashPosText);
    fields.AddCheck([this](const Data& where) {
        for (const Object* effect : {crash.Get(), fallRamp.Get()}) {
            if (!effect || !effect->Get<ParticleSystem>()) where.Fail("crash and fallRamp each need a ParticleSystem");
        }
    });
}

void EnemyParticlesController::InitParticles() {
    crashDuration = crash->Get<ParticleSystem>()->duration;
    fallRampDuration = fallRamp->Get<ParticleSystem>()->duration;
    DisableAll();
}

void EnemyParticlesController::DisableAll() {
    crash->SetActive(false);
    fallRamp->SetActive(false);
}

void EnemyParticlesController::EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool, bool) {
    // Without this, the wait left over from an earlier crash would hide the new effect too soon.
    crashHiding.Stop();
    crash->SetActive(false);
    if (isFrontCrash) {
        crash->SetLocalPosition(crashFrontPos);
    } else {
        PlaceSideCrash(obstaclePos.x);
    }
    Show(*crash);
    crashHiding = StartRoutine(DisableParticle(crash, crashDuration));
}

void EnemyParticlesController::PlaceSideCrash(float obstacleX) {
    const float x = Owner().LocalPosition().x;
    // With no side to choose, the effect keeps the place it had before.
    if (obstacleX == x) return;
    // Flips x only: a side position of (0.5, 1, 0) becomes (-0.5, 1, 0) for an obstacle on the
    // left.
    const Vec3 mirror(obstacleX > x ? 1 : -1, 1, 1);
    crash->SetLocalPosition(crashSidePos * mirror);
    if (crashText) crashText->SetLocalPosition(crashPosText * mirror);
}

void EnemyParticlesController::EnableFallRamp() {
    Show(*fallRamp);
    StartRoutine(DisableParticle(fallRamp, fallRampDuration));
}

Routine EnemyParticlesController::DisableParticle(Ref<Object> particle, float duration) {
    co_await Seconds(duration);
    particle->SetActive(false);
}

}  // namespace game
