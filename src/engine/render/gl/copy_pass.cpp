#include "engine/render/gl/copy_pass.h"

namespace engine::gl {

void CopyPass::Prepare() {
    for (const GLenum each : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) glDisable(each);
    glBindVertexArray(noVertices);
}

void CopyPass::Copy(const Target& from, const Target& to, std::optional<Color> shade) {
    Prepare();
    from.Resolve();
    to.Bind();
    const Program& program = shade ? shaded : stretch;
    program.Use();
    if (shade) program.Set("shade", Color{shade->r * shade->a, shade->g * shade->a, shade->b * shade->a, shade->a});
    assets.Bind(from);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.triangles;
    ++stats.draws;
}

void CopyPass::CopyTurned(const Target& from, PixelBox box, int height) {
    Prepare();
    const int bottom = height - box.y - box.height;
    glViewport(box.x, bottom, box.width, box.height);
    turned.Use();
    turned.Set("corner", Vec2(box.x, bottom + box.height));
    // With a sampler of its own, and not whichever the last drawing left: a software driver makes its code anew for
    // each.
    assets.Bind(from);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
