#pragma once

#include <optional>

#include "game/track/obstacle_type.h"

namespace game {

// An obstacle that vehicles look out for: while it is enabled, it is in the street's list of active obstacles.
class ListedObstacle : public ObstacleType {
public:
    void Enable() override;
    void Disable() override;
};

// An obstacle that stands still. With a child on the Ramp layer it can be driven up.
class Obstacle : public ListedObstacle {
public:
    void SetItemType() override { itemType = TypeItem::Obstacle; }
    void Enable() override;
    bool HitObstaclePlayer(Controller& player) override;
    bool SetIsRamp() override;
    void EnableRampGround() override { SwitchRampGround(true); }
    void DisableRampGround() override { SwitchRampGround(false); }

private:
    // The tutorial lays obstacles in plain sight, so they grow in.
    Routine EnableScaling();
    void StopScaling();
    void SwitchRampGround(bool on);

    std::optional<Vec3> fullScale;  // while growing in
};

// A police roadblock: smashing it pays as ramming a police car does.
class Barricade final : public ListedObstacle {
public:
    void SetItemType() override { itemType = TypeItem::Obstacle_Barricade; }
};

// Kills only when met squarely from outside a tunnel; otherwise it turns the car away.
class TunnelWall final : public ListedObstacle {
public:
    void SetItemType() override { itemType = TypeItem::TunnelWall; }
    bool HitObstaclePlayer(Controller& player) override;
};

// A loose object that flies off when anything touches it, and never hurts.
class Throw final : public ObstacleType {
public:
    void SetItemType() override { itemType = TypeItem::Throw; }
    void ItemGet(Controller& controller) override;

    // `controller` is null when traffic pushed it.
    void ThrowItem(Vec3 hitDirection, Controller* controller);
    void MoveItem(Vec3 hitDir, Controller* controller);
};

}  // namespace game
