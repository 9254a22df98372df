#include "engine/render/gl/copy_pass.h"

namespace engine::gl {

void CopyPass::Copy(const Target& from, const Target& to, std::optional<Color> shade) {
    for (const GLenum each : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) glDisable(each);
    glBindVertexArray(noVertices);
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

}  // namespace engine::gl
