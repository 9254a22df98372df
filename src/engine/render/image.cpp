/*
 * Decodes pictures from memory, encodes them as PNG or JPEG, and copies pixels between them, with
 * SDL_image doing the codec work. Decoded surfaces are blitted into an Image's own RGBA pixels
 * through a surface that borrows them, and encoding reads through the same kind of view. A failed
 * decoding gives no value from Image::Decode but a DataError from PictureFile::Decode, while
 * failed writing throws std::runtime_error.
 */
#include <fstream>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/data.h"
#include "engine/render/picture_file.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

// SDL_image would otherwise start its codecs at first use, which is not safe on two threads at once.
void StartCodecs() {
    // A static local is initialized once, and other threads that arrive meanwhile wait until it is
    // done.
    [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // SDL frees a thread's last error message only for the threads that it started itself.
    struct ThreadEnd {
        ~ThreadEnd() { SDL_TLSCleanup(); }
    };
    thread_local const ThreadEnd threadEnd;
}

// The stream doesn't copy, so `bytes` must outlive it.
Stream StreamOf(std::string_view bytes) {
    return Stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

// A view of the picture's own pixels.
Surface SurfaceOver(const Image& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

std::optional<Image> ToImage(Surface decoded) {
    if (!decoded) return std::nullopt;
    Image image(decoded->w, decoded->h);
    const Surface target = SurfaceOver(image);
    // Without this, a source with alpha would be blended onto the target instead of being copied,
    // alpha included.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (!target || SDL_BlitSurface(decoded.get(), nullptr, target.get(), nullptr) != 0) return std::nullopt;
    return image;
}

// Runs one of SDL_image's writers into memory.
template <class Save>
std::string Encode(const Image& image, Save save) {
    StartCodecs();
    const Surface surface = SurfaceOver(image);
    // Room for noise, which no format can shrink, and for the headers.
    std::string bytes(image.pixels.size() * 6 + 4096, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!surface || !stream || save(surface.get(), stream.get()) != 0) {
        throw std::runtime_error(fmt::format("can't encode a picture: {}", SDL_GetError()));
    }
    // The write position is the encoded length; what follows it is unused room.
    return bytes.substr(0, SDL_RWtell(stream.get()));
}

}  // namespace

Pixel Pixel::From(Color color) {
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
    // cut to 255.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Image::Image(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes, int maxSide) {
    // Measured before decoding, so that a picture with a side over `maxSide` is refused without
    // its pixels being unpacked.
    const auto size = MeasureBitmap(bytes);
    if (!size || std::max(size->x, size->y) > maxSide) return std::nullopt;
    StartCodecs();
    return ToImage(Surface(IMG_Load_RW(StreamOf(bytes).get(), 0)));
}

Image Image::Read(const std::string& path, float svgScale) {
    return PictureFile(path).Decode(svgScale);
}

Image PictureFile::Decode(float svgScale) const {
    // The lower limit catches sides that round to 0: a 10 x 4 drawing at scale 0.1 rounds to 1 x 0
    // and is drawn 1 x 1. Bitmaps ignore the scale.
    const glm::ivec2 drawn = glm::clamp(glm::ivec2(glm::round(Vec2(size) * svgScale)), 1, Image::kMaxSide);
    auto image =
        isSvg ? ToImage(Surface(IMG_LoadSizedSVG_RW(StreamOf(bytes).get(), drawn.x, drawn.y))) : Image::Decode(bytes);
    if (!image) throw DataError(fmt::format("{} is damaged: {}", path, SDL_GetError()));
    return std::move(*image);
}

std::string Image::EncodePng() const {
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

std::string Image::EncodeJpeg(int quality) const {
    return Encode(*this,
                  [quality](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, 0, quality); });
}

void Image::SavePng(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << EncodePng();
    // Closing flushes what is still buffered, so the check below sees a failed last write too.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("can't write {}", file.string()));
}

// Overwrites without blending, and clips to this picture. A source 4 wide at x = -1 can fill
// columns 0 to 2, from its own columns 1 to 3.
void Image::Paste(const Image& source, int x, int y) {
    for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + source.width, width); ++column) {
            At(column, row) = source.At(column - x, row - y);
        }
    }
}

}  // namespace engine
