#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

struct OrientedBox {
    Vec3 center{0};
    Quat rotation = kNoRotation;
    Vec3 halfSize{0};

    Bounds WorldBounds() const;
    // Boxes nearer to each other than the margin count as overlapping.
    bool Overlaps(const OrientedBox& other, float margin) const;
    // How far along the ray (of unit direction) it enters the box. Nothing when it misses or starts inside.
    std::optional<float> Entry(const Ray& ray, float reach) const;
};

}  // namespace engine
