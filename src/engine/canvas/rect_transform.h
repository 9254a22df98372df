#pragma once

// The canvas UI is a second, much smaller way to lay out a screen: nested rectangles that are drawn above every camera
// and take no notice of their objects' transforms. docs/canvas.md shows how they are written in data.

#include "engine/scene/component.h"

namespace engine {

// A rectangle within that of the parent object, in canvas units, y up. At the top of a tree the parent is the screen.
class RectTransform final : public Component {
public:
    // Two corners, as fractions of the parent.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};  // of the pivot, from the same fraction of the way between the anchors
    Vec2 sizeDelta{0};         // how much larger it is than the space between the anchors

    Vec2 Size() const;
    // Keeps the anchors.
    void SetWidth(float width) { sizeDelta.x += width - Size().x; }
    // From the upper right anchor to the upper right corner.
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    // From the parent's pivot to this one.
    Vec2 LocalPosition() const;
    // From the bottom left of the screen.
    Rect Area() const;

    void Describe(Fields& fields) override;

private:
    const RectTransform* Parent() const;
    Rect ParentArea() const;
};

// Gives the rectangle on its object a fixed shape, centred on the parent.
class AspectRatioFitter final : public Component {
public:
    enum class Mode { None, EnvelopeParent };

    Mode aspectMode = Mode::None;
    float aspectRatio = 1;  // width over height

    // The smallest rectangle of that shape that covers the area.
    Rect Envelope(const Rect& area) const;
};

// The screen is this many canvas units high, whatever its pixels.
inline constexpr float kCanvasHeight = 1920;
float PixelsPerCanvasUnit();

}  // namespace engine
