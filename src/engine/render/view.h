#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;

// What one camera sees at one moment, with the bend, fog and light that apply to it.
struct View {
    // Where fog is thicker than this, solids dissolve into the sky behind them, so that nothing is seen to pop in.
    static constexpr float kDissolveFrom = 0.75f;

    explicit View(const Camera& camera);
    // Looks straight at the phone's screen, one unit to a pixel.
    static View OfScreen();
    // Of a phone screen of that size.
    static View OfScreen(glm::ivec2 screen);

    // Whether any of a box in the camera's own space may show once it is bent. What fog hides does not.
    bool Sees(const Bounds& box, bool fogged) const;
    // The direction in which a point of the camera's space is looked at, not of unit length.
    Vec3 LineOfSight(Vec3 point) const { return spread.y > 0 ? point : kForward; }

    Mat4 worldToView{1};
    Mat4 projection{1};
    bool bends = false;
    Vec2 curvature{0};
    Color light;
    Color fogColor;
    float fogStart = 1e6f;
    float fogEnd = 2e6f;

private:
    View() = default;

    float nearClip = 0;
    float farClip = 0;
    Vec2 halfExtent{0};  // at the camera
    Vec2 spread{0};      // its growth per metre of depth
};

}  // namespace engine
