/*
 * Holds one static mutex across SDL_InitSubSystem, so a second caller blocks until the first
 * returns.
 */
#include "engine/core/sdl_parts.h"

#include <mutex>

#include <SDL.h>

namespace engine {

int StartSdlPart(std::uint32_t parts) {
    static std::mutex starting;
    const std::scoped_lock lock(starting);
    return SDL_InitSubSystem(parts);
}

}  // namespace engine
