/*
 * Runs the panel where consumables are bought and loaded into a run. Enabling it prepares the
 * rows, and StartPanelPowerUps then resets their look and fills in prices and counts. Using a unit
 * starts the shop's routine, marks the row and its level strip, and refreshes the row. Buying goes
 * through the same path once the shop accepts the purchase. Counts are read from the shop and the
 * run each time, not kept here.
 */
#include "game/gui/use_power_up_view_controller.h"

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/decorations.h"
#include "game/gui/screen_tools.h"
#include "game/gui/upgrades_power_up_controller.h"
#include "game/run/game_controller.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

ShopCharacter& Shop() {
    return *ShopCharacter::Instance();
}

void PaintButtons(UsePowerUpViewController::PowerUp& row, Color color) {
    // Colours the parts of both buttons, since a row can change from using to buying while the
    // panel is open.
    row.useButtonText->color = row.buyButtonText->color = row.buyButtonIcon->color = color;
}

}  // namespace

REGISTER_COMPONENT(UsePowerUpViewController);

void UsePowerUpViewController::PowerUp::Describe(Fields& fields) {
    FIELD(useButton);
    FIELD(buyButton);
    FIELD(price);
    FIELD(amount);
    FIELD(background);
    FIELD(useButtonText);
    FIELD(buyButtonText);
    FIELD(buyButtonIcon);
    FIELD(rays);
}

void UsePowerUpViewController::Describe(Fields& fields) {
    FIELD(nitro);
    FIELD(shield);
    FIELD(multiplier);
    FIELD(backgroundNormalColor);
    FIELD(backgroundUsedColor);
    FIELD(buttonTextDisabledColor);
}

void UsePowerUpViewController::BuildRows() {
    // Runs on every enabling but does its work once. Otherwise the enabled colour could be read
    // from a text already painted in the disabled one.
    if (upgradesPowerUpController) return;
    powerUps = {&nitro, &shield, &multiplier};
    upgradesPowerUpController = Get<UpgradesPowerUpController>();
    buttonTextEnabledColor = nitro.useButtonText->color;
}

const std::string& UsePowerUpViewController::OwnText() {
    // Looked up on first use, then kept for later rows and refreshes.
    if (ownText.empty()) ownText = TranslationsManager::Instance()->GetTranslationWithFullId("TEXTOS/ITEMS_OWNED");
    return ownText;
}

void UsePowerUpViewController::StartPanelPowerUps() {
    // Needs BuildRows to have run, as powerUps holds null pointers until then.
    for (PowerUp* row : powerUps) {
        row->background->color = backgroundNormalColor;
        // Has to come before UpdateAllPowerUps, which paints only the disabled colour and never
        // restores the enabled one.
        PaintButtons(*row, buttonTextEnabledColor);
        for (GUIRotation* ray : row->rays) ray->SetEnabled(false);
    }
    SetNumber(*nitro.price, Shop().impulse.price);
    SetNumber(*shield.price, Shop().shield.price);
    SetNumber(*multiplier.price, Shop().fullMultiply.price);
    upgradesPowerUpController->SetUpgradeLevels(Shop().SelectedVehicleData());
    UpdateAllPowerUps();
}

void UsePowerUpViewController::UpdateAllPowerUps() {
    UpdateNitro();
    UpdateShield();
    UpdateFullMultiply();
}

void UsePowerUpViewController::UpdateNitro() {
    const int loaded = GameController::Instance()->raceTapTurbo;
    // The limit is reached at the level itself: at level 3, two loaded units leave room for one
    // more, and three disable the buttons.
    UpdateRow(nitro, Shop().GetImpulsesOwned(), loaded >= Shop().SelectedVehicleData().NitroLevel());
}

void UsePowerUpViewController::UpdateShield() {
    const int loaded = GameController::Instance()->raceShieldHits;
    UpdateRow(shield, Shop().GetShieldsOwned(), loaded >= Shop().SelectedVehicleData().ShieldLevel());
}

void UsePowerUpViewController::UpdateFullMultiply() {
    // A value of 3 therefore means two units loaded, which is the limit for a vehicle at
    // multiplier level 2.
    const int loaded = GameController::Instance()->raceMultiplyValue - 1;  // a run starts at 1
    UpdateRow(multiplier, Shop().GetFullMultiplysOwned(),
              loaded >= Shop().SelectedVehicleData().ScoreMultiplierLevel());
}

void UsePowerUpViewController::UpdateRow(PowerUp& row, int owned, bool limitReached) {
    row.amount->SetText(FormatText(OwnText(), owned));
    UpdateUseBuyButtons(row, owned == 0, limitReached);
    ShowAmountLeft(row, owned == 0);
}

void UsePowerUpViewController::UpdateUseBuyButtons(PowerUp& row, bool noMoreOwned, bool allPowerUpConsumed) {
    // With none owned the buy button takes the use button's place. At the limit the visible button
    // stays, but is disabled and painted so.
    Show(*row.useButton, !noMoreOwned);
    Show(*row.buyButton, noMoreOwned);
    row.useButton->SetEnabled(!allPowerUpConsumed);
    row.buyButton->SetEnabled(!allPowerUpConsumed);
    if (allPowerUpConsumed) PaintButtons(row, buttonTextDisabledColor);
}

void UsePowerUpViewController::ShowAmountLeft(PowerUp& row, bool noMoreOwned) {
    Show(*row.amount, !noMoreOwned);
}

void UsePowerUpViewController::ChangeBackground(PowerUp& row) {
    // The used look stays until StartPanelPowerUps resets it.
    row.background->color = backgroundUsedColor;
    for (GUIRotation* ray : row.rays) ray->SetEnabled(true);
}

void UsePowerUpViewController::Spend(PowerUp& row, Routine use) {
    // The routine is started on the shop, not on this panel.
    Shop().StartRoutine(std::move(use));
    PlaySound(useItemSoundName);
    ChangeBackground(row);
}

void UsePowerUpViewController::UseNitro() {
    // Leaves before the sound and the mark, so that an empty stock changes nothing.
    if (Shop().GetImpulsesOwned() == 0) return;
    Spend(nitro, Shop().UseImpulse());
    upgradesPowerUpController->UpdateNitroLevel();
    // The refresh follows Spend, so that it shows whatever counts the routine has changed by then.
    UpdateNitro();
}

void UsePowerUpViewController::UseShield() {
    if (Shop().GetShieldsOwned() == 0) return;
    Spend(shield, Shop().UseShield());
    upgradesPowerUpController->UpdateShieldLevel();
    UpdateShield();
}

void UsePowerUpViewController::UseFullMultiply() {
    if (Shop().GetFullMultiplysOwned() == 0) return;
    Spend(multiplier, Shop().UseFullMultiply());
    upgradesPowerUpController->UpdateMultiplierLevel();
    UpdateFullMultiply();
}

void UsePowerUpViewController::BuyNitro() {
    // A refused purchase ends here, with the row as it was.
    if (Shop().BuyImpulse()) UseNitro();
}

void UsePowerUpViewController::BuyShield() {
    if (Shop().BuyShield()) UseShield();
}

void UsePowerUpViewController::BuyFullMultiply() {
    if (Shop().BuyFullMultiply()) UseFullMultiply();
}

}  // namespace game
