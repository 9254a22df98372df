#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/flat_list.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"

namespace engine::gl {

// A rectangle of phone pixels, in a picture with that many real pixels to each.
PixelBox ToPixels(Rect rect, Vec2 pixelScale);

// Draws models, sprites and flat shapes, all with variants of the one surface shader.
class SurfacePass {
public:
    SurfacePass(AssetCache& assets, FrameStats& stats);

    void Draw(const DrawList& list, DrawList::Pass pass);
    // Leaves the scissor at `area`.
    void Draw(const FlatList& list, const View& view, Rect area, Vec2 pixelScale);

private:
    const Program& ProgramFor(Blend blend, bool textured) const;
    // `sharedTexels` where the texture may hold letters in its colour channels (FlatVertex::kChannelShift).
    void Apply(const Material& material, const Texture* texture, AssetCache::Wrap wrap, const View& view, bool bent,
               bool sharedTexels = false);

    AssetCache& assets;
    FrameStats& stats;
    std::vector<std::unique_ptr<Program>> programs;
    VertexArray flatArray;
    Buffer flatVertices;
    Buffer flatInstance;
};

}  // namespace engine::gl
