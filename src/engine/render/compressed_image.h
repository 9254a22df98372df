#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// A picture in blocks of 4x4 texels, in the formats that a driver with S3TC samples as they are: DXT1, 8 bytes a
// block, for an opaque picture, and DXT5, 16 bytes, for one with alpha. A side that is no multiple of four, as in the
// smallest mipmap levels, is padded with copies of the edge texels. Safe on any thread.
//
// Each block is fitted on its own: endpoints from the principal axis of its colours, refined once by least squares,
// or its mean colour where that comes nearer, as in a gentle gradient. That is fast, and close on flat-colour art: a
// block of one colour comes within one step of it in each channel, and one of two colours within the rounding of
// those colours to 5, 6 and 5 bits.
struct CompressedImage {
    enum class Format { Dxt1, Dxt5 };
    static constexpr int kBlockSide = 4;

    // For DXT1 the picture's alpha is left out. A large picture is shared out among a few threads.
    static CompressedImage Compress(const Image& image, Format format);

    int BlocksWide() const { return (width + kBlockSide - 1) / kBlockSide; }
    int BlocksHigh() const { return (height + kBlockSide - 1) / kBlockSide; }
    std::size_t BlockBytes() const { return format == Format::Dxt1 ? 8 : 16; }

    int width = 0;
    int height = 0;
    Format format = Format::Dxt1;
    // Block by block, from the top left, a row of blocks at a time.
    std::vector<std::uint8_t> bytes;
};

// Whether every pixel has full alpha.
bool IsOpaque(const Image& image);

}  // namespace engine
