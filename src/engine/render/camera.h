#pragma once

//     tag: MainCamera
//     Camera: {fieldOfView: 60, nearClip: 0.3, farClip: 150, layers: [Default, Player], clear: sky, order: 0}
//
//     Camera: {orthographic: true, orthographicSize: 960, nearClip: -1000, farClip: 1000, layers: [GUI], clear: depth,
//              bend: false, order: 1}
//     Blur: {enabled: false}

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

// Looks along its object's +z, whatever the object's scale. Screen points are phone pixels, y up; viewport points run
// from 0 to 1; the z of both is the distance in front of the camera. Conversions know nothing of the bend, but for
// WorldToScreenBent.
class Camera : public Component {
public:
    enum class Clear { Sky, Color, Depth };

    // The first enabled camera tagged MainCamera, or null.
    static Camera* Main();
    // The enabled cameras in the order they draw.
    static std::vector<Camera*> All();
    // The first of them that draws that layer, or null.
    static Camera* ForLayer(int layer);

    // The viewport in phone pixels, clipped to the screen.
    Rect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ViewportToScreen(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }
    // Where the point is drawn: far ahead, the world's bend moves it (for a camera that bends).
    Vec3 WorldToScreenBent(Vec3 point) const;
    bool Bends() const { return bend && !orthographic; }
    // From the near plane.
    Ray ScreenRay(Vec2 point) const;
    // Half the width and height of what it sees at that distance.
    Vec2 HalfExtentAt(float distance) const;

    void Describe(Fields& fields) override;

    bool orthographic = false;
    float fieldOfView = 60;      // degrees, vertical
    float orthographicSize = 5;  // half the height of the view
    float nearClip = 0.3f;
    float farClip = 1000;
    LayerMask layers = LayerMask::All();
    float order = 0;  // higher draws later
    Rect viewport{0, 0, 1, 1};
    Clear clear = Clear::Sky;
    Color background{0, 0, 0, 1};  // for `clear: color`
    // False for what stands outside the world, such as widgets and models on show: no bend, no fog, no night.
    bool bend = true;

protected:
    void OnCreate() override;

private:
    Vec3 ViewToViewport(Vec3 seen) const;
};

// Beside a camera. While enabled, it blurs everything that this camera and the earlier ones have drawn.
class Blur : public Component {
public:
    void Describe(Fields& fields) override;

    float radius = 16;  // phone pixels
};

}  // namespace engine
