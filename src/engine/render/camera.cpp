/*
 * Converts points between world, viewport and screen, and finds the enabled camera for a tag or a
 * layer. Conversions between world and viewport pass through view space, where z is the distance
 * ahead and HalfExtentAt gives the scale for both projections. PixelRect is worked out from the
 * current screen at each call, so nothing here goes stale when the screen changes. Main and
 * ForLayer walk All, so draw order decides between candidates.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/render/environment.h"
#include "engine/render/roster.h"
#include "engine/scene/fields.h"

namespace engine {

REGISTER_COMPONENT(Camera);
REGISTER_COMPONENT(Blur);

static EnumTable<Camera::Clear> EnumNames(Camera::Clear) {
    return {{"sky", Camera::Clear::Sky}, {"color", Camera::Clear::Color}, {"depth", Camera::Clear::Depth}};
}

void Camera::Describe(Fields& fields) {
    FIELD(orthographic);
    FIELD(fieldOfView);
    FIELD(orthographicSize);
    FIELD(nearClip);
    FIELD(farClip);
    FIELD(layers);
    FIELD(order);
    FIELD(viewport);
    FIELD(clear);
    FIELD(background);
    FIELD(bend);
    fields.AddCheck([this](const Data& where) {
        if (farClip <= nearClip) where.Fail("farClip must lie beyond nearClip");
        if (!orthographic && nearClip <= 0) where.Fail("a perspective camera needs a nearClip above 0");
    });
}

void Camera::OnCreate() {
    Roster<Camera>::Join(this);
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Roster<Camera>::Members()) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    // Stable, so cameras of equal order keep their roster order from call to call.
    std::ranges::stable_sort(cameras, {}, &Camera::order);
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : All()) {
        if (camera->Owner().HasTag("MainCamera")) return camera;
    }
    return nullptr;
}

Camera* Camera::ForLayer(int layer) {
    for (Camera* camera : All()) {
        if (camera->layers.Has(layer)) return camera;
    }
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Vec2 screen(App().screen);
    const Vec2 corner(viewport.x, viewport.y);
    const Vec2 low = glm::clamp(corner, 0.0f, 1.0f) * screen;
    // Both corners are clipped, not the size: x 0.5 and width 0.8 on 1000 pixels give 500 to 1000.
    // Taking the larger corner keeps a negative width from giving a negative size.
    const Vec2 high = glm::max(low, glm::clamp(corner + Vec2(viewport.width, viewport.height), 0.0f, 1.0f) * screen);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

float Camera::Aspect() const {
    const Rect rect = PixelRect();
    return rect.width > 0 && rect.height > 0 ? rect.width / rect.height : 1;
}

Vec2 Camera::HalfExtentAt(float distance) const {
    // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77; an orthographic view
    // ignores the distance.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {halfHeight * Aspect(), halfHeight};
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the object's pose: the point is first moved by the negated position, then
    // turned back.
    return glm::translate(glm::mat4_cast(glm::conjugate(Owner().Rotation())), -Owner().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtentAt(nearClip);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    return ViewToViewport(Vec3(ViewMatrix() * Vec4(point, 1)));
}

Vec3 Camera::WorldToScreenBent(Vec3 point) const {
    Vec3 seen(ViewMatrix() * Vec4(point, 1));
    const float ahead = std::max(seen.z, 0.0f);
    // The shift grows with the square of the distance, so twice as far bends four times as much;
    // points behind the camera stay put.
    if (Bends()) seen += Vec3(Environment::Current().bend.Curvature() * (ahead * ahead), 0);
    return ViewportToScreen(ViewToViewport(seen));
}

Vec3 Camera::ViewToViewport(Vec3 seen) const {
    const Vec2 half = HalfExtentAt(seen.z);
    // In perspective the extent is 0 at the camera's own plane, so the centre stands in for a
    // division by zero. Behind it the extent is negative and x and y come out mirrored, so check
    // z.
    if (half.y == 0) return {0.5f, 0.5f, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    const Vec3 seen((Vec2(point) * 2.0f - 1.0f) * HalfExtentAt(point.z), point.z);
    return Owner().Position() + Owner().Rotation() * seen;
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
    const Rect rect = PixelRect();
    return {rect.x + point.x * rect.width, rect.y + point.y * rect.height, point.z};
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
    const Rect rect = PixelRect();
    return {(point.x - rect.x) / std::max(rect.width, 1.0f), (point.y - rect.y) / std::max(rect.height, 1.0f), point.z};
}

Ray Camera::ScreenRay(Vec2 point) const {
    // Going through the near and far points suits both projections: orthographic rays start apart
    // and run parallel.
    const Vec3 origin = ScreenToWorld({point, nearClip});
    return {origin, Normalized(ScreenToWorld({point, farClip}) - origin)};
}

void Blur::Describe(Fields& fields) {
    FIELD(radius);
}

}  // namespace engine
