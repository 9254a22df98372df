#pragma once

#include <cstdint>

namespace engine {

// A small generator that gives the same numbers with every compiler.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

    // From min to max - 1; min when the range is empty.
    int Int(int min, int max);
    // From min to max, both included.
    float Float(float min, float max);

private:
    std::uint32_t Next();

    std::uint64_t state;
};

// The game's shared generator. Decoration that the rules must not depend on (particles) keeps its own.
int RandomInt(int min, int max);
float RandomFloat(float min, float max);
// From 0 to 1, both included.
float RandomValue();
// True that many times in a hundred.
bool PassesOdds(float percent);
void SeedRandom(std::uint32_t seed);
// From now on this seed takes the place of whatever SeedRandom is given, so that a game can be repeated.
void PinRandomSeed(std::uint64_t seed);

}  // namespace engine
