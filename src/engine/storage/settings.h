#pragma once

#include <string_view>

#include "engine/core/data.h"

namespace engine {

// A value of the data folder's settings.yaml with the player's own file laid over it, by a dotted name:
// `Setting("ads.banner").Bool()`.
const Data& Setting(std::string_view name);

// Reads both files now. Throws DataError when the player's holds an unknown name or a value of the wrong type.
void LoadSettings();

}  // namespace engine
