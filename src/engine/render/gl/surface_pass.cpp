/*
 * Draws instanced meshes and flat shapes with the same six shader variants. Both kinds of list end
 * in one routine that turns a material into uniforms and GL state, a flat style being translated
 * into a material first. Batches and runs are drawn in the order their list holds them, and what
 * is drawn is added to the shared frame statistics. The scissor box is set here, but whether the
 * test is on is left to the caller.
 */
#include "engine/render/gl/surface_pass.h"

#include <array>
#include <span>
#include <utility>

#include <fmt/format.h>

namespace engine::gl {
namespace {

// Opaque wins over additive when a style asks for both. Being emissive keeps the view's light off
// the colour, and without culling the winding of a shape doesn't matter.
Material MaterialFor(const FlatStyle& style) {
    Material material;
    material.blend = style.opaque ? Blend::Opaque : style.additive ? Blend::Add : Blend::Alpha;
    material.cull = Cull::None;
    material.emissive = true;
    material.fog = style.inWorld;
    material.depthTest = style.inWorld;
    return material;
}

// Boxes that don't overlap give a size of zero, since GL refuses a negative one and would keep the
// former box: 0 to 10 within 20 to 30 gives 10 - 20, raised to 0.
void Scissor(Rect rect, Rect within, Vec2 pixelScale) {
    const PixelBox a = ToPixels(rect, pixelScale);
    const PixelBox b = ToPixels(within, pixelScale);
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    glScissor(left, bottom, std::max(std::min(a.x + a.width, b.x + b.width) - left, 0),
              std::max(std::min(a.y + a.height, b.y + b.height) - bottom, 0));
}

}  // namespace

// Rounds the edges, not the size, so that neighbours stay flush: at a scale of 1.3, spans 0 to 2
// and 2 to 4 become 0 to 3 and 3 to 5.
PixelBox ToPixels(Rect rect, Vec2 pixelScale) {
    const auto snap = [&](float x, float y) { return glm::ivec2(glm::round(Vec2(x, y) * pixelScale)); };
    const glm::ivec2 low = snap(rect.x, rect.y);
    const glm::ivec2 high = snap(rect.x + rect.width, rect.y + rect.height);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

SurfacePass::SurfacePass(AssetCache& assets, FrameStats& stats) : assets(assets), stats(stats) {
    for (const char* kind : {"OPAQUE", "CUTOUT", "BLENDED"}) {
        for (const char* texturing : {"PLAIN", "TEXTURED"}) {
            programs.push_back(
                std::make_unique<Program>("surface", fmt::format("#define {}\n#define {}", kind, texturing)));
        }
    }
    // The vertex array must be bound first, as it is what records the layout.
    glBindVertexArray(flatArray);
    DescribeVertices(flatVertices, flatInstance);
}

// Relies on the order in which the constructor fills the list: cutout with a texture is 1 * 2 + 1
// = 3. Alpha and additive share a variant and differ only in the blend function.
const Program& SurfacePass::ProgramFor(Blend blend, bool textured) const {
    const int kind = blend == Blend::Opaque ? 0 : blend == Blend::Cutout ? 1 : 2;
    return *programs[kind * 2 + (textured ? 1 : 0)];
}

// Sets each of these states every time, since other passes, such as the sky, leave depth writes
// and culling off.
void SurfacePass::Apply(const Material& material, const Texture* texture, AssetCache::Wrap wrap, const View& view,
                        bool bent, bool sharedTexels) {
    if (texture) assets.Bind(*texture, wrap);
    const Program& program = ProgramFor(material.blend, texture != nullptr);
    program.Use();
    program.Set("projection", view.projection);
    program.Set("curvature", bent ? view.curvature : Vec2(0));
    // Scale and offset of a line from 0 at the fog's start to 1 at its end: for 20 and 60 they are
    // 0.025 and -0.5, so 40 gives 0.5.
    program.Set("fogRamp", material.fog ? Vec2(1, -view.fogStart) / (view.fogEnd - view.fogStart) : Vec2(0));
    program.Set("fogColor", view.fogColor);
    program.Set("dissolveFrom", View::kDissolveFrom);
    program.Set("tint", material.emissive ? material.color : material.color * view.light);
    program.Set("tilingAndOffset", Vec4(material.tiling, material.offset));
    program.Set("sharedTexels", sharedTexels ? 1.0f : 0.0f);

    Switch(GL_BLEND, material.IsBlended());
    // The source factor of one expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, material.blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_CULL_FACE, material.cull == Cull::Back);
    Switch(GL_DEPTH_TEST, material.depthTest);
    glDepthMask(!material.IsBlended());
    Switch(GL_POLYGON_OFFSET_FILL, material.decal);
    glPolygonOffset(-1, -4);
}

void SurfacePass::Draw(const DrawList& list, DrawList::Pass pass) {
    const Material* applied = nullptr;
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.pass != pass) continue;
        // Neighbouring batches of one material share its state. Each call starts from none,
        // because a draw in between may have changed it.
        if (std::exchange(applied, batch.material) != batch.material) {
            Apply(*applied, applied->texture.get(), AssetCache::Wrap::Repeat, list.view, true);
        }
        // Mirroring reverses the winding, and culling would otherwise remove the wrong side.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        const std::span instances = std::span(list.Instances()).subspan(batch.firstInstance, batch.instanceCount);
        // OpenGL ES 3.0 can't start at a later instance, so each batch uploads its own slice to
        // the front of the buffer.
        Fill(GL_ARRAY_BUFFER, assets.Bind(*batch.mesh), instances, GL_STREAM_DRAW);

        const auto indexCount = static_cast<GLsizei>(batch.part->indexCount);
        const std::size_t offset = batch.part->firstIndex * sizeof(std::uint32_t);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset),
                                batch.instanceCount);
        stats.triangles += indexCount / 3 * batch.instanceCount;
        ++stats.draws;
    }
}

void SurfacePass::Draw(const FlatList& list, const View& view, Rect area, Vec2 pixelScale) {
    if (list.runs.empty()) return;
    glBindVertexArray(flatArray);
    Fill(GL_ARRAY_BUFFER, flatVertices, list.vertices, GL_STREAM_DRAW);
    // One instance serves all runs, so they share the view's transform.
    Fill(GL_ARRAY_BUFFER, flatInstance, std::array{DrawList::Instance(view.worldToView, Color{})}, GL_STREAM_DRAW);
    for (const auto& [style, texture, firstVertex, vertexCount] : list.runs) {
        const auto wrap = style.repeat ? AssetCache::Wrap::Repeat : AssetCache::Wrap::Clamp;
        Apply(MaterialFor(style), texture.get(), wrap, view, style.inWorld, !style.repeat);
        Scissor(style.clip.value_or(area), area, pixelScale);
        glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
        stats.triangles += vertexCount / 3;
        ++stats.draws;
    }
    // Keeps the last run's clip from cutting what is drawn next.
    Scissor(area, area, pixelScale);
}

}  // namespace engine::gl
