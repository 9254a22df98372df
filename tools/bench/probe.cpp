/*
 * Times a minimal picture: clear, draw one textured quad, read the pixels back. The constructor
 * builds all GL objects in an offscreen context of its own, and the timing loop reuses them, so
 * setup stays out of the figures. That context must still be current when pictures are timed and
 * when the objects are deleted.
 */
#include "bench/probe.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl_context.h"

namespace bench {
namespace {

// The corners come from gl_VertexID, so no vertex buffer is needed, and their order suits a
// triangle strip. Texture coordinates run from 0.1 to 0.9: -0.8 * 0.5 + 0.5 = 0.1.
constexpr const char* kVertices = R"(#version 300 es
const vec2 corners[4] = vec2[4](vec2(-0.8, -0.8), vec2(0.8, -0.8), vec2(-0.8, 0.8), vec2(0.8, 0.8));
out vec2 uv;
void main() {
    uv = corners[gl_VertexID] * 0.5 + 0.5;
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";

constexpr const char* kPixels = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(picture, uv);
})";

// Doesn't look at the compile status: a shader that failed makes the link fail, which the
// constructor checks.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

// The context stands first because members are initialised in order and glCreateProgram needs a
// current one. It is also destroyed last.
struct Probe::Objects {
    engine::OffscreenContext context;
    GLuint program = glCreateProgram();
    GLuint texture = 0;
    GLuint colours = 0;
    GLuint framebuffer = 0;
    GLuint vertices = 0;
};

Probe::Probe(glm::ivec2 size) : size(size), objects(std::make_unique<Objects>()) {
    Objects& made = *objects;
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, kVertices}, std::pair{GL_FRAGMENT_SHADER, kPixels}}) {
        const GLuint shader = Compile(stage, source);
        glAttachShader(made.program, shader);
        // Only marks the shader, which lives on while it is attached to the program.
        glDeleteShader(shader);
    }
    glLinkProgram(made.program);
    GLint linked = 0;
    glGetProgramiv(made.program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("the probe's shaders don't link");

    // A checked picture, so that every texel differs from its neighbours.
    constexpr int kSide = 256;
    std::vector<std::array<std::uint8_t, 4>> texels(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        // Row plus column decides the shade: texel 0 gets 40, texel 1 gets 230, and texel 256,
        // which starts the second row, gets 230 again.
        const std::uint8_t shade = ((i / kSide + i % kSide) % 2) != 0 ? 230 : 40;
        texels[i] = {shade, static_cast<std::uint8_t>(255 - shade), 128, 255};
    }
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The default filter expects mipmaps. With level 0 alone the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    glGenTextures(1, &made.colours);
    glBindTexture(GL_TEXTURE_2D, made.colours);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.colours, 0);
    glGenVertexArrays(1, &made.vertices);
}

Probe::~Probe() {
    glDeleteVertexArrays(1, &objects->vertices);
    glDeleteFramebuffers(1, &objects->framebuffer);
    glDeleteTextures(1, &objects->colours);
    glDeleteTextures(1, &objects->texture);
    glDeleteProgram(objects->program);
}

double Probe::MedianMilliseconds(int pictures) {
    // Four bytes a pixel: 540x960 takes 2,073,600. The buffer is made once, so that no allocation
    // is timed.
    std::vector<std::uint8_t> readBack(static_cast<std::size_t>(size.x) * size.y * 4);
    std::vector<double> times;
    glBindFramebuffer(GL_FRAMEBUFFER, objects->framebuffer);
    glViewport(0, 0, size.x, size.y);
    glUseProgram(objects->program);
    glBindTexture(GL_TEXTURE_2D, objects->texture);
    glBindVertexArray(objects->vertices);
    for (int i = 0; i < pictures; ++i) {
        const auto start = std::chrono::steady_clock::now();
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Reading into plain memory waits until the drawing is done, so the time covers the
        // rendering and not just the issuing of commands.
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Sorts only as far as the middle needs. Of 300 times it picks index 150, the upper of the two
    // middle ones; `pictures` must be at least 1.
    std::ranges::nth_element(times, times.begin() + pictures / 2);
    return times[pictures / 2];
}

double MeasureProbe() {
    constexpr int kPictures = 300;
    Probe probe({540, 960});
    return probe.MedianMilliseconds(kPictures);
}

}  // namespace bench
