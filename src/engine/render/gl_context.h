#pragma once

#include <memory>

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

// An OpenGL ES 3 context with no window and no display, current on the thread that made it for as long as it lives:
// for drawing off screen beside the window's context, on a thread of its own. It shares no objects with any other
// context; what a driver keeps on disk, such as the code it compiles for each way of drawing, it shares with all.
class BackgroundContext {
public:
    // None where the system offers no such context.
    static std::unique_ptr<BackgroundContext> Make();
    ~BackgroundContext();
    BackgroundContext(const BackgroundContext&) = delete;
    BackgroundContext& operator=(const BackgroundContext&) = delete;

private:
    BackgroundContext(void* display, void* context) : display(display), context(context) {}

    void* display;
    void* context;
};

// Asks SDL for the kind of context that FrameRenderer needs. Call it before making a window.
void RequestGlAttributes();

}  // namespace engine
