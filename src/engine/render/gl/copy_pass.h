#pragma once

#include <optional>

#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"

namespace engine::gl {

// Stretches one picture over the whole of another, smoothly, and may dim it on the way; or turns one over.
class CopyPass {
public:
    CopyPass(AssetCache& assets, FrameStats& stats) : assets(assets), stats(stats) {}

    // The shade is laid over it as a see-through colour would be.
    void Copy(const Target& from, const Target& to, std::optional<Color> shade = std::nullopt);
    // Pixel for pixel into `box` of the bound framebuffer, `height` rows high, upside down and opaque: the box is where
    // the picture lies once the framebuffer is turned back, as rows read from the bottom up are. It must be resolved.
    void CopyTurned(const Target& from, PixelBox box, int height);

private:
    void Prepare();

    AssetCache& assets;
    FrameStats& stats;
    Program stretch{"blur"};
    Program shaded{"blur", "#define SHADED"};
    Program turned{"blur", "#define TURNED"};
    VertexArray noVertices;
};

}  // namespace engine::gl
