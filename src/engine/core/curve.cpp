/*
 * Turns data into a list of points and reads values between them. FromData picks the form by kind:
 * a number, a name, a list or a map with smooth. Evaluate finds the two points around x and joins
 * them by a line or, for a smooth curve, by a cubic whose end slopes come from SlopeAt. It relies
 * on points rising strictly in x, which ReadPoints enforces for data.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace engine {
namespace {

// Takes 17 points, both ends included; for ease_in, i = 8 gives (0.5, 0.25).
Curve Sampled(float (*shape)(float)) {
    constexpr int kSteps = 16;
    std::vector<Vec2> points;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = static_cast<float>(i) / kSteps;
        points.emplace_back(x, shape(x));
    }
    return Curve(std::move(points), true);
}

Curve Named(const Data& data) {
    const std::string& name = data.Text();
    if (name == "linear") return Curve({{0, 0}, {1, 1}});
    if (name == "ease_in") return Sampled([](float x) { return x * x; });
    if (name == "ease_out") return Sampled([](float x) { return x * (2 - x); });
    if (name == "ease_in_out") return Sampled([](float x) { return x * x * (3 - 2 * x); });
    // Climbs to about 1.1 near x = 0.58, then settles at 1.
    if (name == "overshoot") return Sampled([](float x) { return 1 + (x - 1) * (x - 1) * (1.75f + 2.75f * (x - 1)); });
    data.Fail("unknown curve '" + name + "' (expected linear, ease_in, ease_out, ease_in_out, overshoot or points)");
}

std::vector<Vec2> ReadPoints(const Data& list) {
    std::vector<Vec2> points;
    for (const Data& point : list.Items()) {
        if (point.Items().size() != 2) point.Fail("a point of a curve is [x, y]");
        const Vec2 next(point.Items()[0].Number(), point.Items()[1].Number());
        if (!points.empty() && next.x <= points.back().x)
            point.Fail("the points of a curve must go from left to right");
        points.push_back(next);
    }
    return points;
}

}  // namespace

Curve Curve::FromData(const Data& data) {
    if (data.TryNumber()) return Curve({{0, data.Number()}});
    if (data.IsScalar()) return Named(data);
    if (!data.IsMap()) return Curve(ReadPoints(data));
    data.AllowOnly({"smooth"});
    return Curve(ReadPoints(data["smooth"]), true);
}

float Curve::Evaluate(float x) const {
    if (points.empty()) return 0;
    // The negation sends a NaN x here too. Past both checks x lies strictly between the first and
    // last points, so next - 1 and next are valid.
    if (!(x > points.front().x)) return points.front().y;
    if (x >= points.back().x) return points.back().y;

    const auto next = static_cast<std::size_t>(std::ranges::upper_bound(points, x, {}, &Vec2::x) - points.begin());
    const Vec2 from = points[next - 1];
    const Vec2 to = points[next];
    const float width = to.x - from.x;
    const float t = (x - from.x) / width;
    if (!smooth) return Lerp(from.y, to.y, t);

    const float rest = 1 - t;
    // Zero at both ends, so the curve still meets its points.
    const float bulge = width * t * rest * (SlopeAt(next - 1) * rest - SlopeAt(next) * t);
    return Lerp(from.y, to.y, t * t * (3 - 2 * t)) + bulge;
}

// Level at peaks and valleys, so that a smooth curve stays within the values it was given.
float Curve::SlopeAt(std::size_t index) const {
    const auto slopeAfter = [this](std::size_t i) {
        return (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
    };
    if (index == 0) return slopeAfter(0);
    if (index + 1 == points.size()) return slopeAfter(index - 1);
    const float before = slopeAfter(index - 1);
    const float after = slopeAfter(index);
    // The harmonic mean leans to the flatter side: slopes 1 and 3 give 2 * 3 / 4 = 1.5.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace engine
