/*
 * Reads and changes a widget's position as the mean of its opposite anchor offsets, treating each
 * axis on its own.
 */
#include "game/crosspromo/widget_anchor_extensions.h"

#include "engine/widgets/widget.h"

namespace game::WidgetAnchorExtensions {
namespace {

// A half goes to the even number.
int Nearest(float value) {
    return static_cast<int>(std::lrint(value));
}

// The offsets and the present length give the parent's length, from which both new offsets follow.
// With length 100 and offsets 10 and -90 the parent is 200, so position 0 gives 50 and -50.
void MoveAlong(AnchorPoint& low, AnchorPoint& high, float position, float length, float halfLength) {
    const float parentLength = length + static_cast<float>(low.absolute - high.absolute);
    low.absolute = Nearest(position + parentLength / 2 - halfLength);
    // Derived from the low offset after rounding, so that rounding moves both edges together and a
    // whole-pixel length survives.
    high.absolute = Nearest(length + static_cast<float>(low.absolute) - parentLength);
}

void Move(Widget& widget, Vec2 position, Vec2 size, Vec2 halfSize) {
    MoveAlong(widget.leftAnchor, widget.rightAnchor, position.x, size.x, halfSize.x);
    MoveAlong(widget.bottomAnchor, widget.topAnchor, position.y, size.y, halfSize.y);
}

}  // namespace

Vec2 GetAnchorPosition(const Widget& widget) {
    return 0.5f * Vec2(widget.leftAnchor.absolute + widget.rightAnchor.absolute,
                       widget.bottomAnchor.absolute + widget.topAnchor.absolute);
}

void SetAnchorPosition(WidgetPanel& panel, Vec2 position) {
    Move(panel, position, panel.Size(), panel.Size() / 2.0f);
}

void SetAnchorPosition(Widget& widget, Vec2 position) {
    const glm::ivec2 size(widget.Width(), widget.Height());
    Move(widget, position, size, size / 2);
}

}  // namespace game::WidgetAnchorExtensions
