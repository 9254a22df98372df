/*
 * Turns an effect off after a delay, and sets or reads the emission of its particle systems.
 */
#include "game/run/effect_switches.h"

#include "engine/render/particle_system.h"

namespace game {

Routine SwitchOffWhenDone(Ref<Object> effect) {
    if (!effect) co_return;
    co_await Seconds(effect->Get<ParticleSystem>()->duration);
    // The object may be gone after the wait, so the reference is tested again.
    if (effect) effect->SetActive(false);
}

void SetEmission(const Object& effect, bool emitting) {
    for (ParticleSystem* system : effect.GetAllInChildren<ParticleSystem>(Inactive::Include))
        system->emission = emitting;
}

bool IsEmitting(const Object& effect) {
    return effect.Get<ParticleSystem>()->emission;
}

}  // namespace game
