/*
 * Centres the cameras' viewports in a 16:9 band, with equal bars above and below.
 */
#include "game/services/iphone_x_ui_fit.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace game::iPhoneXUIFit {

float VCropSize() {
    const Vec2 screen(App().screen);
    const float heightPerWidth = screen.x > screen.y ? 0.5625f : 1.7777778f;
    // On 1125 by 2436 pixels the band is 2000 high, so the crop is 1 - 2000 / 2436, about 0.18. A
    // screen less tall than the band would give a negative crop, hence the 0.
    return std::max(0.0f, 1 - heightPerWidth * screen.x / screen.y);
}

void Init() {
    FixCameras();
    OnSceneLoaded().Add(OnLevelFinishedLoading);
}

void FixCameras() {
    const float crop = VCropSize();
    ApplyRectToCameras({0, crop / 2, 1, 1 - crop});
}

void UndoFixCameras() {
    ApplyRectToCameras({0, 0, 1, 1});
}

void ApplyRectToCameras(Rect rect) {
    for (Camera* camera : Camera::All()) {
        if (camera->Owner().Name() != "BlackCamera") camera->viewport = rect;
    }
}

void OnLevelFinishedLoading(const std::string& /*scene*/) {
    FixCameras();
}

}  // namespace game::iPhoneXUIFit
