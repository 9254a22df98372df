#pragma once

#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"
#include "engine/render/gl/copy_pass.h"

namespace engine::gl {

// Blurs a small copy of the picture and stretches it back, so that only one cheap pass is at full size. The stretch
// waits until something is drawn over the blur, so that blurs with nothing drawn between them go on in the small copy.
class BlurPass {
public:
    // For a phone screen of that size.
    BlurPass(AssetCache& assets, FrameStats& stats, CopyPass& copies, glm::ivec2 screen);

    // The radius is in phone pixels.
    void Blur(const Target& picture, float radius);
    // Puts back the last blur, for a picture that would come out the same as the one it was made of. Nothing may have
    // been blurred since.
    void Repeat() { pending = true; }
    // The size of the small copy that it blurs.
    glm::ivec2 Grain() const { return first.size; }
    // Puts the blur into the picture, under that see-through colour if there is one. Anything that draws into it, or
    // reads it, must call this first.
    void Settle(const Target& picture, std::optional<Color> shade = std::nullopt);

private:
    void Copy(const Program& program, const Target& from, const Target& to);

    AssetCache& assets;
    FrameStats& stats;
    CopyPass& copies;
    Program soften{"blur", "#define SOFTEN"};
    VertexArray noVertices;
    Vec2 phonePixel;
    Target first;
    Target second;
    bool pending = false;  // the blurred picture is in `first`
};

}  // namespace engine::gl
