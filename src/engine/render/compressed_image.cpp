#include "engine/render/compressed_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/parallel.h"

namespace engine {
namespace {

constexpr int kTexels = 16;
using Block = std::array<Pixel, kTexels>;
using Colours = std::array<glm::ivec3, kTexels>;
// A colour in 5, 6 and 5 bits, as a block keeps its two endpoints.
using Packed = std::uint16_t;

constexpr int Expanded(int value, int bits) {
    return value << (8 - bits) | value >> (2 * bits - 8);
}

// The colour a third of the way from the first endpoint to the second.
constexpr int Third(int first, int second) {
    return (2 * first + second + 1) / 3;
}

// For every 8-bit value, the two endpoints of the given bits whose third comes nearest it: within one.
struct EndpointPair {
    int first = 0;
    int second = 0;
};
std::array<EndpointPair, 256> NearestThirds(int bits) {
    // Endpoints more than two steps apart come no nearer.
    constexpr int kReach = 2;
    std::array<EndpointPair, 256> nearest{};
    for (int value = 0; value < 256; ++value) {
        int least = 256;
        for (int first = 0; first < (1 << bits); ++first) {
            for (int second = std::max(first - kReach, 0); second <= std::min(first + kReach, (1 << bits) - 1);
                 ++second) {
                const int error = std::abs(Third(Expanded(first, bits), Expanded(second, bits)) - value);
                if (error < least) {
                    least = error;
                    nearest[value] = {first, second};
                }
            }
        }
    }
    return nearest;
}
// Made at first use, which takes well under a millisecond.
const std::array<EndpointPair, 256>& ThirdsIn(int bits) {
    static const std::array<EndpointPair, 256> in5Bits = NearestThirds(5);
    static const std::array<EndpointPair, 256> in6Bits = NearestThirds(6);
    return bits == 5 ? in5Bits : in6Bits;
}

Packed Pack(int red, int green, int blue) {
    return static_cast<Packed>(red << 11 | green << 5 | blue);
}

glm::ivec3 Unpack(Packed packed) {
    return {Expanded(packed >> 11, 5), Expanded(packed >> 5 & 63, 6), Expanded(packed & 31, 5)};
}

Packed Quantized(Vec3 colour) {
    const auto step = [](float channel, int most) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 255.0f) * static_cast<float>(most) / 255));
    };
    return Pack(step(colour.r, 31), step(colour.g, 63), step(colour.b, 31));
}

int SquaredDistance(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The endpoints, the greater first, and two bits a texel: 0 and 1 for the endpoints, 2 and 3 for the colours a third
// and two thirds of the way from the first to the second.
struct ColourBlock {
    Packed first = 0;
    Packed second = 0;
    std::uint32_t choices = 0;
};

struct Fit {
    ColourBlock block;
    int error = 0;
};

// Each texel takes the nearest of the four colours. In a DXT1 block, endpoints in the other order would mean a block
// with holes, so equal endpoints make a block of one colour.
Fit Assign(const Colours& texels, Packed first, Packed second) {
    if (first < second) std::swap(first, second);
    Fit fit{{first, second, 0}, 0};
    const glm::ivec3 a = Unpack(first), b = Unpack(second);
    if (first == second) {
        for (const glm::ivec3& texel : texels) fit.error += SquaredDistance(texel, a);
        return fit;
    }
    const std::array<glm::ivec3, 4> palette{a, b, (2 * a + b + 1) / 3, (a + 2 * b + 1) / 3};
    for (int i = 0; i < kTexels; ++i) {
        int least = std::numeric_limits<int>::max();
        std::uint32_t nearest = 0;
        for (std::uint32_t choice = 0; choice < 4; ++choice) {
            const int error = SquaredDistance(texels[i], palette[choice]);
            if (error < least) {
                least = error;
                nearest = choice;
            }
        }
        fit.block.choices |= nearest << (2 * i);
        fit.error += least;
    }
    return fit;
}

// The endpoints that suit the texels' choices best, by least squares; nothing when all chose alike.
std::optional<std::pair<Vec3, Vec3>> Refined(const Colours& texels, std::uint32_t choices) {
    constexpr std::array<float, 4> kShareOfFirst{1, 0, 2.0f / 3, 1.0f / 3};
    float firstFirst = 0, firstSecond = 0, secondSecond = 0;
    Vec3 towardFirst(0), towardSecond(0);
    for (int i = 0; i < kTexels; ++i) {
        const float share = kShareOfFirst[choices >> (2 * i) & 3];
        const float rest = 1 - share;
        firstFirst += share * share;
        firstSecond += share * rest;
        secondSecond += rest * rest;
        towardFirst += share * Vec3(texels[i]);
        towardSecond += rest * Vec3(texels[i]);
    }
    const float determinant = firstFirst * secondSecond - firstSecond * firstSecond;
    if (determinant < 1e-3f) return std::nullopt;
    return std::pair((towardFirst * secondSecond - towardSecond * firstSecond) / determinant,
                     (towardSecond * firstFirst - towardFirst * firstSecond) / determinant);
}

// A third of the way between two endpoints that straddle the colour, channel by channel.
ColourBlock OneColour(Pixel colour) {
    const EndpointPair red = ThirdsIn(5)[colour.r];
    const EndpointPair green = ThirdsIn(6)[colour.g];
    const EndpointPair blue = ThirdsIn(5)[colour.b];
    const Packed first = Pack(red.first, green.first, blue.first);
    const Packed second = Pack(red.second, green.second, blue.second);
    if (first > second) return {first, second, 0xAAAAAAAA};
    if (first < second) return {second, first, 0xFFFFFFFF};
    return {first, first, 0};
}

// The ends of the colours' spread along their principal axis.
std::pair<Vec3, Vec3> Extremes(const Colours& texels, Vec3 mean) {
    glm::mat3 spread(0);
    for (const glm::ivec3& texel : texels) {
        const Vec3 offset = Vec3(texel) - mean;
        spread += glm::outerProduct(offset, offset);
    }
    // By power iteration, from the column of the channel that varies most.
    int widest = 0;
    for (int channel = 1; channel < 3; ++channel) {
        if (spread[channel][channel] > spread[widest][widest]) widest = channel;
    }
    Vec3 axis = spread[widest];
    for (int step = 0; step < 4; ++step) {
        axis = spread * axis;
        const float longest = std::max({std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)});
        if (longest == 0) break;
        axis /= longest;
    }
    if (axis == Vec3(0)) return {mean, mean};
    axis = glm::normalize(axis);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const glm::ivec3& texel : texels) {
        const float along = glm::dot(Vec3(texel) - mean, axis);
        low = std::min(low, along);
        high = std::max(high, along);
    }
    return {mean + axis * high, mean + axis * low};
}

