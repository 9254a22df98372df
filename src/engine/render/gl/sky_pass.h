#pragma once

#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"
#include "engine/render/view.h"

namespace engine::gl {

// Draws the sky after the solids, and only where it shows. The picture must have been cleared to the fog's colour with
// no alpha; solids leave in the alpha channel how much of them remains, and the sky fills in the rest.
class SkyPass {
public:
    SkyPass(AssetCache& assets, FrameStats& stats);

    void Draw(const Material& sky, const View& view);

private:
    AssetCache& assets;
    FrameStats& stats;
    Program steady{"sky"};
    Program twilight{"sky", "#define TWILIGHT"};
    std::shared_ptr<Mesh> dome;
};

}  // namespace engine::gl
