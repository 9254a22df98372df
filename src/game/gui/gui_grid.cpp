/*
 * Scales a row of children by their distance from the middle of the screen and tracks which one
 * has the focus. OnCreate() collects the children once; OnFrame() does the rest.
 */
#include "game/gui/gui_grid.h"

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/widgets/scroll_view.h"

namespace game {

REGISTER_COMPONENT(GUIGrid);

void GUIGrid::Describe(Fields& fields) {
    FIELD(elements);
    FIELD(minScale);
    FIELD(speedScale);
    FIELD(guiCamera);
    STATE(focusedIndex);
}

void GUIGrid::OnCreate() {
    // On a screen 960 pixels wide this is 320, so elements between x = 160 and x = 800 count as
    // near. If none does, the focus stays where it was.
    thresholdTocenter = ScreenWidth() / 3;
    elements.assign(Owner().Children().begin(), Owner().Children().end());
    uicenter = Get<CenterOnChild>();
}

void GUIGrid::OnFrame() {
    const int middle = ScreenWidth() / 2;
    for (int i = 0; i < std::ssize(elements); ++i) {
        Object& element = *elements[i];
        const float distance = std::abs(static_cast<float>(middle) - guiCamera->WorldToScreen(element.Position()).x);
        const bool isNear = distance < static_cast<float>(thresholdTocenter);
        if (isNear) focusedIndex = i;
        element.SetLocalScale(Lerp(element.LocalScale(), Vec3(isNear ? 1 : minScale), FrameTime() * speedScale));
    }
}

void GUIGrid::FocusOn(int i) {
    uicenter->CenterOn(*elements.at(i));
}

}  // namespace game
