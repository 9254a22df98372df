/*
 * Raises the cameras' viewports by a banner's height, taken as a share of the screen's height, and
 * tells tablets from phones by the screen's diagonal in inches.
 */
#include "game/services/banner_room.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "phone/platform.h"

namespace game {
namespace {

constexpr float kTabletInches = 6.5f;

}  // namespace

bool BannerRoom::isTablet() {
    // At 320 dpi, 1200 by 1920 pixels are 3.75 by 6 inches, about 7.1 across, so a tablet.
    return glm::length(Vec2(App().screen) / phone::ScreenDpi()) >= kTabletInches;
}

void BannerRoom::ChangeCamerasRect(Rect rect) {
    if (rect.height <= -1) {
        lastBannerRect = {0, 0, 0, isTablet() ? bannerHeightTablet : bannerHeightPhone};
        if (isTablet()) LogInfo("<-1");
        return;
    }
    Rect viewport{0, 0, 1, 1};
    // Heights between -1 and 0 act as 0 does. For 150 pixels of 1500, y becomes 0.1.
    if (rect.height > 0) {
        viewport.y = rect.height / static_cast<float>(ScreenHeight());
        LogInfo("New y-axis height of cameras: {}", viewport.y);
    }
    for (Camera* camera : Camera::All()) {
        if (!camera->Owner().HasTag(BLACK_CAMERA_TAG)) camera->viewport = viewport;
    }
}

}  // namespace game
