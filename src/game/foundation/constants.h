/*
 * Names the zero vector, the unit-scale vector and the rotation that turns nothing.
 */
#pragma once

#include "game/prelude.h"

namespace game::Constants {

inline constexpr Vec3 VectorZero{0, 0, 0};
inline constexpr Vec3 VectorOne{1, 1, 1};
inline constexpr Quat RotationZero = kNoRotation;

}  // namespace game::Constants
