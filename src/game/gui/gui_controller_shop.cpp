/*
 * Opens the shop and its two pages, one for single-use items and one for the box, and fills in
 * their prices, owned amounts and display models. Both pages go through OpenPanelShop(), which
 * hides the other panels, and then ShowShopPage(), which picks the tab. The box page has an info
 * view that turns the world camera off while it shows its models; worldCameraBorrowed remembers
 * this so that ReturnWorldCamera() can undo it. Model positions and sizes depend on the layout
 * preset.
 */
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/gui/gui_resolution.h"
#include "game/gui/screen_tools.h"
#include "game/run/camera_follow.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

using Purchases::CurrencyType;

constexpr Vec3 kBoxLift{0, 0.1f, 0};

// Where the shop's models stand and how large, by layout preset. Offsets are world units, scales pixels per unit.
struct ShowcaseLayout {
    // CurrentLayout() fills these by position, so a new field in the middle shifts the values
    // behind it.
    float boxScale;
    Vec2 area1Offset;
    float area1FirstScale;
    float area1OtherScale;
    Vec3 area2Scale;
    float area3Scale;
    float area4Offset;
    float area4FirstScale;
    float area4SecondScale;
};

ShowcaseLayout CurrentLayout() {
    // The names have to match the presets in GUIResolution exactly. Any other name gets the last
    // layout, as does a scene with no GUIResolution.
    const std::string device = GUIResolution::DeviceName();
    if (device == "iPhone4") return {300, {0.08f, 0.1f}, 220, 140, {220, 200, 220}, 120, 0.27f, 200, 200};
    if (device == "iPhone5") return {400, {0.08f, 0.1f}, 240, 140, {200, 200, 200}, 120, 0.25f, 200, 200};
    return {250, {0.1f, 0.1f}, 190, 130, {220, 200, 220}, 120, 0.3f, 200, 190};
}

void ShowPrice(Label& price, Sprite& coinIcon, Sprite& billIcon, int amount, CurrencyType currency) {
    // The label's parent has to carry the Button. Setting a price also enables that button, so one
    // that was disabled becomes usable again with the next price update.
    price.Owner().Parent()->Get<Button>()->SetEnabled(true);
    SetNumber(price, amount);
    Show(coinIcon, currency == CurrencyType::Coin);
    Show(billIcon, currency == CurrencyType::Buck);
}

Camera& WorldCamera() {
    return *CameraFollow::Instance()->Get<Camera>();
}

}  // namespace

void GUIController::DescribeShop(Fields& fields) {
    FIELD(buyConsumBtt);
    FIELD(buyBoxBtt);
    FIELD(consumSpark);
    FIELD(boxSpark);

    FIELD(impulsePrice);
    FIELD(impulseAmount);
    FIELD(impulseCoinPrice);
    FIELD(impulseBillPrice);
    FIELD(impulseSpark);
    FIELD(shieldPrice);
    FIELD(shieldAmount);
    FIELD(shieldCoinPrice);
    FIELD(shieldBillPrice);
    FIELD(shieldSpark);
    FIELD(fullMultiplyPrice);
    FIELD(fullMultiplyAmount);
    FIELD(fullMultiplyCoinPrice);
    FIELD(fullMultiplyBillPrice);
    FIELD(fullmultSpark);

    FIELD(boxPrice);
    FIELD(boxCoinPrice);
    FIELD(boxBillPrice);
    FIELD(boxBack);
    FIELD(boxTitle);
    FIELD(boxTitleText);
    FIELD(box3D);
    FIELD(boxInfoReward1Back);
    FIELD(boxInfoReward13D);
    FIELD(boxInfoReward13D_2);
    FIELD(boxInfoReward13D_3);
    FIELD(boxInfoReward13D_4);
    FIELD(boxInfoReward2Back);
    FIELD(boxInfoReward23D);
    FIELD(boxInfoReward3Back);
    FIELD(boxInfoReward33D);
    FIELD(boxInfoReward4Back);
    FIELD(boxInfoReward43D);
    FIELD(boxInfoReward43D_2);
}

void GUIController::OpenPanelShop() {
    // Coming from the score screen, play is still on: the score camera is turned off and play
    // ends, which also stops the loop in CountUpResults().
    if (GameController::Instance()->IsPlaying()) {
        cameraScore->SetActive(false);
        GameController::Instance()->EndPlaying();
    }
    SetAllPanelsActiveIf(false);
    panelShop->SetActive(true);
}

void GUIController::ShowShopPage(Object& page) {
    SwitchTab({{*buyConsumBtt, *panelBuyConsum, *consumSpark}, {*buyBoxBtt, *panelBuyBox, *boxSpark}}, page);
}

void GUIController::OpenPanelBuyConsum() {
    // This hides the panels, so the page has to be shown after it.
    OpenPanelShop();
    InitSingleUseItemsCost();
    ShowShopPage(*panelBuyConsum);
    Vantor::Bridge::logScreenGoogleAnalytics("Buy Consumibles");
}

