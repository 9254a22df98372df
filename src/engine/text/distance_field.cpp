/*
 * Turns a picture of coverage into a field of signed distances to the shape's edge, a byte a
 * pixel. FindEdges places edge points at the pixels the edge passes, one sweep down and one up
 * spread the nearest of them over the picture, and the constructor signs and rounds the results.
 * At goes the other way, from the stored steps back to pixels, so both must use the same lowest
 * value and step size.
 */
#include "engine/text/distance_field.h"

namespace engine {
namespace {

constexpr float kFar = 1e6f;

struct NearestEdge {
    Vec2 point{kFar};
    float squaredDistance = kFar * kFar;
};

// A pixel on the edge knows where the edge passes it: along the slope of the coverage, by how far that is from a half.
std::vector<NearestEdge> FindEdges(glm::ivec2 size, const std::vector<float>& coverage) {
    std::vector<NearestEdge> nearest(coverage.size());
    // The outermost pixels are left out because each pixel here reads its four neighbours.
    for (int y = 1; y < size.y - 1; ++y) {
        for (int x = 1; x < size.x - 1; ++x) {
            const int i = y * size.x + x;
            const float left = coverage[i - 1], right = coverage[i + 1];
            const float above = coverage[i - size.x], below = coverage[i + size.x];
            const bool isEdge = coverage[i] > 0 && (coverage[i] < 1 || std::min({left, right, above, below}) == 0);
            const Vec2 inward(right - left, below - above);
            // A flat slope gives no direction to follow, and normalizing a zero vector would give
            // no number.
            if (!isEdge || glm::length(inward) < 0.25f) continue;
            const float outside = 0.5f - coverage[i];
            // With coverage 0.25 and the shape to the right, the edge lies 0.25 further right, at
            // a squared distance of 0.0625.
            nearest[i] = {Vec2(x, y) + glm::normalize(inward) * outside, outside * outside};
        }
    }
    return nearest;
}

// Hands each pixel's nearest edge on to its neighbours, downward for step 1 and upward for -1.
void Sweep(glm::ivec2 size, std::vector<NearestEdge>& nearest, int step) {
    const auto adopt = [&](int x, int y, int fromX, int fromY) {
        if (fromX < 0 || fromX >= size.x) return;
        const Vec2 point = nearest[fromY * size.x + fromX].point;
        const float dx = point.x - x, dy = point.y - y;
        NearestEdge& own = nearest[y * size.x + x];
        if (dx * dx + dy * dy < own.squaredDistance) own = {point, dx * dx + dy * dy};
    };
    // Starts one row in, so that the row behind, y - step, exists; that is why adopt checks only
    // x.
    for (int y = step > 0 ? 1 : size.y - 2; y >= 0 && y < size.y; y += step) {
        for (int x = 0; x < size.x; ++x) {
            for (int dx = -1; dx <= 1; ++dx) adopt(x, y, x + dx, y - step);
            adopt(x, y, x - 1, y);
        }
        // The way back carries edges leftward, which the pass above cannot do within a row.
        for (int x = size.x - 1; x >= 0; --x) adopt(x, y, x + 1, y);
    }
}

}  // namespace

DistanceField::DistanceField(glm::ivec2 size, const std::vector<float>& coverage, Reach reach)
    : DistanceField(size, reach, {}) {
    std::vector<NearestEdge> nearest = FindEdges(size, coverage);
    Sweep(size, nearest, 1);
    Sweep(size, nearest, -1);
    distances.reserve(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // The sign comes from the pixel's own coverage: above a half is inside, hence negative.
        const float distance = std::copysign(std::sqrt(nearest[i].squaredDistance), 0.5f - coverage[i]);
        // With a reach of 10 inside and 41 outside, a step is 0.2 pixels, and a distance of 0 is
        // stored as 50.
        const float steps = std::clamp((distance - lowest) / stepPixels, 0.0f, kSteps);
        distances.push_back(static_cast<std::uint8_t>(std::lround(steps)));
    }
}

DistanceField::DistanceField(glm::ivec2 size, Reach reach, std::vector<std::uint8_t> steps)
    : size(size),
      lowest(-reach.inside),
      stepPixels((reach.inside + reach.outside) / kSteps),
      distances(std::move(steps)) {}

float DistanceField::At(Vec2 point) const {
    const Vec2 centred = point - 0.5f;
    // Blending reads the next column and row too, so the last ones count as outside. An empty
    // field always ends here.
    if (centred.x < 0 || centred.y < 0 || centred.x >= size.x - 1 || centred.y >= size.y - 1) return kFar;
    const glm::ivec2 cell(centred);
    const Vec2 within = centred - Vec2(cell);
    const std::uint8_t* row = &distances[cell.y * size.x + cell.x];
    const auto at = [row](int offset) { return static_cast<float>(row[offset]); };
    return lowest + stepPixels * glm::mix(glm::mix(at(0), at(1), within.x),
                                          glm::mix(at(size.x), at(size.x + 1), within.x), within.y);
}

}  // namespace engine
