#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/frame_pacer.h"
#include "app/session.h"
#include "app/window.h"
#include "engine/audio/sound_output.h"
#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/core/shared.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/storage/settings.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kBackgroundWaitMilliseconds = 250;

struct Options {
    std::filesystem::path profile;
    std::optional<glm::ivec2> size;
    bool fullscreen = false;
    bool verbose = false;
};

engine::FrameRenderer::Antialiasing WantedAntialiasing() {
    using enum engine::FrameRenderer::Antialiasing;
    const engine::Data& setting = engine::Setting("graphics.antialiasing");
    if (setting.Text() == "auto") return Auto;
    return setting.Bool() ? On : Off;
}

class Player {
public:
    // The game is wired together on another thread while this one opens the window, which touch nothing in common;
    // the speakers, which are slow to open, on a third. Once the window's size is chosen, the second thread also runs
    // the first frame and does what needs no OpenGL of drawing it, while this one loads the driver and readies it.
    explicit Player(const Options& options)
        : speakers(std::async(std::launch::async, &engine::SoundOutput::OpenSpeakers)),
          starting(std::async(std::launch::async, [this, &options] { return StartSession(options); })),
          window(OpenWindow(options.fullscreen, options.size)),
          session(starting.get()) {
        engine::SetSceneReadiness([this](const engine::Object& scene) { return ReadyNextScene(scene); });
        renderer.SetForerunners(engine::FrameRenderer::ForerunnersForThisMachine());
    }

    // The first frame has run already; the icon can wait for the first picture.
    void Run() {
        renderer.SetAdaptiveResolution(true);
        // The window stays live in the loader's colour while the forerunners ready the driver for the loader's widgets,
        // and the loader's frames meanwhile begin on the scene it waits for.
        lastTurn = Clock::now();
        while (!renderer.WarmUpWidgets(kWarmUpSecondsPerFrame) && !window->WasClosed()) {
            window->TakeEvents(0);
            const Clock::time_point now = Clock::now();
            const int frames = pacer.FramesDue(Seconds(now - std::exchange(lastTurn, now)).count());
            for (int i = 0; i < frames; ++i) session->RunFrame();
            engine::FrameRenderer::Fill(loaderColor);
            window->Present();
            warmedSincePicture = false;
            std::this_thread::sleep_until(now + Seconds(pacer.SecondsToNextFrame()) - kEarlyWaking);
        }
        Draw();
        window->SetIcon(engine::Image::Read("sprites/app_icon.svg", 0.5f));
        lastTurn = Clock::now();
        while (!window->WasClosed() && !engine::App().quitRequested) {
            window->TakeEvents(session->IsInBackground() ? kBackgroundWaitMilliseconds : 0);
            if (window->IsInFront() == session->IsInBackground()) {
                session->SetBackground(!window->IsInFront());
                lastTurn = Clock::now();
            }
            if (!session->IsInBackground()) {
                Advance();
            } else if (window->TakeRedrawRequest()) {
                Draw();
            }
        }
        session->Quit();
    }

private:
    std::unique_ptr<Session> StartSession(const Options& options) {
        std::unique_ptr<Session> session;
        try {
            session =
                std::make_unique<Session>(engine::World::Options{.dataFolders = {DefaultDataFolder()},
                                                                 .folders = ProfileFolders(options.profile),
                                                                 .host = &desktop,
                                                                 .seed = std::nullopt,
                                                                 .now = std::nullopt},
                                          nullptr, [](const std::string& event) { engine::LogInfo("{}", event); });
        } catch (...) {
            firstColor.set_exception(std::current_exception());
            throw;
        }
        firstColor.set_value(ColorOfFirstCamera());
        session->SetSoundOutput(speakers.get());
        const glm::ivec2 pixels = windowPixels.get_future().get();
        session->RunFrame();
        engine::FrameRenderer::Prepare(pixels);
        return session;
    }

    // Tells the other thread the size of the window as soon as it is chosen, or that there is none. Should the window
    // come out at another size, the first picture is prepared again.
    std::unique_ptr<Window> OpenWindow(bool fullscreen, std::optional<glm::ivec2> size) {
        bool told = false;
        try {
            auto opened = std::make_unique<Window>(fullscreen, size, [this, &told](glm::ivec2 pixels) {
                windowPixels.set_value(pixels);
                told = true;
            });
            // The loader's colour shows at once, while the driver readies what the loader's picture needs.
            loaderColor = firstColor.get_future().get();
            engine::FrameRenderer::Fill(loaderColor);
            opened->Present();
            engine::FrameRenderer::PrepareWindowCopy();
            return opened;
        } catch (...) {
            if (!told) windowPixels.set_exception(std::current_exception());
            throw;
        }
    }

