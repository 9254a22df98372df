/*
 * Animates a prize and the rays behind it by adding a fixed step to their scale per frame. Both
 * components record the placed rotation and scale in OnCreate and then shrink the object, so a
 * size set later is not picked up as the target. Enabling restarts the prize, while the rays are
 * rewound on disabling.
 */
#include "game/track/box_effects.h"

#include "engine/scene/fields.h"

namespace game {
namespace {

constexpr float rotDuration = 7;
constexpr float kItemMinScale = 0.01f;
constexpr float kItemGrowth = 0.02f;  // per frame
constexpr float kBackMinScale = 1;

}  // namespace

REGISTER_COMPONENT(ItemInBox);
REGISTER_COMPONENT(ItemBackInBox);

void ItemInBox::OnCreate() {
    iniRot = Owner().Rotation();
    iniScale = Owner().LocalScale();
    Owner().SetLocalScale(Vec3(kItemMinScale));
}

void ItemInBox::OnEnable() {
    rotTime = GameTime();
    Owner().SetRotation(iniRot);
    Owner().SetLocalScale(Vec3(kItemMinScale));
    rotate = scale = true;
}

void ItemInBox::OnFrame() {
    Object& item = Owner();
    if (rotate) {
        item.TurnInOwnAxes({0, (scale ? 200.0f : 60.0f) * FrameTime(), 0});
        // After 7 seconds the turn goes on until the item is within 10 degrees of its first
        // rotation, so it stops near that pose without a snap.
        rotate = GameTime() - rotTime <= rotDuration || AngleBetween(item.Rotation(), iniRot) >= 10;
    }
    if (scale) {
        // A target of 1 is approached from 0.01 in steps of 0.02: at 0.99 the gap is no longer
        // above 0.02, and the exact size is set.
        scale = iniScale.y - item.LocalScale().y > kItemGrowth;
        item.SetLocalScale(scale ? item.LocalScale() + kItemGrowth : iniScale);
    }
}

void ItemBackInBox::Describe(Fields& fields) {
    FIELD(startTime);
    FIELD(endTime);
    FIELD(speedRot);
    FIELD(scaleSpeed);
}

void ItemBackInBox::OnCreate() {
    iniRot = Owner().Rotation();
    iniScale = Owner().LocalScale();
    Rewind();
}

void ItemBackInBox::Rewind() {
    Owner().SetRotation(iniRot);
    Owner().SetLocalScale(Vec3(kBackMinScale));
    scaleUp = true;
}

void ItemBackInBox::OnFrame() {
    Object& rays = Owner();
    rays.TurnInOwnAxes({0, 0, speedRot * FrameTime() * 60});
    if (GameTime() - enableTime < startTime) return;

    const Vec3 size = rays.LocalScale();
    const Vec3 step(scaleSpeed, scaleSpeed, 0);
    if (scaleUp && size.y < iniScale.y) {
        // Only y is compared, so the size may pass the target by part of a step: for 3 with steps
        // of 0.8 it goes 1, 1.8, 2.6, 3.4.
        rays.SetLocalScale(size + step);
    } else if (scaleUp) {
        scaleUp = false;
        changeScaleTime = GameTime();
    } else if (GameTime() - changeScaleTime > endTime) {
        if (size.y > kBackMinScale) {
            rays.SetLocalScale(size - step);
        } else {
            rays.SetActive(false);
        }
    }
}

}  // namespace game
