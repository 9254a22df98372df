#include "engine/render/gl/asset_cache.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/parallel.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_file.h"

namespace engine::gl {
namespace {

// From EXT_texture_filter_anisotropic.
constexpr GLenum kMaxAnisotropy = 0x84FE;
// A few letters a frame are not worth looking through the allocator's free blocks for.
constexpr std::size_t kBytesWorthReturning = 1 << 20;
// From EXT_texture_compression_s3tc.
constexpr GLenum kDxt1 = 0x83F0;
constexpr GLenum kDxt5 = 0x83F3;

// Textures are premultiplied, so that filtering draws no fringe from the colour of transparent texels.
void Premultiply(std::span<Pixel> pixels) {
    for (Pixel& pixel : pixels) {
        if (pixel.a == 255) continue;
        // Often most of a picture, such as a new atlas page, and with nothing to scale.
        if (pixel.a == 0) {
            pixel = {};
            continue;
        }
        const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
}

Image Halved(const Image& image) {
    Image half(std::max(image.width / 2, 1), std::max(image.height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        const int below = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, image.width - 1);
            const auto mean = [&](std::uint8_t Pixel::*channel) {
                const int sum = image.At(2 * x, 2 * y).*channel + image.At(right, 2 * y).*channel +
                                image.At(2 * x, below).*channel + image.At(right, below).*channel;
                return static_cast<std::uint8_t>((sum + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

// Made here and not by the driver, so that it can be done for many textures at once.
std::vector<Image> MipmapsOf(Image image, bool mipmaps) {
    Premultiply(image.pixels);
    std::vector<Image> levels;
    levels.push_back(std::move(image));
    while (mipmaps && levels.back().pixels.size() > 1) levels.push_back(Halved(levels.back()));
    return levels;
}

using Levels = std::variant<std::vector<Image>, std::vector<CompressedImage>>;

// Safe on any thread.
Levels LevelsFrom(Image image, bool mipmaps, bool inBlocks) {
    std::vector<Image> levels = MipmapsOf(std::move(image), mipmaps);
    if (!inBlocks) return levels;
    const auto format = IsOpaque(levels.front()) ? CompressedImage::Format::Dxt1 : CompressedImage::Format::Dxt5;
    std::vector<CompressedImage> blocks;
    for (Image& level : levels) {
        blocks.push_back(CompressedImage::Compress(level, format));
        level = {};
    }
    return blocks;
}

void StoreLevel(GLint level, const Image& image) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
}

void StoreLevel(GLint level, const CompressedImage& image) {
    glCompressedTexImage2D(GL_TEXTURE_2D, level, image.format == CompressedImage::Format::Dxt1 ? kDxt1 : kDxt5,
                           image.width, image.height, 0, static_cast<GLsizei>(image.bytes.size()), image.bytes.data());
}

void UploadRows(const Image& image, Texture::Rows rows) {
    if (rows.end <= rows.first) return;
    std::vector<Pixel> pixels(image.pixels.begin() + rows.first * image.width,
                              image.pixels.begin() + rows.end * image.width);
    Premultiply(pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, image.width, rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
}

void UploadRegion(Texture::Change& change) {
    Image& region = change.region;
    Premultiply(region.pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, change.x, change.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    region.pixels.data());
}

// Letters and sprites reach a page as many small pictures, whose memory the allocator would otherwise keep beside the
// driver's copy: it goes back to the system as soon as it comes to a sizeable amount, page by page.
void UploadChanges(std::vector<Texture::Change> changes) {
    std::size_t bytes = 0;
    for (Texture::Change& change : changes) {
        UploadRegion(change);
        bytes += change.region.pixels.size() * sizeof(Pixel);
        change.region = {};
    }
    if (bytes > kBytesWorthReturning) ReturnFreedMemory();
}

}  // namespace

// Decodes file textures on threads of its own, for the main thread to hand to the driver as it finds time. A decoded
// picture takes twice its size while it is made and a third more for its mipmaps, so only a few are in hand at once:
// one is begun only while those begun and not yet taken stay within the budget, and one larger than the budget waits
// until it can go alone.
class AssetCache::FileDecoder {
public:
    struct Wanted {
        std::weak_ptr<const Texture> texture;
        const Texture* key = nullptr;
        std::string path;
        std::size_t pixels = 0;
        bool mipmaps = true;
        bool inBlocks = false;

        bool IsOf(const Texture& other) const { return key == &other && !texture.expired(); }
    };
    struct Decoded {
        Wanted wanted;
        // Nothing when the file could not be read: drawing it then reads it again, and tells why it can't.
        std::optional<Levels> levels;
    };

    FileDecoder() {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2U, kMostThreads + 1) - 1;
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
    }
    ~FileDecoder() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        changed.notify_all();
    }
    FileDecoder(const FileDecoder&) = delete;
    FileDecoder& operator=(const FileDecoder&) = delete;

    // The largest first, with the budget for all that is in hand from now on.
    void Add(std::vector<Wanted> more, std::size_t mostPixelsInHand) {
        {
            const std::scoped_lock lock(mutex);
            pixelsInHand = mostPixelsInHand;
            for (Wanted& each : more) queued.push_back(std::move(each));
            std::ranges::stable_sort(queued, std::greater(), &Wanted::pixels);
        }
        changed.notify_all();
    }

    bool Has(const Texture& texture) const {
        const std::scoped_lock lock(mutex);
        const auto isOf = [&](const Wanted& each) { return each.IsOf(texture); };
        return std::ranges::any_of(queued, isOf) || std::ranges::any_of(begun, isOf) ||
               std::ranges::any_of(done, [&](const Decoded& each) { return each.wanted.IsOf(texture); });
    }

    // The first one done, waiting up to that long for one; nothing when none was done by then.
    std::optional<Decoded> Take(std::chrono::duration<double> wait) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, wait, [this] { return !done.empty() || IsIdleLocked(); });
        if (done.empty()) return std::nullopt;
        return TakeAt(done.begin());
    }

    // That texture's, when it is wanted here: waits for it when it is begun, and decodes it on this thread when it is
    // still to begin. So a texture once wanted here is kept as it would have been, however soon it is drawn.
    std::optional<Decoded> Claim(const Texture& texture) {
        std::unique_lock lock(mutex);
        if (const auto waiting = std::ranges::find_if(queued, [&](const Wanted& each) { return each.IsOf(texture); });
            waiting != queued.end()) {
            Decoded decoded{std::move(*waiting), std::nullopt};
            queued.erase(waiting);
            lock.unlock();
            decoded.levels = Make(decoded.wanted);
            return decoded;
        }
        changed.wait(
            lock, [&] { return std::ranges::none_of(begun, [&](const Wanted& each) { return each.IsOf(texture); }); });
        const auto found = std::ranges::find_if(done, [&](const Decoded& each) { return each.wanted.IsOf(texture); });
        if (found == done.end()) return std::nullopt;
        return TakeAt(found);
    }

    // Nothing is left to decode or to take.
    bool IsIdle() const {
        const std::scoped_lock lock(mutex);
        return IsIdleLocked();
    }

private:
    static constexpr unsigned kMostThreads = 4;

    bool IsIdleLocked() const { return queued.empty() && begun.empty() && done.empty(); }

    static std::optional<Levels> Make(const Wanted& wanted) {
        try {
            return LevelsFrom(PictureFile(wanted.path).Decode(), wanted.mipmaps, wanted.inBlocks);
        } catch (...) {
            return std::nullopt;
        }
    }

    Decoded TakeAt(std::deque<Decoded>::iterator at) {
        Decoded taken = std::move(*at);
        done.erase(at);
        inHand -= taken.wanted.pixels;
        changed.notify_all();
        return taken;
    }

    void Work() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            const auto next = std::ranges::find_if(
                queued, [this](const Wanted& each) { return inHand == 0 || inHand + each.pixels <= pixelsInHand; });
            if (next == queued.end()) {
                changed.wait(lock);
                continue;
            }
            Wanted wanted = std::move(*next);
            queued.erase(next);
            inHand += wanted.pixels;
            begun.push_back(wanted);
            lock.unlock();
            std::optional<Levels> levels = Make(wanted);
            lock.lock();
            std::erase_if(begun, [&](const Wanted& each) { return each.key == wanted.key; });
            done.push_back({std::move(wanted), std::move(levels)});
            changed.notify_all();
        }
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Wanted> queued;
    std::vector<Wanted> begun;
    std::deque<Decoded> done;
    std::size_t inHand = 0;  // the pixels of those begun and not yet taken
    std::size_t pixelsInHand = 0;
    bool stopping = false;
    // Last, so that they are joined before the rest goes.
    std::vector<std::jthread> workers;
};

void DescribeVertices(const Buffer& vertices, const Buffer& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    const auto describe = [](Attribute attribute, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Mesh::Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    describe(kPosition, 3, GL_FLOAT, offsetof(Mesh::Vertex, position));
    describe(kUv, 2, GL_FLOAT, offsetof(Mesh::Vertex, uv));
    describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Mesh::Vertex, color));

