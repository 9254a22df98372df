/*
 * Works out bounds, blends and rotations on top of glm. The functions share no state, and input
 * without a direction gets a plain answer: Normalized turns a near-zero vector into zero, and
 * AngleAxis and LookRotation take that zero as the sign to return kNoRotation.
 */
#include "engine/core/math.h"

namespace engine {
namespace {

// Shorter than this, a vector has no direction worth keeping.
constexpr float kTinyLength = 1e-5f;

}  // namespace

// Adds up how far each turned half axis reaches. A box of half size 1 turned 45 degrees about z
// reaches 0.71 + 0.71 = 1.41 along x.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center(matrix * Vec4(Center(), 1));
    const Vec3 half = Size() * 0.5f;
    const Vec3 reach =
        glm::abs(Vec3(matrix[0]) * half.x) + glm::abs(Vec3(matrix[1]) * half.y) + glm::abs(Vec3(matrix[2]) * half.z);
    return {center - reach, center + reach};
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // q and -q are the same turn; flipping the sign blends along the shorter way.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), Clamp01(t)));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : Vec3(0);
}

float WrapDegrees(float degrees) {
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // -90 becomes 270. A tiny negative angle rounds up to 360 itself, which is out of range and so
    // becomes 0.
    return wrapped >= 0 && wrapped < 360 ? wrapped : 0;
}

Quat Euler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    // Applied right to left: z, then x, then y. EulerAngles relies on this order.
    return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vec3 angles(std::atan2(-axes[2].y, level), 0, 0);
    if (level > 1e-4f) {
        angles.y = std::atan2(axes[2].x, axes[2].z);
        angles.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are one turn.
        angles.y = std::atan2(-axes[0].z, axes[0].x);
    }
    angles = glm::degrees(angles);
    // Rounding must not make a straight angle read as 359.9999.
    const auto wrap = [](float degrees) { return std::abs(degrees) < 1e-4f ? 0 : WrapDegrees(degrees); };
    return {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? kNoRotation : glm::angleAxis(glm::radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return kNoRotation;
    Vec3 right = Normalized(glm::cross(up, forward));
    // Up runs along forward here, so an axis that can't be parallel to forward takes its place.
    if (right == Vec3(0)) right = Normalized(glm::cross(std::abs(forward.z) < 0.9f ? kForward : kUp, forward));
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

float AngleBetween(Quat a, Quat b) {
    // The dot is the cosine of half the angle, hence the 2. Rounding can lift it just above 1,
    // where acos gives NaN.
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

}  // namespace engine
