#pragma once

#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"

namespace engine::gl {

// Stretches one picture over the whole of another, smoothly.
class CopyPass {
public:
    CopyPass(AssetCache& assets, FrameStats& stats) : assets(assets), stats(stats) {}

    void Copy(const Target& from, const Target& to);

private:
    AssetCache& assets;
    FrameStats& stats;
    Program stretch{"blur"};
    VertexArray noVertices;
};

}  // namespace engine::gl