void GUIController::InitSingleUseItemsCost() {
    // Prices come from the shop's item data and amounts from the stored game data. The labels keep
    // what they are given here, so a later change shows only after another call to this method or
    // to the setter.
    const ShopCharacter& shop = *ShopCharacter::Instance();
    SetImpulseCost(shop.impulse.price, shop.impulse.priceType);
    SetShieldCost(shop.shield.price, shop.shield.priceType);
    SetFullMultiplyCost(shop.fullMultiply.price, shop.fullMultiply.priceType);
    SetImpulseAmount(GameData::LoadImpulses());
    SetShieldAmount(GameData::LoadShields());
    SetFullMultiplyAmount(GameData::LoadFullMultiplys());
}

void GUIController::SetImpulseCost(int amount, CurrencyType priceType) {
    ShowPrice(*impulsePrice, *impulseCoinPrice, *impulseBillPrice, amount, priceType);
}

void GUIController::SetShieldCost(int amount, CurrencyType priceType) {
    ShowPrice(*shieldPrice, *shieldCoinPrice, *shieldBillPrice, amount, priceType);
}

void GUIController::SetFullMultiplyCost(int amount, CurrencyType priceType) {
    ShowPrice(*fullMultiplyPrice, *fullMultiplyCoinPrice, *fullMultiplyBillPrice, amount, priceType);
}

void GUIController::SetBoxCost(int amount, CurrencyType priceType) {
    ShowPrice(*boxPrice, *boxCoinPrice, *boxBillPrice, amount, priceType);
}

void GUIController::SetImpulseAmount(int amount) {
    impulseAmount->SetText(FormatText(OwnText(), amount));
}

void GUIController::SetShieldAmount(int amount) {
    shieldAmount->SetText(FormatText(OwnText(), amount));
}

void GUIController::SetFullMultiplyAmount(int amount) {
    fullMultiplyAmount->SetText(FormatText(OwnText(), amount));
}

void GUIController::ImpulseSpark() {
    Slide(*impulseSpark);
}

void GUIController::ShieldSpark() {
    Slide(*shieldSpark);
}

void GUIController::FullMultSpark() {
    Slide(*fullmultSpark);
}

void GUIController::OpenPanelBuyBox() {
    OpenPanelShop();
    // Puts the box page back in its normal state in case the info view was open. If it wasn't, the
    // camera is left alone, because worldCameraBorrowed is false.
    ClosePanelBuyBoxInfo();
    const ShopCharacter::ItemData& cost = ShopCharacter::Instance()->box;
    SetBoxCost(cost.price, cost.priceType);
    ShowShopPage(*panelBuyBox);
    PopIn(*boxTitle);
    PopIn(*boxTitleText);
    Set3D(boxBack->WorldCenter() + kBoxLift, *box3D);
    box3D->SetLocalScale(Vec3(CurrentLayout().boxScale));
    Vantor::Bridge::logScreenGoogleAnalytics("Buy Box");
}

void GUIController::OpenPanelBuyBoxInfo() {
    WorldCamera().SetEnabled(false);
    // Records that the camera was turned off here, so that closing the view turns on only what
    // this view turned off.
    worldCameraBorrowed = true;
    panelBuyBox->SetActive(false);
    box->SetActive(false);
    panelBuyBoxInfo->SetActive(true);

    const auto place = [this](Object& model, Widget& area, Vec2 offset, Vec3 scale) {
        Set3D(area.WorldCenter() + Vec3(offset, 0), model);
        model.SetLocalScale(scale);
    };
    const ShowcaseLayout layout = CurrentLayout();
    const Vec2 corner = layout.area1Offset;
    // Four models stand at the corners of the first area. With an offset of (0.08, 0.1) they are
    // at (0.08, 0.1), (-0.08, 0.1), (0.08, -0.1) and (-0.08, -0.1) from its centre, and the first
    // is the largest.
    place(*boxInfoReward13D, *boxInfoReward1Back, corner, Vec3(layout.area1FirstScale));
    place(*boxInfoReward13D_2, *boxInfoReward1Back, {-corner.x, corner.y}, Vec3(layout.area1OtherScale));
    place(*boxInfoReward13D_3, *boxInfoReward1Back, {corner.x, -corner.y}, Vec3(layout.area1OtherScale));
    place(*boxInfoReward13D_4, *boxInfoReward1Back, -corner, Vec3(layout.area1OtherScale));
    place(*boxInfoReward23D, *boxInfoReward2Back, {0, 0}, layout.area2Scale);
    place(*boxInfoReward33D, *boxInfoReward3Back, {0, 0}, Vec3(layout.area3Scale));
    // The last area holds two models side by side, mirrored about its centre.
    place(*boxInfoReward43D, *boxInfoReward4Back, {layout.area4Offset, 0}, Vec3(layout.area4FirstScale));
    place(*boxInfoReward43D_2, *boxInfoReward4Back, {-layout.area4Offset, 0}, Vec3(layout.area4SecondScale));
    Vantor::Bridge::logScreenGoogleAnalytics("Buy Box Info");
}

void GUIController::ClosePanelBuyBoxInfo() {
    ReturnWorldCamera();
    panelBuyBox->SetActive(true);
    ResetBox();
    panelBuyBoxInfo->SetActive(false);
}

void GUIController::ReturnWorldCamera() {
    // The exchange clears the flag as it reads it, so the camera is turned on once for each loan;
    // a second call, or one without a loan, changes nothing.
    if (std::exchange(worldCameraBorrowed, false)) WorldCamera().SetEnabled(true);
}

}  // namespace game
