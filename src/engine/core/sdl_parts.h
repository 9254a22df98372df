#pragma once

#include <cstdint>

namespace engine {

// Starts parts of SDL, such as SDL_INIT_AUDIO, one caller at a time: the window and the speakers are opened on two
// threads at once, and SDL's start-up is not safe for that. Returns SDL's own result, 0 when it worked.
int StartSdlPart(std::uint32_t parts);

}  // namespace engine
