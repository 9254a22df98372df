#pragma once

#include <string>
#include <vector>

#include "game/shop/buy_button_gui_references.h"
#include "game/shop/level_marks.h"

namespace engine {
class TweenPosition;
}

namespace game {

class VehicleSelectorOnCircularScroll;

namespace UI {

// The level bars of the vehicle in the middle of the carousel, with a button each to buy the next level. A panel
// without buttons only shows the levels.
class UpgradesController final : public Component {
public:
    void BuyNitroUpgrade() { Buy(Purchases::Upgrade::Nitro); }
    void BuyShieldUpgrade() { Buy(Purchases::Upgrade::Shield); }
    void BuyMultiplierUpgrade() { Buy(Purchases::Upgrade::ScoreMultiplier); }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void BuildBars();
    void onVehicleSelected(Purchases::VehicleData* vehicleInfo);
    void onVehicleUnlocked();
    void PaintBars();
    void UpdateBuyButtons();
    void Buy(Purchases::Upgrade upgrade);

    Ref<VehicleSelectorOnCircularScroll> vehicleSelector;  // by default the one on this object
    Color unlockedLevelColor;                              // bought
    Color lockedLevelColor;                                // still to buy
    Color unreachebleLevelColor;                           // beyond this vehicle
    Template spriteLevelTemplate;
    float spriteSize = 1;  // a mark's width, in gaps
    Ref<Widget> nitroLevelsContainer;
    Ref<Widget> shieldLevelsContainer;
    Ref<Widget> multiplierLevelsContainer;
    BuyButtonGuiReferences buyNitroUpgradeReferences;
    BuyButtonGuiReferences buyShieldUpgradeReferences;
    BuyButtonGuiReferences buyMultiplierUpgradeReferences;
    std::string maxLevelPriceText;  // a term
    Ref<TweenPosition> upgradesTweener;

    bool hasBars = false;
    LevelMarks nitroLevels;
    LevelMarks shieldLevels;
    LevelMarks multiplierLevels;
    Purchases::VehicleData* selectedVehicleInfo = nullptr;
};

}  // namespace UI

// A worksheet of upgrade prices by vehicle, with its blanks filled from generic tables. The prices that are charged
// are the shop's own.
class UpgradesCost final : public Component {
public:
    using Prices = std::vector<ShopCharacter::ItemData>;
    struct CarCost {
        std::string analyticsId;
        Prices nitroLevels;
        Prices shieldLevels;
        Prices multiplierLevels;

        void Describe(Fields& fields);
    };

    std::vector<CarCost> cars;  // in the order of the catalogue
    Prices genericNitroLevels;
    Prices genericShieldLevels;
    Prices genericMultiplierLevels;

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
};

}  // namespace game
