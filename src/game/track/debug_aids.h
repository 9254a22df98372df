#pragma once

// Aids for whoever lays out the street. No shipped scene carries them.

#include <array>

#include "game/prelude.h"

namespace game {

// Shows the item pattern that the car is on and the next: the oldest two of the last four that were chosen.
class ItemPatternDisplay final : public Component {
    static constexpr int kUnset = -2;

    void OnCreate() override;
    void OnFrame() override;

    std::array<int, 4> patternIndexes{kUnset, kUnset, kUnset, kUnset};
};

// Markers in a scene file. They do nothing in the game.
class ShowCurrentPattern final : public Component {};

class PointSelection final : public Component {
public:
    Color color;

    void Describe(Fields& fields) override;
};

}  // namespace game
