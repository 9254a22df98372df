#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/render/compressed_image.h"
#include "engine/render/gl/objects.h"
#include "engine/render/mesh.h"

namespace engine::gl {

// The vertex attributes, as the shaders number them. An instance takes four: three matrix rows and a colour.
enum Attribute : GLuint { kPosition, kUv, kColor, kInstance };

// Points the bound vertex array at Mesh::Vertex items in `vertices` and at DrawList::Instance items, one per instance,
// in `instances`, each from the start. A driver may lay out the vertices of an array whose pointers have changed a few
// times otherwise than those of a new one, and compile its code anew for that; so they are never changed afterwards.
void DescribeVertices(const Buffer& vertices, const Buffer& instances);

// How the driver keeps a texture, in the terms that decide what code it makes to sample it: plain pixels or which
// blocks, whether each side is a power of two, and whether it has mipmaps.
struct TextureKind {
    enum class Storage { Plain, Dxt1, Dxt5 };

    Storage storage = Storage::Plain;
    bool powerWide = true;
    bool powerHigh = true;
    bool mipmaps = true;

    // Such as "dxt1 Pn mip".
    std::string Name() const;
    friend auto operator<=>(const TextureKind&, const TextureKind&) = default;
};

// The graphics driver's copies of textures and meshes, made at first use, or ahead: file textures can be decoded on
// threads of its own before they are drawn. The assets know nothing of them, so either side can end first.
//
// Where the driver can sample S3TC blocks as they are, a file texture that may be compressed is given to it in blocks,
// made while the file is decoded. One that is drawn into at run time is given plain pixels again.
class AssetCache {
public:
    enum class Wrap { Clamp, Repeat };

    AssetCache();
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    void Bind(const Texture& texture, Wrap wrap);
    // Its full-size level only.
    void BindUnscaled(const Texture& texture, Wrap wrap);
    void Bind(const Target& target);
    // Returns the buffer that the mesh's instances are read from, from the start.
    const Buffer& Bind(const Mesh& mesh);
    // What a scene's pictures may take at once while it is readied: a decoded picture takes twice its size while it
    // is made and a third more for its mipmaps.
    static constexpr std::size_t kPixelsInHand = 2 << 20;

    // Begins to decode, on threads of its own and the largest first, those of these file textures that it lacks and
    // is not decoding yet, in blocks where they may be. Only so many pixels are in hand at once, decoded or being
    // decoded, or one picture if it is larger, so it goes no faster than StoreDecoded takes them.
    void BeginFiles(std::vector<std::shared_ptr<Texture>> wanted, std::size_t mostPixelsInHand = kPixelsInHand);
    // Gives the driver one picture that is decoded, and waits up to that long for one when none is. False when none was
    // by then and some are still to come.
    bool StoreDecoded(std::chrono::duration<double> wait);
    // Those of these that it has no copy of.
    std::vector<std::shared_ptr<Texture>> Lacking(std::vector<std::shared_ptr<Texture>> textures);
    // Uploads it first.
    TextureKind KindOf(const Texture& texture);
    // Gives the driver a blank picture of that kind for the texture, whatever its own pixels: a stand-in for all of
    // the kind, which the driver samples as it would any of them. Its sides must be powers of two or not, as the kind
    // has them, and multiples of four.
    void Imitate(const Texture& texture, TextureKind kind);
    // Frees the copies of assets that are gone.
    void ForgetDead();

private:
    struct TextureCopy {
        std::weak_ptr<const Texture> source;
        TextureName name;
        std::uint32_t version = 0;
        bool inBlocks = false;
        GLenum format = GL_RGBA8;
    };
    // A texture's levels, from its full size down, as plain pixels or in blocks.
    using Levels = std::variant<std::vector<Image>, std::vector<CompressedImage>>;
    struct MeshCopy {
        std::weak_ptr<const Mesh> source;
        VertexArray array;
        Buffer vertices;
        Buffer indices;
        Buffer instances;
    };

    // The copies of assets that are gone are freed before the driver is given a new one, so that a scene's textures
    // never share the driver's memory with those of the scene before it.
    template <typename Asset, typename Copies>
    void ForgetDeadBeforeAdding(const Asset* asset, const Copies& copies) {
        const auto found = copies.find(asset);
        if (found == copies.end() || found->second.source.expired()) ForgetDead();
    }
    class FileDecoder;

    void Upload(const Texture& texture);
    // In blocks only if `toBlocks` and the texture may be.
    Levels LevelsOf(const Texture& texture, Image image, bool toBlocks) const;
    void Store(const Texture& texture, const Levels& levels);
    const Sampler& SamplerFor(Wrap wrap, bool mipmaps) const;

    bool takesBlocks;
    std::array<Sampler, 4> samplers;
    std::unordered_map<const Texture*, TextureCopy> textures;
    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unique_ptr<FileDecoder> decoder;
};

}  // namespace engine::gl
