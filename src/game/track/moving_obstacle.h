#pragma once

#include "engine/physics/collider.h"
#include "game/track/obstacle.h"

namespace game {

// What lane traffic and cross traffic share: they run into things.
class Traffic : public ListedObstacle, public ContactListener {
protected:
    // The track object that a collider belongs to, itself or through its parent. Null for anything else.
    static Item* TouchedItem(const Object& other);
    // The player's car or a random police car, tumbling after a crash.
    static bool IsWreck(const Object& other);
    void PushIfThrowable(const Object& other);
};

// Drives along its lane from the moment the run plays, until it is hit or runs into something.
// A positive `speedMove` drives it forward, a negative one backward, at between 1.5 and that speed.
class MovingObstacle final : public Traffic {
public:
    void SetItemType() override { itemType = TypeItem::Moving_Obstacle; }
    void ItemGet(Controller& controller) override;
    void Enable() override;
    void Disable() override;
    void UpdateItem() override;

    void ResetMovingItem();

    void Describe(Fields& fields) override;

private:
    void OnContactBegin(BoxCollider& other) override;
    Routine UseMovingItem();
    void MovingItem();
    void SwitchEngineSound(bool on);

    bool movingItem = false;
    float randSpeed = 0;
};

}  // namespace game
