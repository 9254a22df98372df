#pragma once

// Owners of OpenGL objects. Only the renderer's sources include this folder.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/core/math.h"

namespace engine::gl {

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Name {
public:
    Name() { Generate(1, &name); }
    ~Name() { Delete(1, &name); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using Sampler = Name<glGenSamplers, glDeleteSamplers>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

// Leaves the buffer bound.
template <class Items>
void Fill(GLenum target, const Buffer& buffer, const Items& items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(std::span(items).size_bytes()), items.data(), usage);
}

inline void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

// The texts of the game's shaders, by path, read on the main thread for a thread that compiles programs of its own,
// and can't read the game's data.
using ShaderTexts = std::map<std::string, std::string>;
ShaderTexts ReadShaderTexts();
// Programs first used on this thread from now on take their texts from there, or, with none, from the game's data.
void CompileFrom(const ShaderTexts* texts);

// shaders/NAME.vert and shaders/NAME.frag, with some lines put in front of both. It is compiled at its first use, so
// that the first picture waits only for the variants that it draws with.
class Program {
public:
    explicit Program(std::string name, std::string defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Throws DataError the first time, when the shaders don't compile.
    void Use() const;
    // On the program in use. A uniform that this variant lacks is ignored.
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, Vec2 value) const;
    void Set(const char* uniform, Vec4 value) const;
    void Set(const char* uniform, Color value) const { Set(uniform, Vec4(value.r, value.g, value.b, value.a)); }
    void Set(const char* uniform, const Mat4& value) const;

private:
    std::string name;
    std::string defines;
    mutable GLuint program = 0;
};

// Something to draw into, whose colours can then be read as a texture.
class Target {
public:
    enum class Kind { ColorOnly, WithDepth, Multisampled };

    Target(glm::ivec2 size, Kind kind);
    // One of the same kind that draws with the depth of that one, which must be at least as large. For pictures that
    // are drawn one after the other, each clearing the depth it draws over, so that they need only one depth buffer.
    Target(glm::ivec2 size, const Target& depthOf);

    // Draws into all of it from here on.
    void Bind() const;
    // Brings the texture up to date with what was drawn, and makes it what is read from. Needs the scissor test off.
    void Resolve() const;

    const glm::ivec2 size;
    const TextureName texture;

private:
    Target(glm::ivec2 size, bool multisampled, std::shared_ptr<const Renderbuffer> depths);
    GLuint Drawn() const { return multisampled ? sampleFramebuffer : framebuffer; }

    bool multisampled;
    Framebuffer framebuffer;
    Framebuffer sampleFramebuffer;
    Renderbuffer sampleColors;
    // None for colours only.
    std::shared_ptr<const Renderbuffer> depths;
};

// What every picture is drawn with: no dithering, and depths that pass when equal. A driver that draws in software
// compiles for these too, so whatever readies it draws with them as well.
void UseDrawingDefaults();

bool IsSoftwareRenderer();
// Whether the current context offers that extension, such as "GL_EXT_texture_compression_s3tc".
bool HasExtension(std::string_view name);

}  // namespace engine::gl
