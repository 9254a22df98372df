#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// How far each pixel of a picture is from the edge of the shape in it. One field gives a letter at any size, with an
// outline of any width.
class DistanceField {
public:
    // How far from the edge distances are told apart, in pixels; beyond that they read as the nearest that is. Inside
    // a shape only its edge matters, but an outline reaches out a long way.
    struct Reach {
        float inside;
        float outside;
    };

    DistanceField() = default;
    // `coverage` runs from 0 to 1, row by row. The shape must keep off the picture's border.
    DistanceField(glm::ivec2 size, const std::vector<float>& coverage, Reach reach);
    // As Steps gave them, for a field made earlier with the same reach.
    DistanceField(glm::ivec2 size, Reach reach, std::vector<std::uint8_t> steps);

    glm::ivec2 Size() const { return size; }
    // In pixels, negative inside. The centre of the first pixel is (0.5, 0.5).
    float At(Vec2 point) const;
    // A byte a pixel, row by row.
    const std::vector<std::uint8_t>& Steps() const { return distances; }

private:
    // Distances are kept in a byte each, in even steps over the reach; between pixels they are blended, so an edge
    // still falls between the steps.
    static constexpr float kSteps = 255;

    glm::ivec2 size{0};
    float lowest = 0;
    float stepPixels = 1;
    std::vector<std::uint8_t> distances;
};

}  // namespace engine
