#pragma once

#include "game/prelude.h"

namespace game {

// Keeps the bottom of the screen free for a banner, by moving the cameras' viewports up.
struct BannerRoom {
    // Of the cameras that keep the whole screen.
    static constexpr const char* BLACK_CAMERA_TAG = "BlackCamera";
    // Pixels.
    static constexpr float bannerHeightPhone = 150;
    static constexpr float bannerHeightTablet = 90;

    Rect lastBannerRect{0, 0, 0, bannerHeightPhone};
    bool haveToChangeCameras = false;

    static bool isTablet();
    // A height of 0 gives the room back. One of -1 or less moves nothing, and remembers this device's usual height.
    void ChangeCamerasRect(Rect rect);
};

}  // namespace game
