/*
 * Copies what drawing and culling need out of a camera and the current environment, so that a view
 * stays as it was while these change. Sees works in camera space and tests a bent box against the
 * view at its farthest depth.
 */
#include "engine/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"

namespace engine {

View::View(const Camera& camera)
    : worldToView(camera.ViewMatrix()),
      projection(camera.ProjectionMatrix()),
      bends(camera.Bends()),
      nearClip(camera.nearClip),
      farClip(camera.farClip),
      halfExtent(camera.HalfExtentAt(0)),
      spread(camera.HalfExtentAt(1) - halfExtent) {
    const Environment& environment = Environment::Current();
    fogColor = environment.ShownFogColor();
    // Without the bend, curvature stays zero and fog keeps its distant defaults.
    if (!bends) return;
    curvature = environment.bend.Curvature();
    light = environment.Light();
    fogStart = environment.fogStart;
    fogEnd = environment.fogEnd;
}

View View::OfScreen() {
    return OfScreen(App().screen);
}

View View::OfScreen(glm::ivec2 screen) {
    View view;
    view.projection =
        glm::orthoLH_NO(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1000.0f, 1000.0f);
    return view;
}

bool View::Sees(const Bounds& box, bool fogged) const {
    const float nearest = std::max(box.min.z, nearClip);
    const float farthest = std::min(box.max.z, fogged ? std::min(farClip, fogEnd) : farClip);
    if (nearest > farthest) return false;

    // The bend moves a point by the square of its depth: a curvature of 0.001 shifts it by 10 at
    // depth 100.
    const Vec2 nearShift = curvature * (nearest * nearest);
    const Vec2 farShift = curvature * (farthest * farthest);
    const Vec2 low = Vec2(box.min) + glm::min(nearShift, farShift);
    const Vec2 high = Vec2(box.max) + glm::max(nearShift, farShift);
    // Taken where the view is widest, so the test errs towards seeing.
    const Vec2 half = halfExtent + spread * farthest;
    return low.x <= half.x && high.x >= -half.x && low.y <= half.y && high.y >= -half.y;
}

}  // namespace engine
