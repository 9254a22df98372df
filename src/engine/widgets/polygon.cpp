/*
 * Cuts convex shapes with half-planes, one for each edge of a convex outline. One template does
 * the cutting for plain outlines and for textured vertices, and reaches what differs between them
 * through overloads of PositionOf and Lerp. The inside is the left of each edge, so the functions
 * that build outlines keep the corners counter-clockwise, and fewer than three corners count as an
 * empty area.
 */
#include "engine/widgets/polygon.h"

#include <algorithm>

namespace engine {
namespace {

// Positive when the point is to the left of the line.
float SideOf(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

Vec2 PositionOf(Vec2 point) {
    return point;
}
Vec2 PositionOf(const FlatVertex& vertex) {
    return vertex.position;
}
// The colour is not blended: a new corner takes that of `from`.
FlatVertex Lerp(const FlatVertex& from, const FlatVertex& to, float t) {
    return {engine::Lerp(from.position, to.position, t), engine::Lerp(from.uv, to.uv, t), from.color};
}
using engine::Lerp;

// Each pass keeps what lies left of one edge and hands it to the next pass. A shape wholly outside
// some edge becomes empty, which ends the loop.
template <class Corner>
void Clip(std::vector<Corner>& shape, const Outline& outline) {
    if (outline.size() < 3) shape.clear();
    std::vector<Corner> kept;
    for (std::size_t edge = 0; edge < outline.size() && !shape.empty(); ++edge) {
        const Vec2& from = outline[edge];
        const Vec2& to = outline[(edge + 1) % outline.size()];
        kept.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Corner& corner = shape[i];
            const Corner& next = shape[(i + 1) % shape.size()];
            const float here = SideOf(from, to, PositionOf(corner)), there = SideOf(from, to, PositionOf(next));
            if (here >= 0) kept.push_back(corner);
            // The signs differ here, so the divisor cannot be 0. With here = 3 and there = -1 the
            // cut lies at 0.75 of the way to the next corner.
            if ((here < 0) != (there < 0)) kept.push_back(Lerp(corner, next, here / (here - there)));
        }
        shape.swap(kept);
    }
}

}  // namespace

Outline OutlineOf(const Rect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return {};
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    return {{rect.x, rect.y}, {right, rect.y}, {right, top}, {rect.x, top}};
}

Outline ConvexHull(std::vector<Vec2> points) {
    if (points.size() < 3) return {};
    std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
    Outline hull;
    // The first pass builds the lower side from left to right, the second the upper side over the
    // reversed points. Corners that do not turn left are dropped, so points on one line leave just
    // two corners, an outline that holds nothing.
    for (int half = 0; half < 2; ++half) {
        const std::size_t start = hull.size();
        for (const Vec2& point : points) {
            while (hull.size() >= start + 2 && SideOf(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
            hull.push_back(point);
        }
        // The last point of each half is also the first of the other.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

Outline Transformed(const Outline& outline, const Mat4& matrix) {
    const float winding = glm::determinant(glm::mat2(matrix));
    if (winding == 0) return {};
    Outline moved;
    for (const Vec2& corner : outline) moved.emplace_back(matrix * Vec4(corner, 0, 1));
    // A mirroring matrix turns the corners clockwise, and Clip and Contains would then take the
    // outside for the inside.
    if (winding < 0) std::ranges::reverse(moved);
    return moved;
}

Outline Intersection(const Outline& first, const Outline& second) {
    Outline common = first;
    Clip(common, second);
    return common;
}

bool Contains(const Outline& outline, Vec2 point) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (SideOf(outline[i], outline[(i + 1) % outline.size()], point) < 0) return false;
    }
    // A point on an edge counts as inside. An empty outline passes the loop unchecked, so the
    // corner count has to refuse it.
    return outline.size() >= 3;
}

void ClipToOutline(std::vector<FlatVertex>& shape, const Outline& outline) {
    Clip(shape, outline);
}

}  // namespace engine
