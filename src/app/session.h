#pragma once

#include <functional>
#include <memory>

#include "engine/scene/world.h"

namespace engine {
class SoundOutput;
}

namespace app {

// How long each frame of a loading screen may spend readying the scene that comes next, its widgets and the graphics
// driver, so that its bar keeps moving: with the loader's own picture, well within 50 ms.
constexpr double kWarmUpSecondsPerFrame = 0.03;

// The data folder that belongs to this program: the installed one, or else the one beside the sources.
std::filesystem::path DefaultDataFolder();
// The folders of a profile; with an empty path, the desktop's usual ones.
engine::Folders ProfileFolders(const std::filesystem::path& profile);

// Keeps a second copy of the game away from a profile. The system lets go of it however the process ends.
class ProfileLock {
public:
    // Throws std::runtime_error when another copy holds it.
    explicit ProfileLock(const std::filesystem::path& folder);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    int descriptor = -1;
};

// The whole game, wired together and standing before its first frame: the same for a window, a tool or a test.
class Session {
public:
    // Throws, with a message for the user, on a bad setting or data file or a profile in use. Without a sound output
    // it stays silent until one is given.
    Session(const engine::World::Options& options, std::unique_ptr<engine::SoundOutput> soundOutput,
            std::function<void(const std::string&)> onTrace = {});

    // Before the first frame, for an output that takes long to open.
    void SetSoundOutput(std::unique_ptr<engine::SoundOutput> soundOutput);

    void RunFrame() { world.RunFrame(); }
    bool IsInBackground() const { return world.IsInBackground(); }
    void SetBackground(bool background);
    void Quit();

private:
    ProfileLock lock;
    engine::World world;
};

}  // namespace app