    glBindBuffer(GL_ARRAY_BUFFER, instances);
    constexpr GLuint kInstanceAttributes = sizeof(DrawList::Instance) / sizeof(Vec4);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kInstance + i);
        glVertexAttribDivisor(kInstance + i, 1);
        glVertexAttribPointer(kInstance + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Instance),
                              reinterpret_cast<const void*>(i * sizeof(Vec4)));
    }
}

AssetCache::~AssetCache() = default;

AssetCache::AssetCache() : takesBlocks(HasExtension("GL_EXT_texture_compression_s3tc")) {
    // In software, blending two mipmap levels doubles the cost of a texel, and anisotropy multiplies it.
    const bool software = IsSoftwareRenderer();
    const bool anisotropic = !software && HasExtension("GL_EXT_texture_filter_anisotropic");
    for (const Wrap wrap : {Wrap::Clamp, Wrap::Repeat}) {
        for (const bool mipmaps : {false, true}) {
            const Sampler& sampler = SamplerFor(wrap, mipmaps);
            const GLint mipmapFilter = software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmaps ? mipmapFilter : GL_LINEAR);
            for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
                glSamplerParameteri(sampler, axis, wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            }
            if (mipmaps && anisotropic) glSamplerParameterf(sampler, kMaxAnisotropy, 8);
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
    ForgetDeadBeforeAdding(&texture, textures);
    TextureCopy& copy = textures[&texture];
    const bool isNew = copy.source.expired();
    glBindTexture(GL_TEXTURE_2D, copy.name);
    if (!isNew && copy.version == texture.Version()) return;
    if (isNew && texture.StartsBlank()) {
        // What lies between the pieces is never sampled, and needs no pixels of its own.
        if (auto changes = texture.TakeChangesSince(0)) {
            copy.source = texture.weak_from_this();
            copy.inBlocks = false;
            copy.format = GL_RGBA8;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            UploadChanges(std::move(*changes));
            copy.version = texture.Version();
            return;
        }
    }
    // One that is being decoded already is not decoded again.
    if (isNew && decoder && !texture.Path().empty()) {
        if (auto decoded = decoder->Claim(texture); decoded && decoded->levels && texture.Version() == 0) {
            Store(texture, *decoded->levels);
            return;
        }
    }
    if (isNew || texture.HasMipmaps() || copy.inBlocks) {
        // Compressing here, in the frame that first draws it, would hold that frame up.
        Store(texture, LevelsOf(texture, texture.TakePixels(), false));
    } else if (!texture.IsRedrawable()) {
        UploadRows(texture.Pixels(), texture.RowsChangedSince(std::exchange(copy.version, texture.Version())));
    } else if (auto changes = texture.TakeChangesSince(copy.version)) {
        UploadChanges(std::move(*changes));
        copy.version = texture.Version();
    } else {
        Store(texture, MipmapsOf(texture.TakePixels(), false));
    }
}

void AssetCache::BeginFiles(std::vector<std::shared_ptr<Texture>> wanted, std::size_t mostPixelsInHand) {
    std::vector<FileDecoder::Wanted> more;
    for (const auto& texture : Lacking(std::move(wanted))) {
        if (texture->Path().empty() || (decoder && decoder->Has(*texture))) continue;
        more.push_back({texture, texture.get(), texture->Path(),
                        static_cast<std::size_t>(texture->Width()) * texture->Height(), texture->HasMipmaps(),
                        takesBlocks && texture->MayBeCompressed() && texture->Version() == 0});
    }
    if (more.empty()) return;
    if (!decoder) decoder = std::make_unique<FileDecoder>();
    decoder->Add(std::move(more), mostPixelsInHand);
}

bool AssetCache::StoreDecoded(std::chrono::duration<double> wait) {
    if (!decoder) return true;
    std::optional<FileDecoder::Decoded> decoded = decoder->Take(wait);
    if (!decoded) return decoder->IsIdle();
    // One that was drawn meanwhile is the driver's already; one drawn into is no longer the file's.
    const std::shared_ptr<const Texture> texture = decoded->wanted.texture.lock();
    if (decoded->levels && texture && texture->Version() == 0) {
        ForgetDeadBeforeAdding(texture.get(), textures);
        const auto found = textures.find(texture.get());
        if (found == textures.end() || found->second.source.expired()) Store(*texture, *decoded->levels);
    }
    return true;
}

std::vector<std::shared_ptr<Texture>> AssetCache::Lacking(std::vector<std::shared_ptr<Texture>> wanted) {
    ForgetDead();
    std::erase_if(wanted, [this](const auto& texture) {
        const auto found = textures.find(texture.get());
        return found != textures.end() && !found->second.source.expired();
    });
    return wanted;
}

std::string TextureKind::Name() const {
    const auto side = [](bool power) { return power ? 'P' : 'n'; };
    return fmt::format("{} {}{} {}",
                       storage == Storage::Dxt1   ? "dxt1"
                       : storage == Storage::Dxt5 ? "dxt5"
                                                  : "plain",
                       side(powerWide), side(powerHigh), mipmaps ? "mip" : "flat");
}

TextureKind AssetCache::KindOf(const Texture& texture) {
    Upload(texture);
    const TextureCopy& copy = textures[&texture];
    const auto isPower = [](int pixels) { return (pixels & (pixels - 1)) == 0; };
    return {copy.format == kDxt1   ? TextureKind::Storage::Dxt1
            : copy.format == kDxt5 ? TextureKind::Storage::Dxt5
                                   : TextureKind::Storage::Plain,
            isPower(texture.Width()), isPower(texture.Height()), texture.HasMipmaps()};
}

void AssetCache::Imitate(const Texture& texture, TextureKind kind) {
    Image blank(texture.Width(), texture.Height());
    Levels levels = MipmapsOf(blank, kind.mipmaps);
    if (kind.storage != TextureKind::Storage::Plain) {
        const auto format =
            kind.storage == TextureKind::Storage::Dxt1 ? CompressedImage::Format::Dxt1 : CompressedImage::Format::Dxt5;
        std::vector<CompressedImage> blocks;
        for (const Image& level : std::get<std::vector<Image>>(levels)) {
            blocks.push_back(CompressedImage::Compress(level, format));
        }
        levels = std::move(blocks);
    }
    Store(texture, levels);
}

AssetCache::Levels AssetCache::LevelsOf(const Texture& texture, Image image, bool toBlocks) const {
    // Once drawn into, a file's picture is no longer the file's, and is updated row by row.
    return LevelsFrom(std::move(image), texture.HasMipmaps(),
                      toBlocks && takesBlocks && texture.MayBeCompressed() && texture.Version() == 0);
}

void AssetCache::Store(const Texture& texture, const Levels& levels) {
    TextureCopy& copy = textures[&texture];
    copy.source = texture.weak_from_this();
    copy.version = texture.Version();
    copy.inBlocks = std::holds_alternative<std::vector<CompressedImage>>(levels);
    copy.format = GL_RGBA8;
    if (const auto* blocks = std::get_if<std::vector<CompressedImage>>(&levels)) {
        copy.format = blocks->front().format == CompressedImage::Format::Dxt1 ? kDxt1 : kDxt5;
    }
    glBindTexture(GL_TEXTURE_2D, copy.name);
    std::visit(
        [](const auto& each) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(each.size()) - 1);
            for (GLint level = 0; level < static_cast<GLint>(each.size()); ++level) StoreLevel(level, each[level]);
        },
        levels);
}

const Buffer& AssetCache::Bind(const Mesh& mesh) {
    ForgetDeadBeforeAdding(&mesh, meshes);
    MeshCopy& copy = meshes[&mesh];
    glBindVertexArray(copy.array);
    if (!copy.source.expired()) return copy.instances;
    copy.source = mesh.weak_from_this();
    const Mesh::Geometry geometry = mesh.HandOver();
    Fill(GL_ARRAY_BUFFER, copy.vertices, geometry.vertices, GL_STATIC_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, copy.indices, geometry.indices, GL_STATIC_DRAW);
    DescribeVertices(copy.vertices, copy.instances);
    return copy.instances;
}

void AssetCache::ForgetDead() {
    const auto isDead = [](const auto& entry) { return entry.second.source.expired(); };
    std::erase_if(textures, isDead);
    std::erase_if(meshes, isDead);
}

}  // namespace engine::gl
