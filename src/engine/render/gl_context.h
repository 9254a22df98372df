#pragma once

struct SDL_Window;

namespace engine {

// An OpenGL ES 3 context that needs no display, current for as long as it lives. For tools and tests.
class OffscreenContext {
public:
    // Throws std::runtime_error, with a message for the user, when the system has no OpenGL ES 3.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void Close();

    SDL_Window* window = nullptr;
    void* context = nullptr;
};

// Asks SDL for the kind of context that FrameRenderer needs. Call it before making a window.
void RequestGlAttributes();

}  // namespace engine
