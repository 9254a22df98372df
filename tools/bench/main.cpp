// Plays fixed, seeded runs and prints what they cost. A "frame" is one game frame and its picture at 540x960 (and again
// at 1080x1920), read back into memory as a stand-in for showing it. As in the game, the street is drawn smaller while
// pictures take too long: "3D" is the share of the window's size it was drawn at in the end.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drive/scratch_profile.h"
#include "drive/situations.h"
#include "engine/core/log.h"

namespace {

using namespace drive;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A line such as "VmHWM" of a process's status.
double Megabytes(const std::string& measure, pid_t process = getpid()) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(measure + ":")) return std::stod(line.substr(measure.size() + 1)) / 1024;
    }
    throw DriveError("the memory of a process can't be read");
}

// In the order of the window's loop: the first picture, then its scene's warm-up; every later scene is warmed up before
// its first picture. It must come first, while nothing is loaded yet.
void MeasureStart() {
    const ScratchProfile profile;
    const Clock::time_point start = Clock::now();
    Driver::Options options = profile.Options(1);
    options.recordSound = true;
    Driver driver(options);
    driver.Frames(1);
    driver.Picture();
    const double firstPicture = MillisecondsSince(start);
    std::string warmedScene = engine::CurrentSceneName();
    driver.Renderer().WarmUp();
    while (!driver.Shows("Ini")) {
        driver.Frames(1);
        if (warmedScene != engine::CurrentSceneName()) {
            warmedScene = engine::CurrentSceneName();
            driver.Renderer().WarmUp();
        }
        driver.Picture();
    }
    fmt::print("start: first picture {:.0f} ms, menu {:.0f} ms\n\n", firstPicture, MillisecondsSince(start));
}

void MeasureFrames(glm::ivec2 size, const std::string& name, int seconds, const std::function<void(Driver&)>& arrange) {
    const ScratchProfile profile;
    Driver::Options options = profile.Options(1);
    options.recordSound = true;
    options.size = size;
    options.adaptiveResolution = true;
    Driver driver(options);
    ReachMenu(driver);
    driver.Renderer().WarmUp();
    driver.Picture();
    arrange(driver);

    std::vector<double> times;
    engine::FrameStats busiest;
    Clock::time_point start = Clock::now();
    const auto drawAndTime = [&] {
        engine::FrameStats stats;
        driver.Picture(&stats);
        // The sound is mixed as the speakers would take it, and not kept, which would cost a copy now and then.
        driver.ForgetRecording();
        times.push_back(MillisecondsSince(start));
        busiest = {std::max(busiest.triangles, stats.triangles), std::max(busiest.draws, stats.draws)};
        start = Clock::now();
        return false;
    };
    DriveUntil(driver, drawAndTime, static_cast<float>(seconds));

    std::ranges::sort(times);
    fmt::print("{:<14}{:>8.1f}{:>8.1f}{:>8.1f}{:>11}{:>7}{:>6.1f}\n", name, times[times.size() / 2],
               times[times.size() * 99 / 100], times.back(), busiest.triangles, busiest.draws,
               driver.Renderer().SceneScale());
}

void MeasureScenes(glm::ivec2 size) {
    fmt::print("{:<14}{:>8}{:>8}{:>8}{:>11}{:>7}{:>6}\n", fmt::format("{}x{}, ms", size.x, size.y), "median", "99th",
               "worst", "triangles", "draws", "3D");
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

// The game's own frames, and with the autopilot's thinking, which grows as the car gets faster and has more to jump.
void MeasureAnHour() {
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

// The player's own program, on a first start: it drives into the tutorial by itself.
void MeasureTheRealProgram() {
    const ScratchProfile profile(false);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("breakaway");
    std::string option = "--profile=" + profile.Folder().string();
    const std::array<char*, 3> arguments{program.data(), option.data(), nullptr};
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
    fmt::print("\npeak memory of breakaway: {:.0f} MB\n", peak);
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> wanted(argv + 1, argv + argc);
    const std::pair<std::string, void (*)()> parts[] = {{"start", MeasureStart},
                                                        {"scenes", MeasureScenesAtBothSizes},
                                                        {"hour", MeasureAnHour},
                                                        {"memory", MeasureTheRealProgram}};
    for (const std::string& name : wanted) {
        if (std::ranges::count(parts, name, &std::pair<std::string, void (*)()>::first) > 0) continue;
        throw DriveError("usage: breakaway-bench [start] [scenes] [hour] [memory]");
    }
    for (const auto& [name, measure] : parts) {
        if (wanted.empty() || std::ranges::count(wanted, name) > 0) measure();
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::LogError("{}", error.what());
    return EXIT_FAILURE;
}
