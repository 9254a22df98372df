#include "engine/render/gl/asset_cache.h"

#include <bit>

namespace engine::gl {
namespace {

// From EXT_texture_filter_anisotropic.
constexpr GLenum kMaxAnisotropy = 0x84FE;

bool OffersAnisotropy() {
    const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions.find("GL_EXT_texture_filter_anisotropic") != std::string_view::npos;
}

// Textures are premultiplied, so that filtering draws no fringe from the colour of transparent texels.
void UploadRows(const Texture& texture, Texture::Rows rows) {
    const Image& image = texture.Pixels();
    if (rows.end <= rows.first) return;
    std::vector<Pixel> pixels(image.pixels.begin() + rows.first * image.width,
                              image.pixels.begin() + rows.end * image.width);
    for (Pixel& pixel : pixels) {
        const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, image.width, rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    if (texture.HasMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

void DescribeVertices() {
    const auto describe = [](Attribute attribute, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Mesh::Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    describe(kPosition, 3, GL_FLOAT, offsetof(Mesh::Vertex, position));
    describe(kUv, 2, GL_FLOAT, offsetof(Mesh::Vertex, uv));
    describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Mesh::Vertex, color));
}

AssetCache::AssetCache() {
    // In software, blending two mipmap levels doubles the cost of a texel, and anisotropy multiplies it.
    const bool software = IsSoftwareRenderer();
    for (const Wrap wrap : {Wrap::Clamp, Wrap::Repeat}) {
        for (const bool mipmaps : {false, true}) {
            const Sampler& sampler = SamplerFor(wrap, mipmaps);
            const GLint mipmapFilter = software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmaps ? mipmapFilter : GL_LINEAR);
            for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
                glSamplerParameteri(sampler, axis, wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            }
            if (mipmaps && !software && OffersAnisotropy()) glSamplerParameterf(sampler, kMaxAnisotropy, 8);
        }
    }
}

const Sampler& AssetCache::SamplerFor(Wrap wrap, bool mipmaps) const {
    return samplers[(wrap == Wrap::Repeat ? 2 : 0) + (mipmaps ? 1 : 0)];
}

void AssetCache::Bind(const Texture& texture, Wrap wrap) {
    Upload(texture);
    glBindSampler(0, SamplerFor(wrap, texture.HasMipmaps()));
}

void AssetCache::BindUnscaled(const Texture& texture, Wrap wrap) {
    Upload(texture);
    glBindSampler(0, SamplerFor(wrap, false));
}

void AssetCache::Bind(const Target& target) {
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glBindSampler(0, SamplerFor(Wrap::Clamp, false));
}

void AssetCache::Upload(const Texture& texture) {
    TextureCopy& copy = textures[&texture];
    glBindTexture(GL_TEXTURE_2D, copy.name);
    if (copy.source.expired()) {
        const Image& image = texture.Pixels();
        const int levels = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(image.width, image.height))));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.HasMipmaps() ? levels - 1 : 0);
        UploadRows(texture, {0, image.height});
        copy.source = texture.weak_from_this();
    } else if (copy.version != texture.Version()) {
        UploadRows(texture, texture.RowsChangedSince(copy.version));
    }
    copy.version = texture.Version();
}

void AssetCache::Bind(const Mesh& mesh) {
    MeshCopy& copy = meshes[&mesh];
    glBindVertexArray(copy.array);
    if (!copy.source.expired()) return;
    copy.source = mesh.weak_from_this();
    Fill(GL_ARRAY_BUFFER, copy.vertices, mesh.vertices, GL_STATIC_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, copy.indices, mesh.indices, GL_STATIC_DRAW);
    DescribeVertices();
}

void AssetCache::ForgetDead() {
    const auto isDead = [](const auto& entry) { return entry.second.source.expired(); };
    std::erase_if(textures, isDead);
    std::erase_if(meshes, isDead);
}

}  // namespace engine::gl
