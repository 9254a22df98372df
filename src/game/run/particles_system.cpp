/*
 * Switches a vehicle's own effects on and off and puts them in place. Most go through Show or
 * ShowAt, which switch an effect on and start the routine that later switches it off. The nitro is
 * different: its object stays active while its emission is turned on and off. Crashes have a path
 * of their own, which picks one of three effects, restarts it if it is still on, and places it on
 * the side of the hit.
 */
#include "game/run/particles_system.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "game/run/controller.h"

namespace game {
namespace {

void Switch(Object* effect, bool on) {
    if (effect) effect->SetActive(on);
}

// A hit from dead ahead leaves it where it was.
void PlaceOnSide(Object* object, Vec3 onTheRight, float side) {
    // The position is stored for a hit on the right, and the side mirrors its x: 0.8 becomes -0.8
    // for a hit on the left.
    if (object && side != 0) object->SetLocalPosition({onTheRight.x * side, onTheRight.y, onTheRight.z});
}

}  // namespace

REGISTER_COMPONENT(ParticlesSystem);

void ParticlesSystem::InitParticles() {
    DisableAllButNitro();
    // Stops the emission but leaves the object active, whereas DisableAll switches the object
    // itself off.
    DisableNitro();
}

void ParticlesSystem::DisableAll() {
    DisableAllButNitro();
    Switch(nitro, false);
}

void ParticlesSystem::DisableAllButNitro() {
    // A new effect must be added to this list, or neither InitParticles nor DisableAll will switch
    // it off.
    for (Object* effect : {startNitro, crash, crashSideCar, crashNitro, coin, bill, billFall, item, fallRamp,
                           derrapeInicial, shield, coinBag, coinEnemy}) {
        Switch(effect, false);
    }
}

void ParticlesSystem::Show(Object* effect, Routine disable) {
    Switch(effect, true);
    StartRoutine(std::move(disable));
}

void ParticlesSystem::ShowAt(Object* effect, Vec3 position, Routine disable) {
    // Placed before it is switched on, so it doesn't show for a moment at its last position.
    if (effect) effect->SetPosition(position);
    Show(effect, std::move(disable));
}

void ParticlesSystem::EnableNitro() {
    if (!nitro) return;
    // DisableAll may have switched the object off, and emission alone wouldn't bring it back.
    nitro->SetActive(true);
    SetEmission(*nitro, true);
}

void ParticlesSystem::DisableNitro() {
    if (nitro) SetEmission(*nitro, false);
}

bool ParticlesSystem::IsNitroActive() const {
    return nitro && IsEmitting(*nitro);
}

void ParticlesSystem::PauseNitro() {
    if (nitro) nitro->Get<ParticleSystem>()->Pause();
}

void ParticlesSystem::ResumeNitro() {
    if (nitro) nitro->Get<ParticleSystem>()->Play();
}

void ParticlesSystem::EnableShield() {
    Switch(shield, true);
}

void ParticlesSystem::DisableShield() {
    Switch(shield, false);
}

void ParticlesSystem::EnableCoin(Vec3 pos) {
    const Controller* vehicle = Get<Controller>();
    if (coin && vehicle && vehicle->IsRamp()) {
        // On a ramp the coin's own position is ignored and the effect sits at a fixed place
        // relative to its parent.
        coin->SetLocalPosition(coinPosRamp);
        Show(coin, DisableCoin());
    } else {
        ShowAt(coin, pos + kUp * coinY, DisableCoin());
    }
}

void ParticlesSystem::EnableItem(Vec3 pos) {
    // The null test is needed here, although ShowAt has one, because the item's own height is read
    // to build the argument. With the default itemY, a pickup at z 20 shows its effect at 21.5.
    if (item) ShowAt(item, {pos.x, item->Position().y, pos.z + itemY}, DisableItem());
}

// An effect that is left out is neither restarted nor placed, but its routine runs all the same.
void ParticlesSystem::EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive) {
    using enum CrashType;
    // Nitro outranks a side hit with a car, so isFrontCrash matters just when both of the others
    // are false.
    const CrashType type = isNitroActive ? Nitro : isCrashSideWithCar ? SideWithCar : Obstacle;
    if (Object* effect = CrashEffect(type)) {
        RestartCrash(*effect);
        // Gives 1 for an obstacle at x 3 and a vehicle at x 1, -1 the other way round, and 0 when
        // they are in line.
        const float side = glm::sign(obstaclePos.x - Owner().LocalPosition().x);
        if (isNitroActive) {
            effect->SetLocalPosition(crashNitroPos);
        } else if (isCrashSideWithCar) {
            PlaceOnSide(effect, crashSideCarPos, side);
            PlaceOnSide(crashSideCarText, crashSideCarPosText, side);
        } else if (isFrontCrash) {
            effect->SetLocalPosition(crashFrontPos);
        } else {
            PlaceOnSide(effect, crashSidePos, side);
            PlaceOnSide(crashText, crashPosText, side);
        }
    }
    // The name lets RestartCrash find the routine. It is started after the restart, which would
    // otherwise stop it as well.
    StartRoutine(DisableCrash(type), "DisableCrash");
}

Object* ParticlesSystem::CrashEffect(CrashType crashType) const {
    switch (crashType) {
        case CrashType::Nitro: return crashNitro;
        case CrashType::SideWithCar: return crashSideCar;
        default: return crash;
    }
}

// Ends every crash routine that runs, so a crash effect that is on for another kind of crash stays on.
void ParticlesSystem::RestartCrash(Object& effect) {
    if (effect.IsActiveSelf()) {
        // The routine of the previous hit would switch the restarted effect off too early.
        StopRoutine("DisableCrash");
        effect.SetActive(false);
    }
    effect.SetActive(true);
}

void ParticlesSystem::Describe(Fields& fields) {
    FIELD(startNitro);
    FIELD(nitro);
    FIELD(crash);
    FIELD(crashText);
    FIELD(crashSideCar);
    FIELD(crashSideCarText);
    FIELD(crashNitro);
    FIELD(coin);
    FIELD(bill);
    FIELD(billFall);
    FIELD(item);
    FIELD(fallRamp);
    FIELD(derrapeInicial);
    FIELD(shield);
    FIELD(coinBag);
    FIELD(coinEnemy);
    FIELD(crashSidePos);
    FIELD(crashPosText);
    FIELD(crashSideCarPos);
    FIELD(crashSideCarPosText);
    FIELD(crashNitroPos);
    FIELD(crashFrontPos);
    FIELD(coinPosRamp);
    FIELD(coinY);
    FIELD(billY);
    FIELD(itemY);
    FIELD(coinBagY);
}

}  // namespace game
