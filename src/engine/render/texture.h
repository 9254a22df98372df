#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A colour as pictures store it. Alpha is straight, not premultiplied.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Pixel From(Color color);
    friend bool operator==(Pixel, Pixel) = default;
};

// Pixels in memory, the top row first. Safe on any thread.
struct Image {
    static constexpr int kMaxSide = 4096;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    // PNG or JPEG from anywhere. Nothing for other bytes, or for a picture with a longer side than the limit, which
    // is refused before any memory is set aside for it.
    static std::optional<Image> Decode(std::string_view bytes, int maxSide = kMaxSide);
    // A PNG, JPEG or SVG resource; an SVG is drawn at `svgScale` times its own size. Throws DataError. Main thread
    // only.
    static Image Read(const std::string& path, float svgScale = 1);

    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 90) const;
    // Throws std::runtime_error when the file can't be written.
    void SavePng(const std::filesystem::path& file) const;

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Copies a picture in with its top left corner at (x, y). What overhangs is left out.
    void Paste(const Image& source, int x, int y);
};

// A picture to draw with; in data, the path of a PNG, JPEG or SVG file. Texture coordinates run from (0, 0) at the top
// left to (1, 1) at the bottom right. Nothing here needs a GL context: a file is decoded and uploaded when first drawn.
//
// A driver that can may keep a file's picture in compressed blocks, unless `textures/plain.yaml` lists the file, or a
// folder of it ("textures/effects/"). Blocks take a quarter or an eighth of the memory, but a software driver samples
// them at about twice the cost, so what covers much of the picture for little memory is better listed.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    struct Rows {
        int first;
        int end;
    };
    struct Change {
        Image region;
        int x = 0;
        int y = 0;
    };

    static std::shared_ptr<Texture> Load(const std::string& path);
    // Without mipmaps it is cheaper to update and to draw, but must be drawn near its own size.
    static std::shared_ptr<Texture> FromImage(Image image, bool mipmaps = true);
    // A picture that can be drawn again whenever it is wanted, as it is at that moment, such as a sprite at some scale
    // or a page of sprites. Like a file's, its pixels are let go once the driver has a copy of its own; an update is
    // then only noted until the driver has taken it.
    static std::shared_ptr<Texture> Redrawable(Image image, std::function<Image()> redraw, bool mipmaps = true);
    // A redrawable picture without mipmaps that starts out clear, such as a new page of sprites. Until the driver has a
    // copy, only what is drawn into it is kept, and not the whole picture.
    static std::shared_ptr<Texture> Blank(glm::ivec2 size, std::function<Image()> redraw);
    // Every texture that was loaded from a file and is still in use.
    static std::vector<std::shared_ptr<Texture>> AllLoaded();

    // Empty unless it came from a file.
    const std::string& Path() const { return path; }
    // A file's picture, unless listed as to be kept plain.
    bool MayBeCompressed() const { return !path.empty() && !keptPlain; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    bool HasMipmaps() const { return mipmaps; }
    const Image& Pixels() const;
    // The pixels for the driver's own copy. Those of a file or a drawing are handed over, and not kept.
    Image TakePixels() const;

    void Update(Image region, int x, int y);
    // Of a blank texture that no driver has taken yet: keeps only its top rows, which must hold all that was drawn.
    void CutTo(int height);
    // Changes with every update.
    std::uint32_t Version() const { return version; }
    Rows RowsChangedSince(std::uint32_t earlierVersion) const;
    bool IsRedrawable() const { return static_cast<bool>(redraw); }
    // Made blank, so that its updates since version 0, while still all known, are the whole of it.
    bool StartsBlank() const { return isBlank; }
    // Of a redrawable texture: the updates since that version, which are forgotten here. Nothing when they are no
    // longer all known; then TakePixels draws the whole picture again.
    std::optional<std::vector<Change>> TakeChangesSince(std::uint32_t earlierVersion) const;

private:
    static constexpr std::size_t kUpdatesRemembered = 256;

    Texture() = default;
    void ForgetChanges() const;

    std::string path;
    bool keptPlain = false;
    glm::ivec2 size{0};
    bool mipmaps = true;
    bool isBlank = false;
    std::uint32_t version = 0;
    std::vector<Rows> recentUpdates;
    std::function<Image()> redraw;
    mutable std::optional<Image> image;
    // Those of a redrawable texture since this version, which are dropped when they outgrow the texture itself.
    mutable std::vector<Change> changes;
    mutable std::size_t changedPixels = 0;
    mutable std::uint32_t changesSince = 0;
};

}  // namespace engine
