/*
 * Finds the folders the game works in, locks the profile and wires up a Session that stands ready
 * to run the scene "Loader". The lock is declared before the world, so a profile in use is refused
 * before any world is built, and the lock outlasts the world on the way out. The saved preferences
 * open during construction, are flushed on going to the background and close in Quit.
 */
#include "app/session.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/core/parallel.h"
#include "engine/storage/preferences.h"
#include "engine/storage/settings.h"
#include "phone/platform.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "breakaway-dash";

// An unset, empty or relative variable falls through to HOME. With XDG_DATA_HOME at /data the
// result is /data/breakaway-dash; without it, and with HOME at /home/me, it is
// /home/me/.local/share/breakaway-dash.
fs::path DesktopFolder(const char* variable, const char* belowHome) {
    const char* named = std::getenv(variable);
    if (named && fs::path(named).is_absolute()) return fs::path(named) / kFolderName;
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("HOME is not set; name a folder for the game's files with --profile");
    return fs::path(home) / belowHome / kFolderName;
}

}  // namespace

fs::path DefaultDataFolder() {
    std::error_code error;
    const fs::path installed = fs::read_symlink("/proc/self/exe", error).parent_path() / BREAKAWAY_INSTALLED_DATA;
    return fs::is_directory(installed, error) ? installed.lexically_normal() : fs::path(BREAKAWAY_SOURCE_DATA);
}

engine::Folders ProfileFolders(const fs::path& profile) {
    // Made absolute at once, so that a later change of the current folder can't move the profile.
    if (!profile.empty()) return engine::Folders::Under(fs::absolute(profile));
    return {DesktopFolder("XDG_DATA_HOME", ".local/share"), DesktopFolder("XDG_CONFIG_HOME", ".config"),
            DesktopFolder("XDG_CACHE_HOME", ".cache")};
}

// The folder itself is locked, which also works where nothing can be written.
ProfileLock::ProfileLock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        throw std::runtime_error("the profile " + folder.string() + " is not a folder");
    }
    // O_CLOEXEC keeps programs that the game starts from inheriting the descriptor, and the lock
    // with it.
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Doesn't wait for the lock. Only one held elsewhere refuses the profile; other failures let
    // the game start without it.
    if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The destructor doesn't run for a constructor that throws, so the descriptor is closed
        // here.
        close(descriptor);
        throw std::runtime_error("another copy of the game is already running on the profile " + folder.string());
    }
}

ProfileLock::~ProfileLock() {
    if (descriptor >= 0) close(descriptor);
}

Session::Session(const engine::World::Options& options, std::unique_ptr<engine::SoundOutput> soundOutput,
                 std::function<void(const std::string&)> onTrace)
    : lock(options.folders.saved), world(options) {
    engine::ReturnLargeBlocksAtOnce();
    if (onTrace) engine::App().OnTrace.Add(std::move(onTrace));
    engine::LoadSettings();
    phone::CheckSettings();
    engine::Prefs().Open(options.folders.saved / "player.db");
    if (soundOutput) engine::Shared<engine::Mixer>().SetOutput(std::move(soundOutput));
    engine::LoadSceneNow("Loader");
}

void Session::SetSoundOutput(std::unique_ptr<engine::SoundOutput> soundOutput) {
    engine::Shared<engine::Mixer>().SetOutput(std::move(soundOutput));
}

void Session::SetBackground(bool background) {
    world.SetBackground(background);
    if (background) engine::Prefs().FlushToDisk();
}

void Session::Quit() {
    // The world goes first, so that the preferences are still open while it quits.
    world.Quit();
    engine::Prefs().Close();
}

}  // namespace app
