/*
 * Gives repeatable random numbers from a 64-bit state, with one shared generator behind the free
 * functions. A pinned seed outranks any seed given later.
 */
#include "engine/core/random.h"

#include <optional>

#include "engine/core/shared.h"

namespace engine {
namespace {

struct GameRandom {
    RandomGenerator generator;
    std::optional<std::uint64_t> pinnedSeed;
};

}  // namespace

// A counter put through a mixing function, so that neighbouring seeds give unrelated numbers.
std::uint32_t RandomGenerator::Next() {
    state += 0x9e3779b97f4a7c15;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

int RandomGenerator::Int(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps max - min from overflowing. The upper half of the product picks the
    // number: for 0 to 10, a draw of 2^31 gives 5.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() * count >> 32));
}

float RandomGenerator::Float(float min, float max) {
    constexpr float kLargest = (1 << 24) - 1;  // a float holds 24 bits exactly
    return min + (max - min) * (static_cast<float>(Next() >> 8) / kLargest);
}

int RandomInt(int min, int max) {
    return Shared<GameRandom>().generator.Int(min, max);
}

float RandomFloat(float min, float max) {
    return Shared<GameRandom>().generator.Float(min, max);
}

float RandomValue() {
    return RandomFloat(0, 1);
}

bool PassesOdds(float percent) {
    // RandomInt gives 0 to 99, so 30 passes on 0 to 29, 0 never passes and 100 always does.
    return percent > static_cast<float>(RandomInt(0, 100));
}

void SeedRandom(std::uint32_t seed) {
    GameRandom& random = Shared<GameRandom>();
    random.generator = RandomGenerator(random.pinnedSeed.value_or(seed));
}

void PinRandomSeed(std::uint64_t seed) {
    // This also restarts the generator at once, without waiting for the next SeedRandom.
    Shared<GameRandom>() = {RandomGenerator(seed), seed};
}

}  // namespace engine
