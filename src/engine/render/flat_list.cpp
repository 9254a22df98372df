#include "engine/render/flat_list.h"

#include "engine/render/roster.h"

namespace engine {

FlatPainter::FlatPainter() {
    Roster<FlatPainter>::Join(this);
}

FlatList FlatList::Gather(const Camera* camera, float pixelScale) {
    FlatList list(pixelScale);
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
    if (triangles.empty()) return;
    if (runs.empty() || runs.back().style != style) {
        runs.push_back(
            {style, style.texture ? style.texture->shared_from_this() : nullptr, static_cast<int>(vertices.size()), 0});
    }
    for (const FlatVertex& vertex : triangles) {
        vertices.push_back({vertex.position, vertex.uv, Pixel::From(vertex.color)});
    }
    runs.back().vertexCount += static_cast<int>(triangles.size());
}

}  // namespace engine
