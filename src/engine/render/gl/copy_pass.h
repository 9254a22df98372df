#pragma once

#include <optional>

#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"

namespace engine::gl {

// Stretches one picture over the whole of another, smoothly, and may dim it on the way.
class CopyPass {
public:
    CopyPass(AssetCache& assets, FrameStats& stats) : assets(assets), stats(stats) {}

    // The shade is laid over it as a see-through colour would be.
    void Copy(const Target& from, const Target& to, std::optional<Color> shade = std::nullopt);

private:
    AssetCache& assets;
    FrameStats& stats;
    Program stretch{"blur"};
    Program shaded{"blur", "#define SHADED"};
    VertexArray noVertices;
};

}  // namespace engine::gl
