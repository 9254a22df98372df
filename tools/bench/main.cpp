// Plays fixed, seeded runs and prints what they cost. A "frame" is one game frame and its picture at 540x960 (and again
// at 1080x1920), read back into memory as a stand-in for showing it: into the same memory each time, as a window keeps
// its buffer. The thinking of the autopilot that plays is left out, as no player's game does it. As in the game, the
// street is drawn smaller while pictures take too long: "3D" is the share of the window's size it was drawn at in the
// end. Each measurement is followed by a bare probe, whose median frame is printed beside it, so that a busy machine
// shows as a slow probe. The driver's cache of compiled code starts empty for each part, as on a player's first start.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/probe.h"
#include "drive/scratch_profile.h"
#include "drive/situations.h"
#include "engine/core/log.h"

namespace {

using namespace drive;
using bench::MeasureProbe;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Times the frames that a driver runs, from one call to the next, without its autopilot's thinking.
class FrameClock {
public:
    explicit FrameClock(const Driver& driver) : driver(driver) {}

    double Lap() {
        const double thought = driver.AutopilotSeconds();
        const double milliseconds = MillisecondsSince(start) - (thought - thoughtBefore) * 1000;
        start = Clock::now();
        thoughtBefore = thought;
        return milliseconds;
    }

private:
    const Driver& driver;
    Clock::time_point start = Clock::now();
    double thoughtBefore = driver.AutopilotSeconds();
};

// A line such as "VmHWM" of a process's status.
double Megabytes(const std::string& measure, pid_t process = getpid()) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(measure + ":")) return std::stod(line.substr(measure.size() + 1)) / 1024;
    }
    throw DriveError("the memory of a process can't be read");
}

