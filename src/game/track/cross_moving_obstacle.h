#pragma once

// Cross traffic belongs to a crossing block and drives across the street, round and round. When a vehicle comes near,
// the first car of each direction brakes to halt with its front on the lane border that the block's stop record names,
// and the others halt at the next border they reach. A crash on the crossing stops all of it for good.

#include <optional>

#include "game/track/moving_obstacle.h"

namespace game {

class Building;

class CrossMovingObstacle final : public Traffic {
public:
    void SetItemType() override { itemType = TypeItem::Cross_Moving_Obstacle; }
    void ItemGet(Controller& controller) override;
    void HideObj() override;
    void Enable() override;
    void Disable() override;
    void UpdateItem() override;

    void UseCrossMovingItem();
    void ResetCrossMovingItem();
    void RestartCrossMovingItem();

    // Wrapping around, in the block's own axes.
    bool CrossCarOutOfRight() const;
    bool CrossCarOutOfLeft() const;
    float GetCrossLeftPos() const;
    float GetCrossRightPos() const;

    // 1 when it faces +x, -1 when it faces -x, else 0.
    int Heading() const;
    // From its position to its front.
    float GetCrossItemLong() const;
    Vec3 GetCrossItemFront() const;

    // Whether it stands where it may halt; `dist` is how far the next such place is.
    bool IsPositionToStop(float& dist);
    bool CharacterNearCross(float beforeDistZ, float afterDistZ) const;
    bool CharacterNearCrossCondition(Controller& ch, float beforeDistZ, float afterDistZ) const;
    // Whether another car is right ahead.
    bool CrossItemNear() const;

    void Describe(Fields& fields) override;

private:
    void InitItem() override;
    void OnContactBegin(BoxCollider& other) override;

    void CrossMovingItem();
    void WrapAround();
    bool IsVehicleNear() const;
    bool IsOwnStopDone() const;
    std::optional<float> AssignedBorder() const;
    bool IsAtBorder(float border, float& dist);
    bool IsAtFreeStop(float& dist) const;
    Vec3 Brake(float dist);
    Vec3 Cruise();
    bool IsFarAheadPolice(const Object& other) const;
    void StopCrossing();

    bool crossMovingItem = false;
    bool crossStopped = false;  // halted, and may go on
    Vec3 iniBrake{0};           // the last cruising step
    float iniBrakeDist = 0;     // to the stop when braking began; 0 while not braking
    Ref<Building> crossRoad;
};

}  // namespace game
