#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

namespace game {

using LevelMarks = std::vector<Ref<Sprite>>;

// Fills an area with a row of copies of a sprite, evenly spaced. `markSize` is a mark's width, in gaps.
LevelMarks BuildLevelMarks(Widget& area, const Template& mark, int count, float markSize);

// Colours the first `filled` marks one way, those up to `reachable` another, and the rest a third.
void PaintLevelMarks(const LevelMarks& marks, int filled, int reachable, Color filledColor, Color reachableColor,
                     Color otherColor);

}  // namespace game
