#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "engine/core/data.h"
#include "engine/input/input_queue.h"
#include "engine/render/frame_renderer.h"

namespace engine {
class OffscreenContext;
}

namespace drive {

class Autopilot;

// A command that could not be carried out. The game goes on.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "2030-01-01T12:00:00Z". Throws DriveError.
engine::Ticks ParseInstant(const std::string& text);

// The real game with no window, stepped on command. It starts before the first frame, and plays by touches and keys
// alone.
class Driver {
public:
    struct Options {
        std::vector<std::filesystem::path> dataFolders{app::DefaultDataFolder()};
        engine::Folders folders;
        std::optional<std::uint64_t> seed;
        std::optional<engine::Ticks> now;
        glm::ivec2 size{540, 960};
        std::vector<std::string> languages;
        // Mixes the sound into Recording().
        bool recordSound = false;
        // Once something has been drawn, a scene that was built waits before it is swapped in until the driver is
        // ready for it, as in the window. By default that takes one frame; as the window does, it takes many, with
        // forerunners.
        bool warmUpAsTheWindowDoes = false;
        // Draws the street smaller while pictures take long, as the game does (FrameRenderer::SetAdaptiveResolution).
        bool adaptiveResolution = false;
    };

    struct PoliceCar {
        std::string name;
        float x;
        float z;
    };

    explicit Driver(const Options& options);
    ~Driver();

    // None run in the background, or once the game has quit.
    void Frames(long long count);
    void Seconds(float seconds);
    // Runs until the condition holds. False when it still doesn't after that much game time.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 60);
    // Panels are named as their queries less "IsPanel". Throws when the time runs out.
    void Until(const std::string& panel, float seconds = 60);

    // Touches the nth visible button (from 1) bound to that handler. Throws when there is none or it is covered.
    void Click(const std::string& handler, int nth = 1);
    // In the phone's pixels, y up.
    void Tap(engine::Vec2 point);
    // Takes one frame.
    void Touch(engine::TouchPhase phase, engine::Vec2 point);
    // A finger that goes from one point to the other in that many frames, and lifts.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void Perform(engine::Gesture gesture);
    void Press(engine::Key key);
    void SetAutopilot(bool on);
    // Real time that the autopilot has spent thinking, so that a measurement can tell the game's own part.
    double AutopilotSeconds() const { return autopilotSeconds; }
    // Called after every frame that runs from now on, whatever runs it; none to stop.
    void WatchFrames(std::function<void()> watcher) { frameWatcher = std::move(watcher); }

    void SetBackground(bool background);
    void MoveClock(double seconds);
    // As closing the window.
    void Quit();
    bool HasQuit() const { return hasQuit; }

    // "Class.field": a declared field of the first such component.
    engine::Data Get(const std::string& field) const;
    // The value is YAML.
    void Set(const std::string& field, const std::string& value);

    bool Shows(const std::string& panel) const;
    std::vector<std::string> Panels() const;
    // The handlers within reach.
    std::vector<std::string> Buttons() const;
    std::vector<std::string> Texts() const;
    engine::Vec3 Car() const;
    std::vector<PoliceCar> Police() const;
    bool IsBossOn() const;
    int Theme() const;
    int ThemeCount() const;
    // The item pattern laid last, a few floors ahead of the car: its index, or -1 for an empty floor, and its name.
    int Pattern() const;
    std::string PatternName() const;
    // What has happened since the last call: "sound Jump", "laid obstacles/bus"... Only the newest kMostUnreadEvents
    // are kept; TakeDroppedCount says how many older ones went since it was last asked.
    static constexpr std::size_t kMostUnreadEvents = 20'000;
    std::vector<std::string> TakeTrace();
    long long TakeDroppedCount() { return std::exchange(dropped, 0); }
    const std::string& Clipboard() const { return host.clipboard; }
    // Left and right in turn.
    const std::vector<float>& Recording() const { return recording; }
    // Mixing goes on, into the room that the recording had.
    void ForgetRecording() { recording.clear(); }

    // Kept until the next picture, as a window keeps the one it shows.
    const engine::Image& Picture(engine::FrameStats* stats = nullptr);
    engine::FrameStats Shot(const std::filesystem::path& file);
    // Made on first use.
    engine::FrameRenderer& Renderer();

private:
    // Opens no real link or mail.
    struct QuietHost final : engine::Host {
        explicit QuietHost(std::vector<std::string> languages) : languages(std::move(languages)) {}

        bool OpenAddress(const std::string&) override { return true; }
        void SetClipboard(const std::string& text) override { clipboard = text; }
        std::vector<std::string> PreferredLanguages() override { return languages; }

        std::vector<std::string> languages;
        std::string clipboard;
    };

    bool CanRun() const { return !hasQuit && !session.IsInBackground(); }
    void RunFrame();
    void RunUntilInputIsTaken();
    void RequireForeground() const;

    QuietHost host;
    glm::ivec2 size;
    double warmUpSecondsPerFrame;
    bool warmUpAsTheWindowDoes;
    bool adaptiveResolution;
    std::deque<std::string> trace;
    long long dropped = 0;
    std::vector<float> recording;
    app::Session session;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::FrameRenderer> renderer;
    engine::Image picture;
    std::unique_ptr<Autopilot> autopilot;
    double autopilotSeconds = 0;
    std::function<void()> frameWatcher;
    bool hasQuit = false;
};

}  // namespace drive
