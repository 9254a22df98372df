#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
struct Image;
}

namespace app {

// The languages of the system's locale, the most wanted first. Needs no window.
std::vector<std::string> SystemLanguages();

// What the game asks of the desktop. It needs no window.
class Desktop final : public engine::Host {
public:
    bool OpenAddress(const std::string& address) override;
    void SetClipboard(const std::string& text) override;
    std::vector<std::string> PreferredLanguages() override { return SystemLanguages(); }
};

// The desktop window with its OpenGL ES 3 context. It turns the mouse, a touch screen and keys into the game's input.
class Window final {
public:
    // Throws std::runtime_error, with a message for the user, when there is no display or no OpenGL ES 3. Loading the
    // driver is the slow part of opening, so the size the window is expected to draw at is told before it. Without a
    // size of its own, the window opens at the phone's 540x960 or what fits.
    Window(bool fullscreen, std::optional<glm::ivec2> size, const std::function<void(glm::ivec2)>& onSizeChosen);

    void SetIcon(engine::Image icon);
    glm::ivec2 Pixels() const;
    void Present();

    // Hands what has happened to the game's input; waits up to that long when nothing has.
    void TakeEvents(int waitMilliseconds);
    // Also after SIGINT and SIGTERM.
    bool WasClosed() const { return closed; }
    bool IsInFront() const { return focused && !minimised; }
    // Once after each time that the picture on the screen was lost.
    bool TakeRedrawRequest();

private:
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int what);
    // From fractions of the window, y down, to the phone's pixels.
    engine::Vec2 ToPhone(engine::Vec2 fraction) const;
    engine::Vec2 MouseToPhone(int x, int y) const;

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    bool closed = false;
    bool focused = true;
    bool minimised = false;
    bool needsRedraw = false;
};

}  // namespace app
