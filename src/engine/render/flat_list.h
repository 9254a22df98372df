#pragma once

#include <optional>
#include <vector>

#include "engine/render/flat_painter.h"
#include "engine/render/mesh.h"

namespace engine {

// Records what painters draw, as runs of one style.
class FlatList final : public FlatCanvas {
public:
    struct Run {
        FlatStyle style;
        std::shared_ptr<const Texture> texture;  // keeps the style's alive
        int firstVertex;
        int vertexCount;
    };

    explicit FlatList(float pixelScale) : pixelScale(pixelScale) {}
    // Asks every painter for what it shows to that camera, or for its overlay when there is no camera.
    static FlatList Gather(const Camera* camera, float pixelScale);

    void DrawTriangles(const FlatStyle& style, std::span<const FlatVertex> triangles) override;
    float PixelScale() const override { return pixelScale; }
    // Whether it begins with an opaque rectangle over all of what that projection shows, which hides whatever was
    // drawn there before.
    bool BeginsWithCover(const Mat4& worldToClip) const;
    // The colour of a plain, see-through rectangle over all of it, if that is its first run.
    std::optional<Color> BeginsWithShade(const Mat4& worldToClip) const;

    std::vector<Run> runs;
    std::vector<Mesh::Vertex> vertices;

private:
    // Whether the first run begins with one.
    bool BeginsWithRectangleOver(const Mat4& worldToClip) const;

    float pixelScale;
};

}  // namespace engine
