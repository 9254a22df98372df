#pragma once

#include "engine/physics/collider.h"
#include "game/track/item.h"

namespace game {

// The base of everything that the player's car picks up.
class CollectableType : public Item {
public:
    float duration = 0;       // of a power-up, in seconds
    int itemEffectValue = 0;  // a power-up's strength, or a mission symbol's digit
    // What starts to move when the collectable comes into view (see CoinRotation).
    bool itemRotate = false;
    bool itemBackRotate = false;
    bool itemBackScale = false;
    Ref<Object> model;
    Ref<Object> back;  // the plate behind the model

    // The standard pickup: effect, HUD icon, sound and score.
    void ItemGet(Controller& controller) override;
    void Enable() override;
    void Disable() override;

    void SetBackScale();
    void ItemInitRotate() { rotatingItem = true; }
    void ItemResetRotate();
    void ItemBackInitRotate() { rotatingBack = true; }
    void ItemBackResetRotate() { rotatingBack = false; }
    void ItemBackInitScale();
    void ItemBackResetScale();

    void Describe(Fields& fields) override;

protected:
    // Also writes the subclass's kind.
    void InitItem() override;

    // Only the player's car picks up, and only what is on the road.
    bool CanBePickedBy(const Controller& controller) const;
    void ShowItemEffect(Controller& controller) const;

private:
    void OnFrame() final;
    void ItemRotating();
    void ItemBackRotating();
    void ItemBackScaling();

    bool rotatingItem = false;
    bool rotatingBack = false;
    bool scalingBack = false;
    Vec3 iniScaleBack{1};
    bool scaleUp = false;
    float scaleUpTime = 0;
};

// On a trigger volume that travels ahead of the player: starts the motions of the collectables that enter it.
class CoinRotation final : public Component, public ContactListener {
    void OnContactBegin(BoxCollider& other) override;
};

}  // namespace game
