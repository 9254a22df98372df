#pragma once

// The engine's basic vocabulary, which game code uses unqualified.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {
using namespace engine;
}  // namespace game