// The endpoints nearest those given, channel by channel, as the texels' choices would show them: rounding each to its
// nearest step can be further off than the steps on either side, once the thirds between endpoints are rounded too.
std::pair<Packed, Packed> Snapped(const Colours& texels, std::uint32_t choices, Vec3 first, Vec3 second) {
    std::array<int, 3> firstSteps{}, secondSteps{};
    for (int channel = 0; channel < 3; ++channel) {
        const int bits = channel == 1 ? 6 : 5, most = (1 << bits) - 1;
        const auto below = [&](float value) {
            return std::clamp(static_cast<int>(std::floor(value * static_cast<float>(most) / 255)), 0, most - 1);
        };
        int least = std::numeric_limits<int>::max();
        for (const int a : {below(first[channel]), below(first[channel]) + 1}) {
            for (const int b : {below(second[channel]), below(second[channel]) + 1}) {
                const int ea = Expanded(a, bits), eb = Expanded(b, bits);
                const std::array<int, 4> shown{ea, eb, Third(ea, eb), Third(eb, ea)};
                int error = 0;
                for (int i = 0; i < kTexels; ++i) {
                    const int off = shown[choices >> (2 * i) & 3] - texels[i][channel];
                    error += off * off;
                }
                if (error < least) {
                    least = error;
                    firstSteps[channel] = a;
                    secondSteps[channel] = b;
                }
            }
        }
    }
    return {Pack(firstSteps[0], firstSteps[1], firstSteps[2]), Pack(secondSteps[0], secondSteps[1], secondSteps[2])};
}

int ErrorOf(const Colours& texels, const ColourBlock& block) {
    const glm::ivec3 a = Unpack(block.first), b = Unpack(block.second);
    const std::array<glm::ivec3, 4> palette{a, b, (2 * a + b + 1) / 3, (a + 2 * b + 1) / 3};
    int error = 0;
    for (int i = 0; i < kTexels; ++i) error += SquaredDistance(texels[i], palette[block.choices >> (2 * i) & 3]);
    return error;
}

ColourBlock FitColours(const Block& block) {
    if (std::ranges::all_of(block, [&](Pixel texel) {
            return texel.r == block[0].r && texel.g == block[0].g && texel.b == block[0].b;
        })) {
        return OneColour(block[0]);
    }
    Colours texels;
    std::ranges::transform(block, texels.begin(), [](Pixel texel) { return glm::ivec3(texel.r, texel.g, texel.b); });
    Vec3 mean(0);
    for (const glm::ivec3& texel : texels) mean += Vec3(texel);
    mean /= static_cast<float>(kTexels);
    const auto [high, low] = Extremes(texels, mean);
    Fit best = Assign(texels, Quantized(high), Quantized(low));
    const auto tryFit = [&](const Fit& other) {
        if (other.error < best.error) best = other;
    };
    if (const auto refined = Refined(texels, best.block.choices)) {
        const auto [first, second] = Snapped(texels, best.block.choices, refined->first, refined->second);
        tryFit(Assign(texels, first, second));
    }
    // A gentle gradient, such as a sky's, has blocks of nearly one colour; their mean is drawn truer than the ends
    // of their spread, which round to the same step.
    const glm::ivec3 middle(glm::round(mean));
    const ColourBlock flat = OneColour({static_cast<std::uint8_t>(middle.r), static_cast<std::uint8_t>(middle.g),
                                        static_cast<std::uint8_t>(middle.b), 255});
    tryFit({flat, ErrorOf(texels, flat)});
    return best.block;
}

