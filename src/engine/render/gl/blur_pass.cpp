/*
 * Blurs by drawing back and forth between two small targets, and leaves the result in the first
 * until it is wanted at full size. Blur fills the pair and sets the pending flag; Settle clears it
 * and stretches the result over the picture.
 */
#include "engine/render/gl/blur_pass.h"

#include <utility>

namespace engine::gl {
namespace {

// Phone pixels to a texel of the small copy.
constexpr int kShrink = 8;

}  // namespace

BlurPass::BlurPass(AssetCache& assets, FrameStats& stats, CopyPass& copies, glm::ivec2 screen)
    : assets(assets),
      stats(stats),
      copies(copies),
      phonePixel(1.0f / Vec2(screen)),
      first(screen / kShrink, Target::Kind::ColorOnly),
      second(first.size, Target::Kind::ColorOnly) {}

void BlurPass::Blur(const Target& picture, float radius) {
    // The scissor test would also cut the blit in Resolve.
    for (const GLenum each : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) glDisable(each);
    glBindVertexArray(noVertices);

    soften.Use();
    // A picture as small as the copy is blurred as it is.
    const Target* from = &first;
    if (!pending) {
        picture.Resolve();
        if (picture.size == first.size) {
            from = &picture;
        } else {
            soften.Set("reach", phonePixel * (kShrink / 4.0f));
            Copy(soften, picture, first);
        }
    }
    // A radius of 8 reaches 2 phone pixels, then 6. It takes two targets because one can't be read
    // while it is drawn into, and the last pass ends where the next blur or Settle looks.
    soften.Set("reach", phonePixel * (radius * 0.25f));
    Copy(soften, *from, second);
    soften.Set("reach", phonePixel * (radius * 0.75f));
    Copy(soften, second, first);
    pending = true;
}

void BlurPass::Settle(const Target& picture, std::optional<Color> shade) {
    if (std::exchange(pending, false)) copies.Copy(first, picture, shade);
}

void BlurPass::Copy(const Program& program, const Target& from, const Target& to) {
    to.Bind();
    program.Use();
    assets.Bind(from);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.triangles;
    ++stats.draws;
}

}  // namespace engine::gl
