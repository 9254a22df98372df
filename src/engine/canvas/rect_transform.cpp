/*
 * Works out rectangles in canvas units from their anchors, going up from one RectTransform to the
 * next and ending at the screen. Nothing is cached: Area computes the whole chain on each call, so
 * a change further up shows at once, and the cost grows with the depth.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/core/application.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

Vec2 SizeOf(const Rect& rect) {
    return {rect.width, rect.height};
}

Vec2 PointOf(const Rect& rect, Vec2 fraction) {
    return Vec2(rect.x, rect.y) + SizeOf(rect) * fraction;
}

Rect Around(Vec2 point, Vec2 pivot, Vec2 size) {
    const Vec2 corner = point - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

REGISTER_COMPONENT(RectTransform);
REGISTER_COMPONENT(AspectRatioFitter);

// The canvas is kCanvasHeight units tall on every screen; only its width varies.
float PixelsPerCanvasUnit() {
    return static_cast<float>(ScreenHeight()) / kCanvasHeight;
}

void RectTransform::Describe(Fields& fields) {
    FIELD(anchorMin);
    FIELD(anchorMax);
    FIELD(pivot);
    FIELD(anchoredPosition);
    FIELD(sizeDelta);
}

const RectTransform* RectTransform::Parent() const {
    const Object* parent = Owner().Parent();
    // The search starts at the parent, since from this object it would find itself and Area would
    // never end.
    return parent ? parent->GetInParents<RectTransform>() : nullptr;
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = Parent();
    return parent ? parent->Area() : Rect{0, 0, ScreenWidth() / PixelsPerCanvasUnit(), kCanvasHeight};
}

Rect RectTransform::Area() const {
    const Rect parent = ParentArea();
    const auto* fitter = Get<AspectRatioFitter>();
    // An enveloping fitter overrides the anchors, pivot, anchoredPosition and sizeDelta.
    if (fitter && fitter->aspectMode == AspectRatioFitter::Mode::EnvelopeParent) return fitter->Envelope(parent);
    // With a parent of 400 by 200 at 0, 0, anchors from 0 to 1, pivot 0.5, no anchoredPosition and
    // a sizeDelta of -20, the point is 200, 100, the size 380 by 180 and the corner 10, 10.
    const Vec2 span = anchorMax - anchorMin;
    return Around(PointOf(parent, anchorMin + span * pivot) + anchoredPosition, pivot,
                  SizeOf(parent) * span + sizeDelta);
}

Vec2 RectTransform::Size() const {
    return SizeOf(Area());
}

Vec2 RectTransform::LocalPosition() const {
    const RectTransform* parent = Parent();
    // Measured from the parent's pivot, or from the middle of the screen without a parent.
    return PointOf(Area(), pivot) - PointOf(ParentArea(), parent ? parent->pivot : Vec2(0.5f));
}

Rect AspectRatioFitter::Envelope(const Rect& area) const {
    // The result covers the area and may stick out: 400 by 200 with an aspectRatio of 1 gives 400
    // by 400.
    const float width = std::max(area.width, area.height * aspectRatio);
    return Around(area.Center(), Vec2(0.5f), {width, width / aspectRatio});
}

}  // namespace engine
