#pragma once

#include <vector>

#include "engine/core/data.h"
#include "engine/core/math.h"

namespace engine {

// A function of one number, given by points and level beyond the first and the last. In data it is one of:
//   3                                       a constant
//   [[0, 1], [5, 0.4]]                      straight lines between points
//   {smooth: [[0, 0], [0.7, 1.1], [1, 1]]}  a smooth line through points
//   ease_in, ease_out, ease_in_out, overshoot, linear    the usual shapes from (0, 0) to (1, 1)
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Vec2> points, bool smooth = false) : points(std::move(points)), smooth(smooth) {}
    static Curve FromData(const Data& data);

    // 0 for a curve without points.
    float Evaluate(float x) const;
    bool IsEmpty() const { return points.empty(); }
    const std::vector<Vec2>& Points() const { return points; }

private:
    float SlopeAt(std::size_t index) const;

    std::vector<Vec2> points;
    bool smooth = false;
};

}  // namespace engine
