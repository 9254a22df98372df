/*
 * Works out bounds, overlaps and ray hits of rotated boxes. Bounds and overlaps project the boxes
 * onto axes, while a ray is instead turned into the box's own space, where the box is aligned with
 * the axes.
 */
#include "engine/physics/oriented_box.h"

#include <limits>

namespace engine {
namespace {

// Half the length of a box's shadow on an axis.
float Radius(const glm::mat3& axes, Vec3 halfSize, Vec3 axis) {
    // Vector times matrix gives the axis's share along each of the box's edges, and the absolute
    // values pick the farthest corner. An unrotated box of half size (1, 2, 3) on the axis (0.6,
    // 0.8, 0) gives 0.6 + 1.6 = 2.2.
    return glm::dot(glm::abs(axis * axes), halfSize);
}

}  // namespace

Bounds OrientedBox::WorldBounds() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 reach(Radius(axes, halfSize, kRight), Radius(axes, halfSize, kUp), Radius(axes, halfSize, kForward));
    return {center - reach, center + reach};
}

// Two boxes are apart exactly when their shadows are apart on a face's normal or across a pair of edges.
bool OrientedBox::Overlaps(const OrientedBox& other, float margin) const {
    const glm::mat3 mine = glm::mat3_cast(rotation);
    const glm::mat3 theirs = glm::mat3_cast(other.rotation);
    const auto separates = [&](Vec3 axis) {
        const float distance = std::abs(glm::dot(other.center - center, axis));
        return distance > Radius(mine, halfSize, axis) + Radius(theirs, other.halfSize, axis) + margin;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(mine[i]) || separates(theirs[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separates(Normalized(glm::cross(mine[i], theirs[j])))) return false;
        }
    }
    return true;
}

std::optional<float> OrientedBox::Entry(const Ray& ray, float reach) const {
    // The conjugate of a unit quaternion undoes its rotation. Lengths stay the same, so distances
    // found here also hold in the world.
    const Vec3 origin = glm::conjugate(rotation) * (ray.origin - center);
    const Vec3 direction = glm::conjugate(rotation) * ray.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs along this pair of faces: it is either outside them all the way or not
        // limited by them. This also avoids dividing by almost zero.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (std::abs(origin[axis]) > halfSize[axis]) return std::nullopt;
            continue;
        }
        const float toLow = (-halfSize[axis] - origin[axis]) / direction[axis];
        const float toHigh = (halfSize[axis] - origin[axis]) / direction[axis];
        // The ray is inside the box only while it is between all three pairs of faces, so the
        // latest entry and the earliest exit count. From -5 in direction 1 with half size 1, it
        // enters at 4 and leaves at 6.
        enter = std::max(enter, std::min(toLow, toHigh));
        leave = std::min(leave, std::max(toLow, toHigh));
    }
    // A negative entry means that the ray starts inside or that the box lies behind it. `leave`
    // began as the reach, so a box beyond the reach fails the second test.
    if (enter < 0 || enter > leave) return std::nullopt;
    return enter;
}

}  // namespace engine
