/*
 * Compresses small painted images and decodes the blocks again to see how far the texels have
 * moved. The decoder is written here from the format's rules and shares no code with the encoder's
 * arithmetic, so it can show an error in it. Each case names an image, a format and the largest
 * colour and alpha errors allowed. The loop at the end compares every texel and also looks for
 * colours brighter than their alpha.
 */
#include "engine/render/compressed_image.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <gmock/gmock.h>

namespace engine {
namespace {

using Format = CompressedImage::Format;

// A decoder that follows the formats' definition, as a driver would sample the blocks.
Image Decoded(const CompressedImage& compressed) {
    Image image(compressed.width, compressed.height);
    const std::uint8_t* block = compressed.bytes.data();
    const auto word = [](const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); };
    // Widens 5-6-5 bits to the range 0 to 255 but keeps the fractions, so that rounding happens
    // once, when the texel is written.
    const auto expanded = [](std::uint16_t packed) {
        const int r = packed >> 11, g = packed >> 5 & 63, b = packed & 31;
        return std::array<double, 3>{r * 255.0 / 31, g * 255.0 / 63, b * 255.0 / 31};
    };
    for (int row = 0; row < compressed.BlocksHigh(); ++row) {
        for (int column = 0; column < compressed.BlocksWide(); ++column, block += compressed.BlockBytes()) {
            std::array<int, 16> alphas;
            alphas.fill(255);
            const std::uint8_t* colours = block;
            if (compressed.format == Format::Dxt5) {
                const int a0 = block[0], a1 = block[1];
                // The last two entries start as 0 and 255 because the five-step mode leaves them
                // so. The seven-step mode, chosen by a0 > a1, overwrites them with blends. With a0
                // = 210 and a1 = 0, entry 2 is 6 × 210 / 7 = 180.
                std::array<double, 8> values{double(a0), double(a1), 0, 0, 0, 0, 0, 255};
                const int steps = a0 > a1 ? 7 : 5;
                for (int i = 1; i < steps; ++i) values[1 + i] = ((steps - i) * a0 + i * a1) / double(steps);
                std::uint64_t choices = 0;
                // Six bytes, lowest first, make 48 bits, or three for each of the 16 texels. Texel
                // 5 reads bits 15 to 17.
                for (int i = 0; i < 6; ++i) choices |= std::uint64_t{block[2 + i]} << (8 * i);
                for (int i = 0; i < 16; ++i) alphas[i] = static_cast<int>(std::lround(values[choices >> (3 * i) & 7]));
                colours += 8;
            }
            const std::uint16_t c0 = word(colours), c1 = word(colours + 2);
            const auto e0 = expanded(c0), e1 = expanded(c1);
            // In Dxt1 the order of the endpoints chooses the mode: with c0 <= c1 there is one
            // blend halfway, and choice 3 is a clear hole. Dxt5 has its own alpha, so its colours
            // always use the thirds.
            const bool withHoles = compressed.format == Format::Dxt1 && c0 <= c1;
            std::array<std::array<double, 3>, 4> palette{e0, e1};
            for (int c = 0; c < 3; ++c) {
                palette[2][c] = withHoles ? (e0[c] + e1[c]) / 2 : (2 * e0[c] + e1[c]) / 3;
                palette[3][c] = withHoles ? 0 : (e0[c] + 2 * e1[c]) / 3;
            }
            const std::uint32_t choices = colours[4] | colours[5] << 8 | colours[6] << 16 | colours[7] << 24;
            for (int i = 0; i < 16; ++i) {
                const int x = column * 4 + i % 4, y = row * 4 + i / 4;
                // Blocks at the right and bottom may reach past the image. One of 5 by 3 takes two
                // blocks, and columns 5 to 7 and row 3 are dropped.
                if (x >= image.width || y >= image.height) continue;
                const std::uint32_t choice = choices >> (2 * i) & 3;
                const auto& colour = palette[choice];
                const auto channel = [&](int c) { return static_cast<std::uint8_t>(std::lround(colour[c])); };
                const int alpha = withHoles && choice == 3 ? 0 : alphas[i];
                image.At(x, y) = {channel(0), channel(1), channel(2), static_cast<std::uint8_t>(alpha)};
            }
        }
    }
    return image;
}

Image Painted(int width, int height, auto paint) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = paint(x, y);
    }
    return image;
}

std::uint8_t Lerp(int from, int to, double share) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

// From the top colour down to the bottom one, row by row: a sky.
Image Sky(int width, int height, Pixel top, Pixel bottom) {
    return Painted(width, height, [&](int, int y) {
        // Dividing by height - 1 gives the last row exactly the bottom colour; the height must
        // therefore be more than 1.
        const double share = y / (height - 1.0);
        return Pixel{Lerp(top.r, bottom.r, share), Lerp(top.g, bottom.g, share), Lerp(top.b, bottom.b, share), 255};
    });
}

struct Case {
    std::string name;
    Image image;
    Format format;
    // The most that a colour channel may be off, and alpha.
    int colourError;
    int alphaError;
};

