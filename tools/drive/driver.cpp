/*
 * Steps the game on command, feeds it touches and keys, and collects its events, sound and
 * pictures. Every command that lets time pass ends in RunFrame, and its callers ask CanRun before
 * each frame, so nothing advances in the background or after quitting. Input commands refuse with
 * DriveError in that state, while the plain running commands just stop. Drawing is set up on first
 * use by Renderer, which from then on also has new scenes wait until they are ready.
 */
#include "drive/driver.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "drive/autopilot.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/core/pending_work.h"
#include "engine/render/gl_context.h"
#include "engine/scene/fields.h"
#include "engine/widgets/inspection.h"

namespace drive {
namespace {

using namespace engine;

constexpr int kFinger = 0;
// How long work on another thread may hold up a frame before the game goes on without it.
constexpr std::chrono::milliseconds kPatience{1500};

InputQueue& Input() {
    return Shared<InputQueue>();
}

// Rounds to the nearest frame, so a float that falls just short of a whole number of frames does
// not lose one.
long long FramesIn(float seconds) {
    return std::llround(seconds / kFrameSeconds);
}

// The first active component of the class, or else the first inactive one.
Component& FindComponent(std::string_view typeName) {
    for (const Inactive inactive : {Inactive::Skip, Inactive::Include}) {
        for (Component* component : FindAll<Component>(inactive)) {
            if (component->TypeName() == typeName) return *component;
        }
    }
    throw DriveError(fmt::format("there is no {} in the scene", typeName));
}

std::pair<Component*, Fields::Field> FindField(const std::string& name) {
    // The last dot separates the two, so "A.b.c" means field c of class A.b.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) throw DriveError(fmt::format("expected Class.field, found '{}'", name));
    Component& component = FindComponent(std::string_view(name).substr(0, dot));
    const Fields fields = Fields::Of(component);
    const Fields::Field* field = fields.Find(std::string_view(name).substr(dot + 1));
    if (!field) throw DriveError(fmt::format("{} has no field '{}'", component.TypeName(), name.substr(dot + 1)));
    // Copied out, since the fields it was found among are gone when this returns.
    return {&component, *field};
}

}  // namespace

Ticks ParseInstant(const std::string& text) {
    std::tm time{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &time);
    // A null rest means the text did not fit the pattern, and a rest that is not empty means
    // something follows the Z. Both are refused.
    if (!rest || *rest) throw DriveError(fmt::format("expected a time such as 2030-01-01T12:00:00Z, found '{}'", text));
    // timegm reads the parts as UTC whatever the machine's time zone, so ten seconds past midnight
    // on 1970-01-01 gives kUnixEpochTicks plus ten seconds of ticks.
    return kUnixEpochTicks + timegm(&time) * kTicksPerSecond;
}

// Members are built in the order the header declares them. The host, trace and dropped must stay
// ahead of session, which gets a pointer to the first and a callback that writes to the other two.
// An infinite budget puts no limit on how long a scene's warm-up may take in one frame.
Driver::Driver(const Options& options)
    : host(options.languages),
      size(options.size),
      warmUpSecondsPerFrame(options.warmUpAsTheWindowDoes ? app::kWarmUpSecondsPerFrame
                                                          : std::numeric_limits<double>::infinity()),
      warmUpAsTheWindowDoes(options.warmUpAsTheWindowDoes),
      adaptiveResolution(options.adaptiveResolution),
      session({options.dataFolders, options.folders, &host, options.seed, options.now},
              options.recordSound ? SoundOutput::OpenRecorder() : nullptr, [this](const std::string& event) {
                  // The event that makes 20,001 unread ones pushes out the oldest, and dropped
                  // counts it.
                  trace.push_back(event);
                  if (trace.size() <= kMostUnreadEvents) return;
                  trace.pop_front();
                  ++dropped;
              }) {}

Driver::~Driver() {
    // The callback set in Renderer captures this driver, so it must go before the members do.
    SetSceneReadiness({});
}

void Driver::RunFrame() {
    if (autopilot) {
        const auto start = std::chrono::steady_clock::now();
        // Before the session's frame, so that a gesture made now is already queued when that frame
        // runs.
        autopilot->Play();
        autopilotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    PendingWork::WaitForAll(kPatience);
    session.RunFrame();
    if (SoundOutput* output = Shared<Mixer>().Output()) {
        // Takes one frame's length of sound for each frame run, so the recording keeps step with
        // game time and not with real time.
        const std::vector<float> samples = output->Record(kFrameSeconds);
        recording.insert(recording.end(), samples.begin(), samples.end());
    }
    // Quitting waits until the frame's sound has been taken, and the watcher still hears of this
    // last frame.
    if (App().quitRequested) Quit();
    if (frameWatcher) frameWatcher();
}

void Driver::Frames(long long count) {
    // Asked anew each time, because a frame may quit the game; the frames left over are then
    // dropped without an error.
    for (long long i = 0; i < count && CanRun(); ++i) RunFrame();
}

void Driver::Seconds(float seconds) {
    Frames(FramesIn(seconds));
}

bool Driver::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and again after the last: a limit of two
    // frames means up to three tests. One that already holds costs no frame.
    for (long long left = FramesIn(seconds); !condition(); --left) {
        if (left <= 0 || !CanRun()) return false;
        RunFrame();
    }
    return true;
}

void Driver::Until(const std::string& panel, float seconds) {
    // Once there are screens, Shows throws for an unknown name, so a misspelt panel fails at once
    // and does not use up the time.
    if (RunUntil([&] { return Shows(panel); }, seconds)) return;
    throw DriveError(
        fmt::format("the panel {} did not show within {} s (showing: {})", panel, seconds, fmt::join(Panels(), ", ")));
}

void Driver::Click(const std::string& handler, int nth) {
    std::vector<VisibleButton> buttons = VisibleButtons();
    std::erase_if(buttons, [&handler](const VisibleButton& button) { return button.handler != handler; });
    // Those within reach count first: an overlay may repeat a button of the screen beneath it.
    std::ranges::stable_partition(buttons, &VisibleButton::reachable);
    // With a covered button listed before one within reach, nth 1 is the reachable one, and nth 2
    // is the covered one, which is refused below.
    if (nth < 1 || nth > std::ssize(buttons)) {
        throw DriveError(fmt::format("{} visible buttons are bound to {} (within reach: {})", buttons.size(), handler,
                                     fmt::join(Buttons(), ", ")));
    }
    const VisibleButton& button = buttons[nth - 1];
    if (!button.reachable) throw DriveError(fmt::format("the button bound to {} is covered or disabled", handler));
    Tap(button.point);
}

void Driver::Tap(Vec2 point) {
    RequireForeground();
    Input().FingerDown(kFinger, point);
    Input().FingerUp(kFinger, point);
    RunUntilInputIsTaken();
}

void Driver::Touch(TouchPhase phase, Vec2 point) {
    RequireForeground();
    if (phase == TouchPhase::Began) Input().FingerDown(kFinger, point);
    if (phase == TouchPhase::Moved) Input().FingerMove(kFinger, point);
    if (phase == TouchPhase::Ended) Input().FingerUp(kFinger, point);
    Frames(1);
}

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
    Touch(TouchPhase::Began, from);
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1 so that the last move lands on the end point: from 0 to 100 in 4 frames it
        // goes to 25, 50, 75 and 100. With the touch and the lift, that takes 6 frames.
        Touch(TouchPhase::Moved, Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    Touch(TouchPhase::Ended, to);
}

void Driver::Perform(Gesture gesture) {
    RequireForeground();
    Input().Perform(gesture);
    RunUntilInputIsTaken();
}

void Driver::Press(Key key) {
    RequireForeground();
    Input().KeyDown(key);
    Input().KeyUp(key);
    RunUntilInputIsTaken();
}

// Runs no frame if the queue is already empty. Running out of the half second is not reported.
void Driver::RunUntilInputIsTaken() {
    // The autopilot may keep the queue from ever being empty.
    RunUntil([] { return Input().IsDrained(); }, 0.5f);
}

void Driver::RequireForeground() const {
    // Without this, input given while no frame can run would stay in the queue, and the command
    // would seem to have worked.
    if (!CanRun()) throw DriveError(hasQuit ? "the game has quit" : "the game is in the background");
}

void Driver::SetAutopilot(bool on) {
    // Switching on again starts a new autopilot that remembers nothing of the street;
    // autopilotSeconds keeps adding up.
    autopilot = on ? std::make_unique<Autopilot>() : nullptr;
}

void Driver::SetBackground(bool background) {
    if (!hasQuit) session.SetBackground(background);
}

void Driver::MoveClock(double seconds) {
    constexpr auto kLongest = static_cast<double>(kMaxTicks);
    Ticks& offset = Shared<WallClock>().offset;
    // Clamped while still a double, because converting one that is out of the integer's range is
    // undefined. The sum is clamped again, so repeated moves can't add up past the limit in either
    // direction.
    const auto step = static_cast<Ticks>(std::clamp(seconds * kTicksPerSecond, -kLongest, kLongest));
    offset = std::clamp(offset + step, -kMaxTicks, kMaxTicks);
}

void Driver::Quit() {
    // The flag is set before the session is told, so the session is asked to quit only once,
    // however often this is called.
    if (!std::exchange(hasQuit, true)) session.Quit();
}

Data Driver::Get(const std::string& name) const {
    const Fields::Field field = FindField(name).second;
    return field.type->write(field.value);
}

void Driver::Set(const std::string& name, const std::string& value) {
    const auto [component, field] = FindField(name);
    // A value that can't be parsed or doesn't suit the field becomes a DriveError, a failed
    // command like the others.
    try {
        field.type->read(field.value, Data::Parse(value, name), &component->Owner());
    } catch (const DataError& error) {
        throw DriveError(error.what());
    }
}

std::vector<std::string> Driver::TakeTrace() {
    std::vector<std::string> events(std::make_move_iterator(trace.begin()), std::make_move_iterator(trace.end()));
    // Leaves the dropped count alone; it is taken separately.
    trace.clear();
    return events;
}

FrameRenderer& Driver::Renderer() {
    // The renderer needs the context to exist first. The header declares them in this order too,
    // so the renderer is destroyed while its context still lives.
    if (!context) context = std::make_unique<OffscreenContext>();
    if (!renderer) {
        renderer = std::make_unique<FrameRenderer>();
        renderer->SetAdaptiveResolution(adaptiveResolution);
        if (warmUpAsTheWindowDoes) renderer->SetForerunners(FrameRenderer::ForerunnersForThisMachine());
        SetSceneReadiness(
            [this](const Object& scene) { return renderer->ReadyNextScene(scene, size, warmUpSecondsPerFrame); });
    }
    return *renderer;
}

const Image& Driver::Picture(FrameStats* stats) {
    Renderer().Capture(size, picture, stats);
    return picture;
}

FrameStats Driver::Shot(const std::filesystem::path& file) {
    FrameStats stats;
    try {
        // Replaces the kept picture as well, so a reference from an earlier Picture call now shows
        // this one.
        Picture(&stats).SavePng(file);
    } catch (const std::runtime_error& error) {
        throw DriveError(error.what());
    }
    return stats;
}

}  // namespace drive
