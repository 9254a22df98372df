#pragma once

#include <vector>

#include "game/prelude.h"

namespace engine {
class Camera;
class CenterOnChild;
}  // namespace engine

namespace game {

// A row of choices: the children near the middle of the screen grow to full size, and the last of them has the focus.
class GUIGrid : public Component {
public:
    std::vector<Ref<Object>> elements;
    float minScale = 0;
    float speedScale = 0;
    Ref<Camera> guiCamera;

    int GetFocusedElement() const { return focusedIndex; }
    void FocusOn(int i);
    // The row has no limits to enforce: the scroll view settles it.
    void OffLimits() {}

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    int thresholdTocenter = 0;  // pixels
    int focusedIndex = 0;
    Ref<CenterOnChild> uicenter;
};

}  // namespace game
