#pragma once

// An effect is an object with a particle system of its own, and perhaps more below it.

#include "game/prelude.h"

namespace game {

// Switches the effect off once the duration of its own system has passed.
Routine SwitchOffWhenDone(Ref<Object> effect);
// Of every system in the effect. Particles already in the air burn out.
void SetEmission(const Object& effect, bool emitting);
bool IsEmitting(const Object& effect);

}  // namespace game
