/*
 * Shows a wait panel with a clock that runs down and fills up again, and blurs the GUI meanwhile.
 * OnStart() fetches the blur components, so it has to run before the panel is opened or closed.
 */
#include "game/gui/gui_wait.h"

#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/widgets/sprite.h"

namespace game {

REGISTER_COMPONENT(GUIWait);

void GUIWait::Describe(Fields& fields) {
    FIELD(cameraGUI);
    FIELD(cameraGUI3D);
    FIELD(panelWait);
    FIELD(clock);
}

void GUIWait::OnStart() {
    blurWidgets = cameraGUI->Get<Blur>();
    blurWidgets3D = cameraGUI3D->Get<Blur>();
}

void GUIWait::OpenPanelWait() {
    Enable();
    blurWidgets->SetEnabled(true);
    clockT = clockDuration;
    clock->fillAmount = 1;
    clock->invert = false;
}

void GUIWait::ClosePanelWait() {
    Disable();
    blurWidgets->SetEnabled(false);
    blurWidgets3D->SetEnabled(false);
}

void GUIWait::OnFrame() {
    if (!IsPanelWait()) {
        Disable();
        return;
    }
    clock->fillAmount = clockT / clockDuration;
    clockT += clock->invert ? clockDelta : -clockDelta;
    // Turning one step inside the range keeps the fill between 0 and 1. From 3 down to 0 at 0.025
    // a frame takes about 120 frames.
    if (clockT < 0) {
        clockT = clockDelta;
        clock->invert = true;
    } else if (clockT > clockDuration) {
        clockT = clockDuration - clockDelta;
        clock->invert = false;
    }
}

}  // namespace game
