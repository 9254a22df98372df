#pragma once

#include "game/prelude.h"

namespace engine {
class Widget;
class WidgetPanel;
}  // namespace engine

// Moves a widget that is anchored on all four sides, by the middle of its offsets. Offsets are whole pixels.
namespace game::WidgetAnchorExtensions {

Vec2 GetAnchorPosition(const Widget& widget);
// Both keep the size. A panel is centred to half a pixel, any other widget to a whole one.
void SetAnchorPosition(WidgetPanel& panel, Vec2 position);
void SetAnchorPosition(Widget& widget, Vec2 position);

}  // namespace game::WidgetAnchorExtensions
