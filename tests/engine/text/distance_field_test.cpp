/*
 * Checks the signed distances that a field derives from a coverage picture, using one disc whose
 * true distances follow from geometry: negative inside, zero on the edge, positive outside. One
 * test samples within the picture, the other at and beyond its border.
 */
#include "engine/text/distance_field.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace engine;

// A disc of radius 20 in a picture of 80 pixels, with coverage smoothed over its edge as a font draws it.
DistanceField Disc(DistanceField::Reach reach) {
    const glm::ivec2 size(80);
    std::vector<float> coverage(size.x * size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float fromCentre = glm::length(Vec2(x, y) + 0.5f - Vec2(40));
            // Coverage falls from 1 at 19.5 from the centre to 0 at 20.5, so it is one half at
            // exactly 20, where the edge is expected.
            coverage[y * size.x + x] = std::clamp(20.5f - fromCentre, 0.0f, 1.0f);
        }
    }
    return DistanceField(size, coverage, reach);
}

TEST(DistanceField, TellsTheDistanceToTheEdgeWithinItsReachAndClampsBeyond) {
    const DistanceField field = Disc({.inside = 6, .outside = 18});
    struct Case {
        float fromCentre;
        float expected;
    };
    // The edge lies at 20, so 17.5 gives -2.5. At 39 the true 19 is held to 18, and at 5 the true
    // -15 to -6.
    for (const Case& each : {Case{20, 0}, Case{21.3f, 1.3f}, Case{17.5f, -2.5f}, Case{32, 12}, Case{36.6f, 16.6f},
                             Case{39, 18}, Case{5, -6}, Case{0, -6}}) {
        for (const float degrees : {0.0f, 30.0f, 45.0f, 100.0f, 250.0f}) {
            const float angle = glm::radians(degrees);
            const Vec2 point = Vec2(40) + each.fromCentre * Vec2(std::cos(angle), std::sin(angle));
            EXPECT_NEAR(field.At(point), each.expected, 0.2f) << each.fromCentre << " at " << degrees;
        }
    }
}

TEST(DistanceField, ReadsFarOutsideThePicture) {
    const DistanceField field = Disc({.inside = 6, .outside = 18});
    EXPECT_EQ(field.Size(), glm::ivec2(80));
    // The point at 0.2 lies inside the picture, but less than half a pixel from its border, and
    // must read as far outside too.
    for (const Vec2& point : {Vec2(-1, 40), Vec2(40, 80), Vec2(0.2f, 0.2f), Vec2(79.9f, 40)})
        EXPECT_GT(field.At(point), 1000) << point.x << ", " << point.y;
}

}  // namespace
}  // namespace test
