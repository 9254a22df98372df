/*
 * Wraps the driver's programs and framebuffers. A program is made at its first use, from shader
 * files or from texts that the thread was given beforehand. A target is drawn into through Bind;
 * Resolve then brings its samples, where it has them, into the texture and leaves that framebuffer
 * bound for reading. Failures to compile, link or complete a framebuffer are thrown.
 */
#include "engine/render/gl/objects.h"

#include <fstream>
#include <ranges>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/resources.h"

namespace engine::gl {
namespace {

// Every OpenGL ES 3 driver offers this many.
constexpr int kSamples = 4;

// Null means that shaders are read from files. Each thread has its own, so a background thread's
// choice leaves the others alone.
thread_local const ShaderTexts* textsOfThisThread = nullptr;

void AttachShader(GLuint program, GLenum stage, const std::string& path, const std::string& defines) {
    std::ostringstream text;
    text << "#version 300 es\nprecision highp float;\n" << defines << "\n#line 1\n";
    if (textsOfThisThread) {
        const auto found = textsOfThisThread->find(path);
        if (found == textsOfThisThread->end()) throw DataError(fmt::format("there is no shader '{}'", path));
        text << found->second;
    } else {
        text << std::ifstream(ResourceFile(path)).rdbuf();
    }
    const std::string source = text.str();
    const char* characters = source.c_str();

    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // An attached shader is only marked here and goes with its program, so the throw below leaves
    // nothing but the program for Use to delete.
    glDeleteShader(shader);
    if (!compiled) throw DataError(fmt::format("{}: {}", path, log.data()));
}

void Link(GLuint program, const std::string& name) {
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    throw DataError(fmt::format("shaders/{}: {}", name, log.data()));
}

void Allocate(const Renderbuffer& buffer, GLenum format, glm::ivec2 size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
}

// Zero samples give plain storage. Depths need as many samples as the colours beside them, or the
// framebuffer is incomplete.
std::shared_ptr<const Renderbuffer> DepthsFor(glm::ivec2 size, Target::Kind kind) {
    if (kind == Target::Kind::ColorOnly) return nullptr;
    auto depths = std::make_shared<const Renderbuffer>();
    Allocate(*depths, GL_DEPTH_COMPONENT24, size, kind == Target::Kind::Multisampled ? kSamples : 0);
    return depths;
}

}  // namespace

ShaderTexts ReadShaderTexts() {
    ShaderTexts texts;
    for (const char* extension : {".vert", ".frag"}) {
        for (const std::string& path : ListResources("shaders", extension)) {
            std::ostringstream text;
            text << std::ifstream(ResourceFile(path)).rdbuf();
            texts[path] = text.str();
        }
    }
    return texts;
}

// Keeps the pointer, not a copy: the texts must outlive the compiles on this thread, or be
// replaced with null first.
void CompileFrom(const ShaderTexts* texts) {
    textsOfThisThread = texts;
}

Program::Program(std::string name, std::string defines) : name(std::move(name)), defines(std::move(defines)) {}

Program::~Program() {
    if (program != 0) glDeleteProgram(program);
}

// Stores the program only once it is linked, so after a failure the next call tries again from the
// start.
void Program::Use() const {
    if (program == 0) {
        const GLuint made = glCreateProgram();
        try {
            AttachShader(made, GL_VERTEX_SHADER, "shaders/" + name + ".vert", defines);
            AttachShader(made, GL_FRAGMENT_SHADER, "shaders/" + name + ".frag", defines);
            Link(made, name);
        } catch (const DataError&) {
            glDeleteProgram(made);
            throw;
        }
        program = made;
    }
    glUseProgram(program);
}

// The value goes to whichever program is in use, though its location is looked up in this one, so
// Use must come first. A name that the shader lacks gives location -1, which OpenGL ignores.
void Program::Set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(program, uniform), value);
}

void Program::Set(const char* uniform, Vec2 value) const {
    glUniform2fv(glGetUniformLocation(program, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, Vec4 value) const {
    glUniform4fv(glGetUniformLocation(program, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, const Mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program, uniform), 1, GL_FALSE, &value[0].x);
}

Target::Target(glm::ivec2 size, Kind kind) : Target(size, kind == Kind::Multisampled, DepthsFor(size, kind)) {}

// Shares the other's depths, which live until the last target that holds them is gone, and takes
// its multisampling so that the sample counts agree.
Target::Target(glm::ivec2 size, const Target& depthOf) : Target(size, depthOf.multisampled, depthOf.depths) {}

Target::Target(glm::ivec2 size, bool multisampled, std::shared_ptr<const Renderbuffer> depths)
    : size(size), multisampled(multisampled), depths(std::move(depths)) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, Drawn());
    if (multisampled) {
        Allocate(sampleColors, GL_RGBA8, size, kSamples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampleColors);
    }
    // The parameter hides the member and has been moved from, so the member is named through
    // `this`.
    if (this->depths) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *this->depths);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("the graphics driver can't draw a picture of {}x{}", size.x, size.y));
    }
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Drawn());
    glViewport(0, 0, size.x, size.y);
}

void Target::Resolve() const {
    // OpenGL ES resolves samples only between equal rectangles. This also changes the framebuffer
    // drawn into, so a Bind must come before the next drawing.
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampleFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void UseDrawingDefaults() {
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
}

bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) throw std::runtime_error("drawing needs a current OpenGL ES 3 context");
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"}, [name](const char* software) {
        return std::string_view(name).find(software) != std::string_view::npos;
    });
}

bool HasExtension(std::string_view name) {
    const auto* listed = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!listed) return false;
    // Compares whole words, as one extension's name may be the start of another's.
    for (const auto word : std::views::split(std::string_view(listed), ' ')) {
        if (std::string_view(word.begin(), word.end()) == name) return true;
    }
    return false;
}

}  // namespace engine::gl
