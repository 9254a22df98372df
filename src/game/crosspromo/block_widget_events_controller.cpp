/*
 * Compares in each frame whether a finger is over a canvas element with the answer of the frame
 * before, and switches the touches of the event cameras only when the two differ. Cameras that
 * were switched off are remembered until they are switched on again.
 */
#include "game/crosspromo/block_widget_events_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/widgets/pointer.h"

namespace game {

REGISTER_COMPONENT(BlockWidgetEventsController);

void BlockWidgetEventsController::Describe(Fields& fields) {
    STATE(touching);
}

void BlockWidgetEventsController::OnFrame() {
    const bool isTouching = IsTouchingCanvasUI();
    if (isTouching || touching) LogInfo("Touching: {}", isTouching);
    if (std::exchange(touching, isTouching) != isTouching) SetWidgetCamerasEnabled(!isTouching);
}

// Without this, cameras switched off during a touch would stay deaf, since OnFrame no longer runs
// to see the finger lifted.
void BlockWidgetEventsController::OnDisable() {
    if (std::exchange(touching, false)) SetWidgetCamerasEnabled(true);
}

bool BlockWidgetEventsController::IsTouchingCanvasUI() {
    const CanvasEventSystem* events = CanvasEventSystem::Current();
    return events && std::ranges::any_of(Touches(), [events](const Touch& touch) {
               return events->IsPointerOverElement(touch.fingerId);
           });
}

void BlockWidgetEventsController::SetWidgetCamerasEnabled(bool enabled) {
    for (EventCamera* camera : EventCamera::All()) {
        camera->takesTouches = enabled;
        if (!enabled && std::count(disabledCameras.begin(), disabledCameras.end(), camera) == 0) {
            disabledCameras.emplace_back(camera);
        }
    }
    if (!enabled) return;
    // Some may have been hidden meanwhile.
    for (EventCamera* camera : std::exchange(disabledCameras, {})) {
        // The list was emptied by the exchange, so the next touch starts a new one.
        if (camera) camera->takesTouches = true;
    }
}

}  // namespace game
