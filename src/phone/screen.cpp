#include "phone/screen.h"

#include <ranges>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace phone {

using namespace engine;

// The camera and the widget root that all of the phone's screens share.
class Display final : public Component, public Singleton<Display> {
public:
    Ref<Camera> camera;
    Ref<Object> screens;

    void Describe(Fields& fields) override {
        FIELD(camera);
        FIELD(screens);
    }

private:
    void OnCreate() override {
        Register(this);
        Owner().KeepAcrossScenes();
    }

    // After the game's frame, so that the game doesn't take the key that closes a screen for its own.
    void AfterFrame() override {
        const std::vector<Screen*> open = screens->GetAllInChildren<Screen>();
        camera->SetEnabled(!open.empty());
        if (!WasKeyPressed(Key::Back)) return;
        const auto topmost = std::ranges::find_if(open | std::views::reverse, &Screen::modal);
        if (topmost != open.rend()) (*topmost)->OnBack();
    }
};

REGISTER_COMPONENT(Display);

Object& Screen::OpenTemplate(const std::string& name) {
    if (!Display::Instance()) Instantiate(*Template::Load("phone/display"));
    Display& display = *Display::Instance();
    display.camera->SetEnabled(true);
    Object& screen = Instantiate(*Template::Load("phone/" + name), display.screens);
    screen.SetLayerRecursively(display.screens->Layer());
    return screen;
}

void Screen::OnCreate() {
    if (modal) BeginInterruption();
}

void Screen::Close() {
    if (!Owner().IsActiveSelf()) return;
    Owner().SetActive(false);
    Owner().Destroy();
    if (modal) EndInterruption();
}

void Screen::Describe(Fields& fields) {
    FIELD(modal);
    HANDLER(Close);
}

}  // namespace phone
