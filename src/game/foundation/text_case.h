#pragma once

#include <algorithm>
#include <string>

namespace game {

// For identifiers: only the letters A to Z change.
inline std::string LowerCased(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace game
