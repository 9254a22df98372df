/*
 * Runs the garage screen, where cars, skins and upgrades are pages sharing one row of tabs.
 * OpenPanelPlayer clears the other panels, prepares the driver and lands on the car page; the page
 * methods then switch through ShowGaragePage, which hands the same table of button, panel and
 * spark to SwitchTab.
 */
#include "engine/scene/fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/sprite.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/services/bridge.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/shop/shop_character.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// A selected tab swaps its own sprite for the child named "Active", so the button needs a child of
// that name.
void MarkTab(Button& button, bool selected) {
    button.Get<Sprite>()->SetEnabled(!selected);
    button.Owner().Child("Active")->SetActive(selected);
}

}  // namespace

void GUIController::DescribeGarage(Fields& fields) {
    FIELD(buyCarBtt);
    FIELD(buySkinBtt);
    FIELD(buyUpgradeBtt);
    FIELD(carSpark);
    FIELD(skinSpark);
    FIELD(upgradeSpark);
}

void GUIController::OpenPanelPlayer() {
    SetAllPanelsActiveIf(false);
    panelPlayer->SetActive(true);
    // The skin page puts any skin on the driver as it is browsed.
    ShopCharacter::Instance()->LoadSkins();
    MainMenuSceneController::Instance()->EnablePilot();
    OpenPanelCar();
    SettingMaterial::Instance()->DisableWeather();
}

void GUIController::OpenPanelCar() {
    panelSkin->SetActive(false);
    // The result screens borrow this model, and change its layer and hide its shadow.
    Object& model = *ShopCharacter::Instance()->SelectedVehicleData().ShopInfo().Model();
    // The layer has to reach the whole model, and the loop below turns back on the parts tagged
    // "Shadow".
    model.SetLayerRecursively(playerLayer);
    for (Object* part : model.Subtree()) {
        if (part->HasTag("Shadow")) part->SetActive(true);
    }
    ShowGaragePage(*panelCar);
    ResetShopCamera();
    Vantor::Bridge::logScreenGoogleAnalytics("Cars");
}

void GUIController::OpenPanelSkin() {
    ShowGaragePage(*panelSkin);
    ResetShopCamera();
    Vantor::Bridge::logScreenGoogleAnalytics("Skins");
}

// Unlike the car and skin pages, this one leaves the shop camera where it was.
void GUIController::OpenPanelOffers() {
    ShowGaragePage(*panelUpgrades);
    Vantor::Bridge::logScreenGoogleAnalytics("Offers");
}

void GUIController::ShowGaragePage(Object& page) {
    SwitchTab({{*buyCarBtt, *panelCar, *carSpark},
               {*buySkinBtt, *panelSkin, *skinSpark},
               {*buyUpgradeBtt, *panelUpgrades, *upgradeSpark}},
              page);
}

// Returns the camera to its stored start position, so a page does not inherit a moved view.
void GUIController::ResetShopCamera() {
    cameraShop->SetActive(true);
    cameraShop->SetPosition(cameraShopIniPos);
}

void GUIController::setDownBarButtonSelected(Button& button) {
    MarkTab(button, true);
}

void GUIController::setDownBarButtonUnselected(Button& button) {
    MarkTab(button, false);
}

}  // namespace game
