#pragma once

#include "game/track/collectable_type.h"

namespace game {

class Coin final : public CollectableType {
public:
    int value = 1;
    Ref<Object> standardCoin;
    Ref<Object> multiplierCoin;  // shown in its place while a coin multiplier runs

    void SetItemType() override { itemType = TypeItem::Coin; }
    void ItemGet(Controller& controller) override;
    void HideObj() override;
    void Enable() override;
    void Disable() override;

    void ChangeIconModelToMultiplier() { ShowModel(true); }
    void ChangeIconModelToStandard() { ShowModel(false); }

    // Flies to the vehicle whose magnet caught it. To be started on the coin.
    Routine UseAbsorb(Ref<Controller> controller);

    void Describe(Fields& fields) override;

private:
    void InitItem() override;
    void ShowModel(bool multiplier);
    void HitCoin(Controller& controller);
    bool AbsorbForPlayer(Controller& controller);
    bool AbsorbForEnemy(Controller& controller);
    void ResetAbsorb();

    bool taken = false;  // since it was laid; a magnet and a touch in the same moment must not both pay
};

class Bill final : public CollectableType {
public:
    int value = 1;

    void SetItemType() override { itemType = TypeItem::Bill; }
    void ItemGet(Controller& controller) override;
    void Enable() override;

    void Describe(Fields& fields) override;

private:
    void HitBill(Controller& controller);
};

// A mystery box that is opened when the run ends.
class MagicBox final : public CollectableType {
public:
    void SetItemType() override { itemType = TypeItem::Magic_Box; }
    void ItemGet(Controller& controller) override;
    void Enable() override;

    static bool CanSpawnMagicBox();

private:
    void HitMagicBox();
};

// What the weekly collect mission asks for.
class Collect final : public CollectableType {
public:
    void SetItemType() override { itemType = TypeItem::Collect; }
    void ItemGet(Controller& controller) override;
    void Enable() override;

private:
    void HitCollect();
};

}  // namespace game
