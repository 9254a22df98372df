#pragma once

#include "game/prelude.h"

namespace engine {
class EventCamera;
}

namespace game {

// Keeps touches on the canvas UI from also reaching the widgets behind it. A widget still sees the first frame of such
// a press, but never its click. The widgets hear again when it goes away, even under a finger.
class BlockWidgetEventsController final : public Component {
public:
    bool touching = false;
    std::vector<Ref<EventCamera>> disabledCameras;

    static bool IsTouchingCanvasUI();
    void SetWidgetCamerasEnabled(bool enabled);

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace game