    // What the first scene shows behind all.
    static engine::Color ColorOfFirstCamera() {
        for (const engine::Camera* camera : engine::Camera::All()) {
            if (camera->clear == engine::Camera::Clear::Color) return camera->background;
        }
        return {0, 0, 0, 1};
    }

    void Advance() {
        const Clock::time_point now = Clock::now();
        const int frames = pacer.FramesDue(Seconds(now - std::exchange(lastTurn, now)).count());
        for (int i = 0; i < frames; ++i) session->RunFrame();
        if (frames > 0 && IsPictureWanted(now)) Draw();
        std::this_thread::sleep_until(now + Seconds(pacer.SecondsToNextFrame()) - kEarlyWaking);
    }

    bool IsPictureWanted(Clock::time_point now) const {
        const int rate = engine::App().targetFrameRate;
        return rate <= 0 || rate >= 60 || Seconds(now - lastPicture).count() > 1.0 / rate - engine::kFrameSeconds;
    }

    // The first scene, the loader, shows at once. The scene after it waits, once built, until its widgets are
    // rasterised and the driver is ready for all that it may draw, and the loader's frames meanwhile do that a slice
    // at a time, one a picture; what little a scene turns out to need beyond that is done before its first picture.
    void Draw() {
        if (!warmedScene.empty() && warmedScene != engine::CurrentSceneName()) WarmUpForScene();
        if (warmedScene.empty()) warmedScene = engine::CurrentSceneName();
        renderer.Draw(window->Pixels());
        window->Present();
        warmedSincePicture = false;
        const Clock::time_point now = Clock::now();
        engine::Shared<engine::GameClock>().pictureSeconds =
            static_cast<float>(Seconds(now - std::exchange(lastPicture, now)).count());
    }

    void WarmUpForScene() {
        warmedScene = engine::CurrentSceneName();
        renderer.WarmUp();
        engine::ReturnFreedMemory();
    }

    // Several frames may run for one picture when the game is behind, and only the first of them works.
    float ReadyNextScene(const engine::Object& scene) {
        if (!std::exchange(warmedSincePicture, true)) {
            readiness = renderer.ReadyNextScene(scene, window->Pixels(), kWarmUpSecondsPerFrame);
        }
        return readiness;
    }

    // A sleep tends to last this much longer than asked.
    static constexpr std::chrono::microseconds kEarlyWaking{80};

    Desktop desktop;
    std::future<std::unique_ptr<engine::SoundOutput>> speakers;
    std::promise<glm::ivec2> windowPixels;
    std::promise<engine::Color> firstColor;
    engine::Color loaderColor;
    std::future<std::unique_ptr<Session>> starting;
    std::unique_ptr<Window> window;
    std::unique_ptr<Session> session;
    engine::FrameRenderer renderer{WantedAntialiasing()};
    FramePacer pacer;
    std::string warmedScene;
    bool warmedSincePicture = false;
    float readiness = 0;
    Clock::time_point lastTurn;
    Clock::time_point lastPicture = Clock::now();
};

}  // namespace
}  // namespace app

int main(int argc, char** argv) try {
    app::Options options;
    CLI::App commandLine("Breakaway Dash: rob the bank, dodge the police, keep driving.", "breakaway");
    commandLine.set_version_flag("--version", "Breakaway Dash " BREAKAWAY_VERSION);
    commandLine.add_option("--profile", options.profile, "Keep the saved game, settings and cache in this folder")
        ->type_name("DIR");
    commandLine.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    commandLine
        .add_option_function<std::string>(
            "--size",
            [&options](const std::string& text) {
                glm::ivec2 size;
                char extra = 0;
                if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) != 2 ||
                    std::min(size.x, size.y) < 16) {
                    throw CLI::ValidationError("--size", "expected a size such as 1080x1920, found '" + text + "'");
                }
                options.size = size;
            },
            "Open the window at this size in pixels, such as 1080x1920")
        ->type_name("SIZE");
    commandLine.add_flag("--verbose", options.verbose, "Log what the game does");
    commandLine.footer(
        "Steer with Left and Right or by dragging, jump with Up, fire nitro with Space or a double click.");
    CLI11_PARSE(commandLine, argc, argv);

    if (options.verbose) engine::SetLogThreshold(engine::LogLevel::Info);
    app::Player(options).Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::LogError("{}", error.what());
    return EXIT_FAILURE;
}
