#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// How far each pixel of a picture is from the edge of the shape in it. One field gives a letter at any size, with an
// outline of any width.
class DistanceField {
public:
    DistanceField() = default;
    // `coverage` runs from 0 to 1, row by row. The shape must keep off the picture's border.
    DistanceField(glm::ivec2 size, const std::vector<float>& coverage);

    glm::ivec2 Size() const { return size; }
    // In pixels, negative inside. The centre of the first pixel is (0.5, 0.5).
    float At(Vec2 point) const;

private:
    // Distances are kept in these steps, which is finer than a letter can show, and clamped to this reach, beyond which
    // every letter size and outline reads the same.
    static constexpr float kStepsPerPixel = 256;
    static constexpr float kReach = 127;

    glm::ivec2 size{0};
    std::vector<std::int16_t> distances;
};

}  // namespace engine
