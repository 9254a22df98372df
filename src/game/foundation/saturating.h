#pragma once

// Whole-number arithmetic that stops at the ends of the range, for values that come from a saved game.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline int Saturated(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

inline int SaturatingAdd(int a, int b) {
    return Saturated(std::int64_t{a} + b);
}

// Toward zero; 0 for what is not a number.
inline int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace game
