#pragma once

#include <stdexcept>

#include "engine/core/pending_work.h"
#include "engine/input/input_queue.h"
#include "engine/scene/component.h"
#include "engine/widgets/inspection.h"
#include "support/sandbox.h"

namespace test {

// The phone without the game: an empty world whose frames wait for other threads, on a desktop that takes notes.
class PhoneSandbox : public Sandbox {
public:
    struct Desktop final : engine::Host {
        bool OpenAddress(const std::string& address) override {
            opened.push_back(address);
            return hasBrowser;
        }
        void SetClipboard(const std::string& text) override { clipboard = text; }
        std::vector<std::string> PreferredLanguages() override { return {}; }

        bool hasBrowser = true;
        std::vector<std::string> opened;
        std::string clipboard;
    };

    // Takes the player's settings.yaml.
    explicit PhoneSandbox(const std::string& settings = "{}") {
        engine::App().host = &desktop;
        engine::App().folders = engine::Folders::Under(profile.Path());
        profile.Write("settings.yaml", settings);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.RunFrame();
            engine::PendingWork::WaitForAll(std::chrono::minutes(1));
        }
    }

    // A real touch on the button bound to that handler, and the frames that its consequences take.
    void Click(const std::string& handler) {
        for (const engine::VisibleButton& button : engine::VisibleButtons()) {
            if (button.handler != handler || !button.reachable) continue;
            engine::Shared<engine::InputQueue>().FingerDown(0, button.point);
            engine::Shared<engine::InputQueue>().FingerUp(0, button.point);
            return Frames(4);
        }
        throw std::runtime_error("no button for " + handler + " is within reach");
    }

    void PressBack() {
        engine::Shared<engine::InputQueue>().KeyDown(engine::Key::Back);
        engine::Shared<engine::InputQueue>().KeyUp(engine::Key::Back);
        Frames(4);
    }

    Desktop desktop;
    TemporaryFolder profile;
};

inline constexpr const char* kAllAdverts = "ads: {interstitial: true, banner: true}";

// Reports each change of focus, for as long as the scene lives.
class FocusWatcher final : public engine::Component, public engine::LifecycleListener {
public:
    static void Start(std::function<void(const std::string&)> report) {
        engine::Object::Create("FocusWatcher").Add<FocusWatcher>().report = std::move(report);
    }
    void OnApplicationFocus(bool focused) override { report(focused ? "focus gained" : "focus lost"); }

private:
    std::function<void(const std::string&)> report;
};

}  // namespace test
