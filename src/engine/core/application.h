#pragma once

// What a game asks of the device it runs on.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

// The desktop around the game: a real window's, or none.
class Host {
public:
    virtual ~Host() = default;

    // Hands a link or a mailto: address to the desktop's handler. False when nothing took it.
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Language codes such as "es", the most wanted first.
    virtual std::vector<std::string> PreferredLanguages() = 0;
};

struct Folders {
    std::filesystem::path saved;     // the player's record, and other files that must last
    std::filesystem::path settings;  // where the player's settings.yaml may be
    std::filesystem::path cache;

    static Folders Under(const std::filesystem::path& profile) { return {profile, profile, profile / "cache"}; }
};

// Reached as App().
struct Application {
    Host* host = nullptr;
    Folders folders;
    std::string version;
    // The phone's screen in its own pixels, y up, whatever the size of the window.
    glm::ivec2 screen{1080, 1920};
    // Pictures per second to aim for, 0 for the display's rate. Game frames are not affected.
    int targetFrameRate = 0;
    bool quitRequested = false;
    // Things that happen out of sight of the screen ("sound Jump"), for a tool that watches the game.
    Event<const std::string&> OnTrace;
};

Application& App();

inline int ScreenWidth() {
    return App().screen.x;
}
inline int ScreenHeight() {
    return App().screen.y;
}
// Closes the game at the end of this frame, as closing its window does.
inline void RequestQuit() {
    App().quitRequested = true;
}
inline void Trace(const std::string& event) {
    App().OnTrace.Raise(event);
}

#ifdef NDEBUG
inline constexpr bool kIsDebugBuild = false;
#else
inline constexpr bool kIsDebugBuild = true;
#endif

}  // namespace engine