// A cache of compiled code of its own, empty at first, for the contexts made while it lives: each part starts as a
// player's first start does, and the forerunners' code reaches the window's context as it would in the game.
class FirstStartCache {
public:
    FirstStartCache() : folder(std::filesystem::temp_directory_path() / fmt::format("bench-shaders-{}", getpid())) {
        std::filesystem::create_directories(folder);
        setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
    }
    ~FirstStartCache() {
        unsetenv("MESA_SHADER_CACHE_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    FirstStartCache(const FirstStartCache&) = delete;
    FirstStartCache& operator=(const FirstStartCache&) = delete;

private:
    std::filesystem::path folder;
};

struct Start {
    double firstPicture;
    double menu;
    double longestWait;  // between two pictures
};

// As the window does it, from nothing to the menu: the first picture, in the loader's colour until the driver is
// ready for the loader's widgets, then a frame and a picture at a time, while the loader readies the driver for the
// play scene a slice a frame. Times count from `since`.
Start StartAsTheWindowDoes(Driver& driver, Clock::time_point since) {
    driver.Frames(1);
    Start start{MillisecondsSince(since), 0, 0};
    for (Clock::time_point before = Clock::now(); !driver.Renderer().WarmUpWidgets(app::kWarmUpSecondsPerFrame);) {
        std::this_thread::sleep_until(before + std::chrono::duration<double>(engine::kFrameSeconds));
        start.longestWait = std::max(start.longestWait, MillisecondsSince(std::exchange(before, Clock::now())));
    }
    driver.Picture();
    while (!driver.Shows("Ini")) {
        const Clock::time_point before = Clock::now();
        driver.Frames(1);
        driver.Picture();
        start.longestWait = std::max(start.longestWait, MillisecondsSince(before));
    }
    start.menu = MillisecondsSince(since);
    return start;
}

Driver::Options ColdStart(const ScratchProfile& profile) {
    Driver::Options options = profile.Options(1);
    options.recordSound = true;
    options.warmUpAsTheWindowDoes = true;
    return options;
}

// It must come first, while nothing is loaded yet.
void MeasureStart() {
    const ScratchProfile profile;
    const Clock::time_point since = Clock::now();
    const Start start = StartAsTheWindowDoes(*std::make_unique<Driver>(ColdStart(profile)), since);
    fmt::print(
        "start: first picture {:.0f} ms, menu {:.0f} ms, longest wait between pictures {:.0f} ms; probe {:.1f} ms\n\n",
        start.firstPicture, start.menu, start.longestWait, MeasureProbe());
}

void MeasureFrames(glm::ivec2 size, const std::string& name, int seconds, const std::function<void(Driver&)>& arrange) {
    const ScratchProfile profile;
    Driver::Options options = profile.Options(1);
    options.recordSound = true;
    options.size = size;
    options.adaptiveResolution = true;
    std::vector<double> times;
    engine::FrameStats busiest;
    double sceneScale = 1;
    {
        Driver driver(options);
        ReachMenu(driver);
        driver.Renderer().WarmUp();
        driver.Picture();
        arrange(driver);

        FrameClock clock(driver);
        const auto drawAndTime = [&] {
            engine::FrameStats stats;
            driver.Picture(&stats);
            // The sound is mixed as the speakers would take it, and not kept, which would cost a copy now and then.
            driver.ForgetRecording();
            times.push_back(clock.Lap());
            busiest = {std::max(busiest.triangles, stats.triangles), std::max(busiest.draws, stats.draws)};
            return false;
        };
        DriveUntil(driver, drawAndTime, static_cast<float>(seconds));
        sceneScale = driver.Renderer().SceneScale();
    }
    std::ranges::sort(times);
    fmt::print("{:<14}{:>8.1f}{:>8.1f}{:>8.1f}{:>11}{:>7}{:>6.1f}{:>8.1f}\n", name, times[times.size() / 2],
               times[times.size() * 99 / 100], times.back(), busiest.triangles, busiest.draws, sceneScale,
               MeasureProbe());
}

void MeasureScenes(glm::ivec2 size) {
    fmt::print("{:<14}{:>8}{:>8}{:>8}{:>11}{:>7}{:>6}{:>8}\n", fmt::format("{}x{}, ms", size.x, size.y), "median",
               "99th", "worst", "triangles", "draws", "3D", "probe");
    // The first measurement tells how many themes there are.
    for (int theme = 0, themes = 1; theme < themes; ++theme) {
        MeasureFrames(size, fmt::format("theme {}", theme), 30, [theme, &themes](Driver& driver) {
            themes = driver.ThemeCount();
            StartRun(driver);
            // Late in a run the patterns are at their busiest.
            driver.Set("GameController.raceTime", "150");
            driver.Set("PatternSystem.themeTime", "150");
            driver.Set("PatternSystem.difficulty", "3");
            KeepDriving(driver, 15);
            DriveIntoTheme(driver, theme);
        });
    }
    MeasureFrames(size, "night rain", 20, [](Driver& driver) {
        StartRun(driver);
        DriveIntoNight(driver, true);
    });
    MeasureFrames(size, "boss fight", 20, [](Driver& driver) {
        StartRun(driver);
        DriveIntoBossFight(driver);
    });
    MeasureFrames(size, "menu", 10, [](Driver&) {});
    MeasureFrames(size, "garage", 10, [](Driver& driver) { ClickWhenReachable(driver, "OnClickOpenPlayer"); });
    MeasureFrames(size, "pause", 10, [](Driver& driver) {
        StartRun(driver);
        KeepDriving(driver, 20);
        ClickWhenReachable(driver, "OnClickGPPause");
    });
    MeasureFrames(size, "blurred dialog", 10, [](Driver& driver) { driver.Press(engine::Key::Back); });
}

void MeasureScenesAtBothSizes() {
    MeasureScenes({540, 960});
    fmt::print("\n");
    MeasureScenes({1080, 1920});
}

// What the game shows in a frame, to tell where a slow one was.
std::string MomentOf(const Driver& driver) {
    std::string moment = fmt::format("{}", fmt::join(driver.Panels(), "+"));
    if (driver.Shows("Play")) moment += fmt::format(" theme {}", driver.Theme());
    if (driver.Shows("Play") && driver.IsBossOn()) moment += " boss";
    return moment;
}

// Each screen, effect, theme and weather for the first time, from a cold start: none may cost much more than any later
// sight of it.
struct Frame {
    double milliseconds;
    std::string moment;
};

std::vector<Frame> TourFirstSights() {
    std::vector<Frame> frames;
    const ScratchProfile profile;
    Driver driver(ColdStart(profile));
    StartAsTheWindowDoes(driver, Clock::now());
    FrameClock clock(driver);
    driver.WatchFrames([&] {
        driver.Picture();
        driver.ForgetRecording();
        frames.push_back({clock.Lap(), MomentOf(driver)});
    });

    driver.Seconds(2);
    const auto visit = [&driver](std::initializer_list<const char*> handlers) {
        for (const char* handler : handlers) {
            ClickWhenReachable(driver, handler);
            driver.Seconds(1.5f);
        }
        ReachMenu(driver);
    };
    visit({"OnClickOpenPlayer", "OnClickOpenPlayerSkin", "OnClickOpenPlayerUpgrades", "OnClickOpenPlayerCar"});
    visit({"OnClickOpenShop", "OnClickOpenShopBox", "OnClickMMOpenBoxInfo"});
    visit({"OnClickOpenMission", "OnClickOpenMissionDaily", "OnClickOpenMissionCollect"});
    visit({"OnClickOpenOptions", "OnClickOMLeaderboard"});
    ClickWhenReachable(driver, "OnClickMMFreeBox");
    driver.Until("Reward");
    driver.Seconds(1);
    driver.Tap(engine::Vec2(engine::App().screen) * 0.5f);
    driver.Seconds(3);
    ReachMenu(driver);
    driver.Press(engine::Key::Back);
    driver.Seconds(1.5f);
    ReachMenu(driver);

    StartRun(driver);
    KeepDriving(driver, 10);
    ClickWhenReachable(driver, "OnClickGPPause");
    driver.Seconds(1.5f);
    ClickWhenReachable(driver, "OnClickGPResume");
    KeepDriving(driver, 5);
    driver.Set("GameController.raceTapTurbo", "1");
    driver.Perform(engine::Gesture::DoubleTap);
    KeepDriving(driver, 4);
    DriveIntoBossFight(driver);
    KeepDriving(driver, 15);
    DriveIntoNight(driver, true);
    DriveIntoNight(driver, false);
    for (int theme = 1; theme < driver.ThemeCount(); ++theme) DriveIntoTheme(driver, theme);
    driver.SetAutopilot(false);
    driver.Until("SaveMe", 120);
    driver.Seconds(1);
    driver.Set("GameAttribute.bill", "100");
    ClickWhenReachable(driver, "OnClickGPSaveMe");
    driver.Seconds(3);
    driver.Until("SaveMe", 120);
    while (!driver.RunUntil([&driver] { return driver.Shows("Score"); }, 1))
        driver.Tap(engine::Vec2(engine::App().screen) * 0.5f);
    driver.Seconds(3);
    ReachMenu(driver);
    driver.WatchFrames({});
    return frames;
}

void MeasureFirstSights() {
    std::vector<Frame> frames = TourFirstSights();
    std::vector<double> times;
    for (const Frame& frame : frames) times.push_back(frame.milliseconds);
    std::ranges::sort(times);
    const double median = times[times.size() / 2];
    fmt::print("\nfirst sights: {} frames, median {:.1f} ms, worst {:.1f} ms, {:.2f} x the median; probe {:.1f} ms\n",
               frames.size(), median, times.back(), times.back() / median, MeasureProbe());
    std::ranges::stable_sort(frames, std::greater(), &Frame::milliseconds);
    for (std::size_t i = 0; i < std::min<std::size_t>(frames.size(), 8); ++i) {
        fmt::print("  {:>7.1f} ms  {}\n", frames[i].milliseconds, frames[i].moment);
    }
}

// The game's own frames, and with the autopilot's thinking, which grows as the car gets faster and has more to jump.
void DriveAnHour();

void MeasureAnHour() {
    DriveAnHour();
    fmt::print("probe {:.1f} ms\n", MeasureProbe());
}

void DriveAnHour() {
    const ScratchProfile profile;
    Driver driver(profile.Options(1));
    ReachMenu(driver);
    driver.Renderer().WarmUp();
    StartRun(driver);
    fmt::print("\n{:<14}{:>16}{:>16}{:>12}\n", "not drawn", "x real time", "with autopilot", "memory, MB");
    for (int minute = 1; minute <= 60; ++minute) {
        const Clock::time_point start = Clock::now();
        const double thoughtBefore = driver.AutopilotSeconds();
        KeepDriving(driver, 60);
        const double milliseconds = MillisecondsSince(start);
        const double thought = (driver.AutopilotSeconds() - thoughtBefore) * 1000;
        driver.Picture();
        driver.TakeTrace();
        if (minute == 1 || minute == 5 || minute % 15 == 0) {
            fmt::print("minute {:<7}{:>16.0f}{:>16.0f}{:>12.1f}\n", minute, 60'000 / (milliseconds - thought),
                       60'000 / milliseconds, Megabytes("VmRSS"));
        }
    }
}

// The player's own program, on a first start, in a window of each size: it drives into the tutorial by itself.
double PeakOfTheRealProgram(const std::string& size) {
    const ScratchProfile profile(false);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("breakaway");
    std::string option = "--profile=" + profile.Folder().string();
    std::string sizeOption = "--size=" + size;
    const std::array<char*, 4> arguments{program.data(), option.data(), sizeOption.data(), nullptr};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    pid_t game = 0;
    if (posix_spawn(&game, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        throw DriveError(program + " can't be started");
    }
    std::this_thread::sleep_for(std::chrono::seconds(15));
    const double peak = Megabytes("VmHWM", game);
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    return peak;
}

void MeasureTheRealProgram() {
    fmt::print("\n");
    for (const char* size : {"540x960", "1080x1920"}) {
        fmt::print("peak memory of breakaway at {}: {:.0f} MB\n", size, PeakOfTheRealProgram(size));
    }
    fmt::print("probe {:.1f} ms\n", MeasureProbe());
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> wanted(argv + 1, argv + argc);
    const std::pair<std::string, void (*)()> parts[] = {{"start", MeasureStart},
                                                        {"scenes", MeasureScenesAtBothSizes},
                                                        {"sights", MeasureFirstSights},
                                                        {"hour", MeasureAnHour},
                                                        {"memory", MeasureTheRealProgram}};
    for (const std::string& name : wanted) {
        if (std::ranges::count(parts, name, &std::pair<std::string, void (*)()>::first) > 0) continue;
        throw DriveError("usage: breakaway-bench [start] [scenes] [sights] [hour] [memory]");
    }
    for (const auto& [name, measure] : parts) {
        if (wanted.empty() || std::ranges::count(wanted, name) > 0) {
            const FirstStartCache cache;
            measure();
        }
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::LogError("{}", error.what());
    return EXIT_FAILURE;
}