void WriteColours(const ColourBlock& colours, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(colours.first);
    out[1] = static_cast<std::uint8_t>(colours.first >> 8);
    out[2] = static_cast<std::uint8_t>(colours.second);
    out[3] = static_cast<std::uint8_t>(colours.second >> 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(colours.choices >> (8 * i));
}

// The eight alpha values of a DXT5 block: with the greater endpoint first, six steps between them; otherwise four,
// and 0 and 255.
std::array<int, 8> AlphaPalette(int first, int second) {
    std::array<int, 8> values{first, second};
    if (first > second) {
        for (int step = 1; step < 7; ++step) values[1 + step] = ((7 - step) * first + step * second + 3) / 7;
    } else {
        for (int step = 1; step < 5; ++step) values[1 + step] = ((5 - step) * first + step * second + 2) / 5;
        values[6] = 0;
        values[7] = 255;
    }
    return values;
}

struct AlphaFit {
    std::uint64_t choices = 0;
    int error = 0;
};

AlphaFit AssignAlpha(const Block& block, const std::array<int, 8>& palette) {
    AlphaFit fit;
    for (int i = 0; i < kTexels; ++i) {
        int least = std::numeric_limits<int>::max();
        std::uint64_t nearest = 0;
        for (std::uint64_t choice = 0; choice < 8; ++choice) {
            const int error = std::abs(block[i].a - palette[choice]);
            if (error < least) {
                least = error;
                nearest = choice;
            }
        }
        fit.choices |= nearest << (3 * i);
        fit.error += least * least;
    }
    return fit;
}

// Steps between the least and the most alpha; or, where the block is partly clear or partly solid, steps between the
// values in between, which the edge of a cut-out shape needs finer.
void WriteAlpha(const Block& block, std::uint8_t* out) {
    int least = 255, most = 0, leastBetween = 255, mostBetween = 0;
    for (const Pixel texel : block) {
        least = std::min<int>(least, texel.a);
        most = std::max<int>(most, texel.a);
        if (texel.a == 0 || texel.a == 255) continue;
        leastBetween = std::min<int>(leastBetween, texel.a);
        mostBetween = std::max<int>(mostBetween, texel.a);
    }
    std::pair endpoints(most, least);
    AlphaFit best = AssignAlpha(block, AlphaPalette(most, least));
    if (leastBetween <= mostBetween && (least == 0 || most == 255)) {
        const AlphaFit other = AssignAlpha(block, AlphaPalette(leastBetween, mostBetween));
        if (other.error < best.error) {
            best = other;
            endpoints = {leastBetween, mostBetween};
        }
    }
    out[0] = static_cast<std::uint8_t>(endpoints.first);
    out[1] = static_cast<std::uint8_t>(endpoints.second);
    for (int i = 0; i < 6; ++i) out[2 + i] = static_cast<std::uint8_t>(best.choices >> (8 * i));
}

Block Gather(const Image& image, int column, int row) {
    Block block;
    for (int y = 0; y < CompressedImage::kBlockSide; ++y) {
        const int atY = std::min(row * CompressedImage::kBlockSide + y, image.height - 1);
        for (int x = 0; x < CompressedImage::kBlockSide; ++x) {
            block[y * CompressedImage::kBlockSide + x] =
                image.At(std::min(column * CompressedImage::kBlockSide + x, image.width - 1), atY);
        }
    }
    return block;
}

}  // namespace

CompressedImage CompressedImage::Compress(const Image& image, Format format) {
    CompressedImage compressed;
    compressed.width = image.width;
    compressed.height = image.height;
    compressed.format = format;
    compressed.bytes.resize(compressed.BlocksWide() * compressed.BlocksHigh() * compressed.BlockBytes());
    // In bands, so that one large picture is not the last to be done of many.
    constexpr int kRowsABand = 64;
    const int rows = compressed.BlocksHigh();
    RunInParallel((rows + kRowsABand - 1) / kRowsABand, [&](std::size_t band) {
        const int first = static_cast<int>(band) * kRowsABand;
        std::uint8_t* out = compressed.bytes.data() + first * compressed.BlocksWide() * compressed.BlockBytes();
        for (int row = first; row < std::min(first + kRowsABand, rows); ++row) {
            for (int column = 0; column < compressed.BlocksWide(); ++column) {
                const Block block = Gather(image, column, row);
                if (format == Format::Dxt5) {
                    WriteAlpha(block, out);
                    out += 8;
                }
                WriteColours(FitColours(block), out);
                out += 8;
            }
        }
    });
    return compressed;
}

bool IsOpaque(const Image& image) {
    return std::ranges::all_of(image.pixels, [](Pixel pixel) { return pixel.a == 255; });
}

}  // namespace engine
