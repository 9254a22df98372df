/*
 * Shows the upgrade bars of the vehicle in the middle of the carousel, sells further levels and
 * keeps the price lists of the cars filled. A newly selected vehicle and an unlock both lead to
 * onVehicleSelected, which remembers the vehicle, paints the bars and slides the buttons in or
 * out. Buy works on that remembered vehicle and then redraws from its new levels. UpgradesCost
 * stands apart and matches its list of costs to the catalogue on each frame.
 */
#include "game/shop/upgrades_controller.h"

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/tween.h"
#include "engine/widgets/widget.h"
#include "game/shop/shop_item_selectors.h"

namespace game {

using Purchases::kUpgrades;
using Purchases::PurchasesManager;
using Purchases::Upgrade;

namespace UI {

REGISTER_COMPONENT(UpgradesController);

void UpgradesController::OnEnable() {
    // Comes first, because it finds the selector used below and builds the marks that PaintBars
    // colours.
    if (!hasBars) BuildBars();
    PurchasesManager::Instance()->OnVehicleUnlocked.Add(this, &UpgradesController::onVehicleUnlocked);
    // The selection event may have been raised before this panel listened, so the current vehicle
    // is fetched here. If there is none yet, the event brings it.
    if (Purchases::VehicleData* vehicle = vehicleSelector->SelectedVehicle()) onVehicleSelected(vehicle);
}

void UpgradesController::OnDisable() {
    PurchasesManager::Instance()->OnVehicleUnlocked.Remove(this, &UpgradesController::onVehicleUnlocked);
}

void UpgradesController::BuildBars() {
    hasBars = true;
    if (!vehicleSelector) vehicleSelector = Get<VehicleSelectorOnCircularScroll>();
    // Added once and not removed in OnDisable, unlike the unlock event. The hasBars flag keeps a
    // later OnEnable from adding it again.
    vehicleSelector->OnVehicleSelected.Add(this, &UpgradesController::onVehicleSelected);
    for (const Upgrade upgrade : kUpgrades) {
        Widget& area = *ForUpgrade(upgrade, nitroLevelsContainer, shieldLevelsContainer, multiplierLevelsContainer);
        ForUpgrade(upgrade, nitroLevels, shieldLevels, multiplierLevels) =
            BuildLevelMarks(area, spriteLevelTemplate, ShopCharacter::Instance()->BarLength(upgrade), spriteSize);
    }
}

void UpgradesController::onVehicleSelected(Purchases::VehicleData* vehicleInfo) {
    selectedVehicleInfo = vehicleInfo;
    // Bars are painted for locked vehicles too; buttons are priced for unlocked ones alone.
    PaintBars();
    if (vehicleInfo->IsUnlocked()) {
        upgradesTweener->PlayForward();
        UpdateBuyButtons();
    } else {
        upgradesTweener->PlayReverse();
    }
}

// The handler isn't told which vehicle was unlocked, so it draws the one on show again and reads
// its state afresh.
void UpgradesController::onVehicleUnlocked() {
    if (selectedVehicleInfo) onVehicleSelected(selectedVehicleInfo);
}

void UpgradesController::PaintBars() {
    // The length of a bar doesn't depend on the vehicle, but the level and the maximum do, hence a
    // third colour for marks out of this vehicle's reach.
    for (const Upgrade upgrade : kUpgrades) {
        PaintLevelMarks(ForUpgrade(upgrade, nitroLevels, shieldLevels, multiplierLevels),
                        selectedVehicleInfo->Level(upgrade), selectedVehicleInfo->MaxLevel(upgrade), unlockedLevelColor,
                        lockedLevelColor, unreachebleLevelColor);
    }
}

void UpgradesController::UpdateBuyButtons() {
    for (const Upgrade upgrade : kUpgrades) {
        BuyButtonGuiReferences& button =
            ForUpgrade(upgrade, buyNitroUpgradeReferences, buyShieldUpgradeReferences, buyMultiplierUpgradeReferences);
        const int level = selectedVehicleInfo->Level(upgrade);
        if (level < selectedVehicleInfo->MaxLevel(upgrade)) {
            // The current level selects the price of the next one: at level 2 of 5 the price is
            // asked for with 2, and at 5 the text for the maximum appears instead.
            button.SetPrice(ShopCharacter::Instance()->PriceOfUpgrade(upgrade, level));
        } else {
            button.DisableButton(Translate(maxLevelPriceText));
        }
    }
}

void UpgradesController::Buy(Upgrade upgrade) {
    const int index = PurchasesManager::Instance()->GetVehicleIndex(selectedVehicleInfo->Id());
    // A refused purchase leaves the bars and buttons as they are and makes no sound here.
    if (!ShopCharacter::Instance()->BuyUpgrade(upgrade, index)) return;
    ShopCharacter::PlayBuySound();
    PaintBars();
    UpdateBuyButtons();
}

void UpgradesController::Describe(Fields& fields) {
    FIELD(vehicleSelector);
    FIELD(unlockedLevelColor);
    FIELD(lockedLevelColor);
    FIELD(unreachebleLevelColor);
    FIELD(spriteLevelTemplate);
    FIELD(spriteSize);
    FIELD(nitroLevelsContainer);
    FIELD(shieldLevelsContainer);
    FIELD(multiplierLevelsContainer);
    FIELD(buyNitroUpgradeReferences);
    FIELD(buyShieldUpgradeReferences);
    FIELD(buyMultiplierUpgradeReferences);
    FIELD(maxLevelPriceText);
    FIELD(upgradesTweener);
    HANDLER(BuyNitroUpgrade);
    HANDLER(BuyShieldUpgrade);
    HANDLER(BuyMultiplierUpgrade);
}

}  // namespace UI

REGISTER_COMPONENT(UpgradesCost);

void UpgradesCost::OnFrame() {
    const std::vector<Purchases::VehicleData>& vehicles = PurchasesManager::Instance()->Vehicles();
    // Entry i belongs to vehicle i. The list grows but doesn't shrink: with 3 entries and 5
    // vehicles, entries 3 and 4 are added and get the generic levels below.
    if (cars.size() < vehicles.size()) cars.resize(vehicles.size());
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        CarCost& car = cars[i];
        car.analyticsId = vehicles[i].Id();
        // Only an empty list is filled, so levels set for a car are kept, and a later change to
        // the generic ones doesn't reach a car that already has its own.
        if (car.nitroLevels.empty()) car.nitroLevels = genericNitroLevels;
        if (car.shieldLevels.empty()) car.shieldLevels = genericShieldLevels;
        if (car.multiplierLevels.empty()) car.multiplierLevels = genericMultiplierLevels;
    }
}

void UpgradesCost::CarCost::Describe(Fields& fields) {
    FIELD(analyticsId);
    FIELD(nitroLevels);
    FIELD(shieldLevels);
    FIELD(multiplierLevels);
}

void UpgradesCost::Describe(Fields& fields) {
    FIELD(cars);
    FIELD(genericNitroLevels);
    FIELD(genericShieldLevels);
    FIELD(genericMultiplierLevels);
}

}  // namespace game
