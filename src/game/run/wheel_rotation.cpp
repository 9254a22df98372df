/*
 * Turns a wheel by stepping a phase from 0 to 1 and mapping it to 0 to 360 degrees about x.
 * EnableRotation sets the pace and direction; OnFrame skips the work when the wheel is stopped or
 * out of sight.
 */
#include "game/run/wheel_rotation.h"

#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(WheelRotation);

void WheelRotation::EnableRotation(float speed) {
    rotate = true;
    speedFactor = speed;
}

void WheelRotation::OnFrame() {
    // Only every second frame gets past the return below.
    updateCount = (updateCount + 1) % 2;
    if (updateCount != 0 || !rotate || !IsInSight()) return;

    // At 0.07 and speed 1, fifteen updates reach 1.05, clamped to a full turn, and the next starts
    // over at 0.
    t = t < 1 ? t + tSpeed * std::abs(speedFactor) : 0;
    const float turned = speedFactor > 0 ? Clamp01(t) : 1 - Clamp01(t);
    Owner().SetLocalEulerAngles({static_cast<float>(invert) * 360 * turned, 0, 0});
}

bool WheelRotation::IsInSight() const {
    constexpr float kAlong = 25;
    constexpr float kAcross = GameController::GetRightLaneX() + GameController::GetSizeLaneX() / 2 + 3;
    const GameController* game = GameController::Instance();
    if (!game || !game->player) return true;
    const Vec3 at = Owner().Position();
    return std::abs(at.z - game->player->Owner().Position().z) < kAlong && std::abs(at.x) < kAcross;
}

void WheelRotation::Describe(Fields& fields) {
    FIELD(invert);
    FIELD(tSpeed);
    STATE(rotate);
    STATE(speedFactor);
}

}  // namespace game