TEST(CompressedImage, ComesBackWithinItsErrorAtAnySize) {
    constexpr Pixel kBrick{187, 67, 41, 255}, kCream{244, 229, 196, 255}, kClear{};
    // A limit of 4 follows from the grid: five bits step by 255 / 31, about 8.2 levels, so the
    // nearest step is about 4 away at most. Black and white lie on the grid exactly and may not be
    // off at all.
    const std::vector<Case> cases{
        // Off the 5-6-5 grid in every channel, so that only the thirds between endpoints reach it.
        {"flat", Image(8, 8, {13, 201, 78, 255}), Format::Dxt1, 1, 0},
        {"edge", Painted(12, 8, [&](int x, int y) { return x + y < 9 ? kBrick : kCream; }), Format::Dxt1, 4, 0},
        {"black and white",
         Painted(4, 4,
                 [](int x, int) {
                     return x < 2 ? Pixel{0, 0, 0, 255} : Pixel{255, 255, 255, 255};
                 }),
         Format::Dxt1, 0, 0},
        // Steps of a level or less a block, which would band if each block were rounded to 5-6-5 alone.
        {"gentle sky", Sky(4, 64, {120, 190, 240, 255}, {131, 197, 251, 255}), Format::Dxt1, 2, 0},
        {"sky", Sky(8, 64, {92, 158, 231, 255}, {201, 228, 252, 255}), Format::Dxt1, 4, 0},
        {"ramp",
         Painted(64, 4,
                 [](int x, int) {
                     // Red rises while blue falls, so endpoints made of each channel's lowest and
                     // highest values would miss the line on which a block's colours lie.
                     return Pixel{Lerp(0, 255, x / 63.0), 40, Lerp(255, 0, x / 63.0), 255};
                 }),
         Format::Dxt1, 4, 0},
        // Premultiplied, as textures are drawn: a disc on nothing. A block of its rim holds more shades than four, so
        // those between are further off.
        {"cut out",
         Painted(16, 16,
                 [](int x, int y) {
                     // Full up to 5.5 from the centre, nothing beyond 6.5, and an even fall
                     // between. At a distance of 6 the share is 0.5, which gives an alpha of 128
                     // and a red of 115.
                     const double rim = std::clamp(6.5 - std::hypot(x - 7.5, y - 7.5), 0.0, 1.0);
                     const std::uint8_t alpha = Lerp(0, 255, rim);
                     // The colour shrinks by the same share as alpha, so no channel of the source
                     // exceeds its alpha.
                     return Pixel{Lerp(0, 230, rim), Lerp(0, 180, rim), Lerp(0, 20, rim), alpha};
                 }),
         Format::Dxt5, 26, 8},
        {"fading",
         Painted(4, 32,
                 [](int, int y) {
                     // Black throughout, so that only alpha is tested. Rows are about 8.2 levels
                     // apart, and a block spans about 25.
                     return Pixel{0, 0, 0, Lerp(0, 255, y / 31.0)};
                 }),
         Format::Dxt5, 0, 2},
        {"one texel", Image(1, 1, kBrick), Format::Dxt1, 1, 0},
        {"odd sides", Painted(5, 3, [&](int x, int) { return x < 4 ? kBrick : kClear; }), Format::Dxt5, 4, 0},
        {"odd sides, opaque", Painted(7, 6, [&](int x, int y) { return (x + y) % 5 == 0 ? kCream : kBrick; }),
         Format::Dxt1, 4, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const CompressedImage compressed = CompressedImage::Compress(each.image, each.format);
        // The decoder reads as many bytes as these counts call for without checking, so a wrong
        // size has to stop the test before it runs.
        ASSERT_EQ(compressed.bytes.size(), compressed.BlocksWide() * compressed.BlocksHigh() * compressed.BlockBytes());
        // Rounded up, so that a partly filled block is still stored: a width of 5 gives 8 / 4 = 2.
        ASSERT_EQ(compressed.BlocksWide(), (each.image.width + 3) / 4);
        const Image decoded = Decoded(compressed);
        int colourError = 0, alphaError = 0, glow = 0;
        for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
            const Pixel got = decoded.pixels[i], wanted = each.image.pixels[i];
            colourError = std::max(
                {colourError, std::abs(got.r - wanted.r), std::abs(got.g - wanted.g), std::abs(got.b - wanted.b)});
            alphaError = std::max(alphaError, std::abs(got.a - wanted.a));
            // Starts from 0, so only a channel above its own alpha counts. It looks at the decoded
            // texel alone, because errors in colour and alpha that are each within limits can
            // still add up.
            glow = std::max({glow, got.r - got.a, got.g - got.a, got.b - got.a});
            // Clear stays clear and solid stays solid, or edges would fringe.
            if (wanted.a == 0 || wanted.a == 255) {
                // Stricter than alphaError, which would let a clear texel of the disc come back
                // with an alpha of 8.
                ASSERT_EQ(got.a, wanted.a) << "at texel " << i;
            }
        }
        EXPECT_LE(colourError, each.colourError);
        EXPECT_LE(alphaError, each.alphaError);
        // A premultiplied colour beyond its alpha would lighten what lies behind it.
        EXPECT_LE(glow, 4);
    }
}

}  // namespace
}  // namespace engine
