#pragma once

// Clipping panels, sprite masks and partial fills all come down to cutting shapes to a convex outline. It is done to
// the vertices, so none of them costs a draw call.

#include <vector>

#include "engine/render/flat_painter.h"

namespace engine {

// Convex, with its corners counter-clockwise. Without corners it holds nothing.
using Outline = std::vector<Vec2>;

Outline OutlineOf(const Rect& rect);
Outline ConvexHull(std::vector<Vec2> points);
// Onto the x-y plane of another space.
Outline Transformed(const Outline& outline, const Mat4& matrix);
Outline Intersection(const Outline& first, const Outline& second);
bool Contains(const Outline& outline, Vec2 point);

// Cuts a convex shape by the x and y of its positions.
void ClipToOutline(std::vector<FlatVertex>& shape, const Outline& outline);

}  // namespace engine
