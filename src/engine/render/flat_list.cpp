/*
 * Gathers the painters' triangles into one vertex array, cut into runs that each share a style.
 * Only the last run grows, and each finds its vertices by index, so a caller may drop the first
 * run and leave the rest valid. The tests on the first run let a caller skip or simplify what lies
 * beneath it.
 */
#include "engine/render/flat_list.h"

#include <algorithm>
#include <array>

#include "engine/render/roster.h"

namespace engine {

FlatPainter::FlatPainter() {
    Roster<FlatPainter>::Join(this);
}

FlatList FlatList::Gather(const Camera* camera, float pixelScale) {
    FlatList list(pixelScale);
    // The loop has its own copy, so a painter made while another paints does not disturb it.
    const std::vector<Ref<FlatPainter>> painters = Roster<FlatPainter>::Members();
    for (const Ref<FlatPainter>& painter : painters) {
        if (camera) {
            painter->Paint(*camera, list);
        } else {
            painter->PaintOverlay(list);
        }
    }
    return list;
}

void FlatList::DrawTriangles(const FlatStyle& style, std::span<const FlatVertex> triangles) {
    // No run is ever opened without vertices, and an empty call does not split a run.
    if (triangles.empty()) return;
    if (runs.empty() || runs.back().style != style) {
        // The style's pointer is bare, so the run shares ownership; the texture must already
        // belong to a shared_ptr.
        runs.push_back(
            {style, style.texture ? style.texture->shared_from_this() : nullptr, static_cast<int>(vertices.size()), 0});
    }
    for (const FlatVertex& vertex : triangles) {
        vertices.push_back({vertex.position, vertex.uv, Pixel::From(vertex.color)});
    }
    runs.back().vertexCount += static_cast<int>(triangles.size());
}

bool FlatList::BeginsWithCover(const Mat4& worldToClip) const {
    // The rectangle test goes first, as it turns away an empty list before the front is read.
    return BeginsWithRectangleOver(worldToClip) && runs.front().style.opaque;
}

std::optional<Color> FlatList::BeginsWithShade(const Mat4& worldToClip) const {
    if (!BeginsWithRectangleOver(worldToClip)) return std::nullopt;
    const Run& first = runs.front();
    // Exactly one quad, since a caller that takes the shade drops the whole run and would lose
    // further shapes with it.
    if (first.style.opaque || first.style.additive || first.style.texture || first.vertexCount != 6)
        return std::nullopt;
    const auto colors = std::span(vertices).subspan(first.firstVertex, 6);
    const Pixel color = colors.front().color;
    if (!std::ranges::all_of(colors, [color](const Mesh::Vertex& each) { return each.color == color; })) {
        return std::nullopt;
    }
    return Color{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

bool FlatList::BeginsWithRectangleOver(const Mat4& worldToClip) const {
    if (runs.empty()) return false;
    const Run& first = runs.front();
    if (first.style.inWorld || first.style.clip || first.vertexCount < 6) return false;
    // DrawQuad lays corners 0, 1, 2 and then 0, 2, 3.
    const auto corner = [&](int i) { return vertices[first.firstVertex + i].position; };
    // Vertices 3 and 4 must repeat 0 and 2, which leaves 0, 1, 2 and 5 as the corners around the
    // edge.
    if (corner(3) != corner(0) || corner(4) != corner(2)) return false;
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec4 clip = worldToClip * Vec4(corner(i < 3 ? i : 5), 1);
        // At or behind the eye, the division would blow up or flip the corner.
        if (clip.w <= 0) return false;
        corners[i] = Vec2(clip) / clip.w;
    }
    // An upright rectangle has its opposite corners apart in both directions, and its neighbours apart in one.
    constexpr float kSlack = 1e-4f;
    const auto apart = [](float a, float b) { return std::abs(a - b) > kSlack; };
    for (int i = 0; i < 4; ++i) {
        const Vec2 here = corners[i], next = corners[(i + 1) % 4];
        // Equal answers mean a slanted side, apart in both, or one of no length, apart in neither.
        if (apart(here.x, next.x) == apart(here.y, next.y)) return false;
    }
    const Vec2 low = glm::min(corners[0], corners[2]);
    const Vec2 high = glm::max(corners[0], corners[2]);
    // The visible range is -1 to 1 each way: a side from -1.2 to 1.2 covers it, one from -1 to
    // 0.99 does not.
    return low.x <= -1 + kSlack && low.y <= -1 + kSlack && high.x >= 1 - kSlack && high.y >= 1 - kSlack;
}

}  // namespace engine
