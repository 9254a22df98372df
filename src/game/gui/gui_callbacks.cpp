/*
 * Turns taps on the menus' buttons into calls to the screens, the shop, the settings and the
 * platform bridge. The click handlers here act only once IsStreetLoaded holds. Those that open a
 * tab inside a panel go through IsCorrectTouch, which also rejects a tap made at the very moment
 * the down bar opened a panel; OpenFromDownBar records that moment. Handlers shared by several
 * buttons find out which one was tapped from Button::Current.
 */
#include "game/gui/gui_callbacks.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "game/foundation/game_data.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_controller.h"
#include "game/gui/gui_grid.h"
#include "game/gui/panel.h"
#include "game/gui/screen_tools.h"
#include "game/services/app_event_handler.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

// The missions that can be bought are rows 0 to 2, and buyMissionButtons must hold a button for
// each, since at() throws beyond its end.
constexpr int kSkippableRows = 3;

GUIController& Screens() {
    return *GUIController::Instance();
}

ShopCharacter& Shop() {
    return *ShopCharacter::Instance();
}

// The grid on one of the tapped button's nearest ancestors, or null.
GUIGrid* GridAboveButton(int generations) {
    // The search begins at the button's parent, which counts as the first generation: 1 looks at
    // the parent alone, 2 at the grandparent too. With no current button it finds nothing.
    const Object* object = Button::Current() ? Button::Current()->Owner().Parent() : nullptr;
    for (; object && generations > 0; object = object->Parent(), --generations) {
        if (auto* grid = object->Get<GUIGrid>()) return grid;
    }
    return nullptr;
}

std::string SupportAddress(AppEventHandlerData::Account account) {
    switch (account) {
        case AppEventHandlerData::Account::Vantor: return Setting("support.vantor").Text();
        case AppEventHandlerData::Account::Pelmora: return Setting("support.pelmora").Text();
        case AppEventHandlerData::Account::Tindleplay: return Setting("support.tindleplay").Text();
        case AppEventHandlerData::Account::OpenMoor: return Setting("support.openMoor").Text();
        case AppEventHandlerData::Account::None: break;
    }
    // Reached for an edition without an account, which gets an empty address.
    return {};
}

}  // namespace

REGISTER_COMPONENT(GUICallbacks);

void GUICallbacks::Describe(Fields& fields) {
    HANDLER(OnClickPlay);
    HANDLER(OnClickOpenIni);
    HANDLER(OnClickOpenPlayer);
    HANDLER(OnClickOpenMission);
    HANDLER(OnClickOpenShop);
    HANDLER(OnClickOpenShopIni);
    HANDLER(OnClickOpenOptions);
    HANDLER(OnClickOpenPanel);
    HANDLER(OnClickMMCloseNews);
    HANDLER(OnClickMMFreeBox);
    HANDLER(OnClickMail);
    HANDLER(OnClickOpenPlayerCar);
    HANDLER(OnClickOpenPlayerSkin);
    HANDLER(OnClickOpenPlayerUpgrades);
    HANDLER(OnClickMMBuyCar);
    HANDLER(OnClickMMBuySkin);
    HANDLER(OnClickOpenMissionGP);
    HANDLER(OnClickOpenMissionDaily);
    HANDLER(OnClickOpenMissionCollect);
    HANDLER(OnClickMMBuyMission);
    HANDLER(OnClickOpenShopConsum);
    HANDLER(OnClickOpenShopBox);
    HANDLER(OnClickMMBuyImpulse);
    HANDLER(OnClickMMBuyShield);
    HANDLER(OnClickMMBuyFullMultiply);
    HANDLER(OnClickMMBuyBox);
    HANDLER(OnClickMMOpenBoxInfo);
    HANDLER(OnClickMMCloseBoxInfo);
    HANDLER(OnClickSound);
    HANDLER(OnClickOMLeaderboard);
    DescribeRun(fields);
}

bool GUICallbacks::ClicOnDownbarIni() const {
    // An exact comparison works here because clicIniDB is a copy of the same clock. It holds until
    // game time moves on.
    return clicIniDB == GameTime();
}

// Keeps the tap that opens a panel from also pressing a tab that appears under the finger.
bool GUICallbacks::IsCorrectTouch() const {
    return IsStreetLoaded() && !ClicOnDownbarIni();
}

void GUICallbacks::OnClickPlay() {
    LogInfo("<color=green>Game Init</color>");
    if (GameData::IsFirstLaunch()) LogInfo("<color=orange>First Launch</color>");
    // A character that is merely being looked at in the shop, and is not unlocked, cannot start a
    // run.
    if (!IsStreetLoaded() || !Shop().IsCurrentPlayerUnlocked()) return;
    // The news takes the place of the run, so this tap does not start one.
    if (AppEventHandler::FirstTimeNewVersion()) {
        Screens().OpenPanelNews();
        return;
    }
    Screens().cameraScore->SetActive(false);
    Screens().Play();
}

void GUICallbacks::OnClickOpenIni() {
    if (IsStreetLoaded()) Screens().OpenPanelIni();
}

// Takes the opening method as a pointer, so the down bar's buttons share one check and one time
// stamp.
void GUICallbacks::OpenFromDownBar(void (GUIController::*open)()) {
    if (!IsStreetLoaded()) return;
    (Screens().*open)();
    // Without this stamp, IsCorrectTouch could not tell a tab tap from the tap that opened the
    // panel.
    clicIniDB = GameTime();
}

void GUICallbacks::OnClickOpenPlayer() {
    OpenFromDownBar(&GUIController::OpenPanelPlayer);
}

void GUICallbacks::OnClickOpenMission() {
    OpenFromDownBar(&GUIController::OpenPanelMission);
}

void GUICallbacks::OnClickOpenShop() {
    OpenFromDownBar(&GUIController::OpenPanelBuyConsum);
}

void GUICallbacks::OnClickOpenShopIni() {
    OnClickOpenShop();
}

void GUICallbacks::OnClickOpenOptions() {
    if (IsStreetLoaded()) Screens().OpenPanelOptions();
}

void GUICallbacks::OnClickOpenPanel() {
    const Button* button = Button::Current();
    // The tapped button carries its destination in a PanelLink, so one handler serves any number
    // of buttons. A button without a link does nothing.
    const PanelLink* link = button ? button->Owner().Get<PanelLink>() : nullptr;
    if (IsStreetLoaded() && link) Screens().OpenPanel(link->panel);
}

void GUICallbacks::OnClickMMCloseNews() {
    if (IsStreetLoaded()) Screens().ClosePanelNews();
}

void GUICallbacks::OnClickMMFreeBox() {
    if (!IsStreetLoaded()) return;
    // With no free box to give, the same button leads to the panel that sells boxes.
    if (Shop().IsFreeBoxAvailable()) {
        Shop().FreeBox();
    } else {
        Screens().OpenPanelBuyBox();
    }
}

void GUICallbacks::OnClickMail() {
    if (!IsStreetLoaded()) return;
    const AppEventHandlerData& edition = *AppEventHandlerData::Instance();
    // The translated text has the game's name filled in, and the version follows: a bundle version
    // of 1.2 ends the subject with "(ANDROID - V1.2)".
    const std::string subject = fmt::format(
        "{} (ANDROID - V{})", FormatText(Translate("TEXTOS/TEXTO_39"), edition.GameName()), edition.BundleVersion());
    Vantor::Bridge::sendMail(subject, SupportAddress(edition.account()));
}

// Here and in the other tab handlers, a tap on the tab that is already open is ignored, so its
// panel is not opened a second time.
void GUICallbacks::OnClickOpenPlayerCar() {
    if (IsCorrectTouch() && !Screens().IsPanelCar()) Screens().OpenPanelCar();
}

void GUICallbacks::OnClickOpenPlayerSkin() {
    if (IsCorrectTouch() && !Screens().IsPanelSkin()) Screens().OpenPanelSkin();
}

void GUICallbacks::OnClickOpenPlayerUpgrades() {
    if (IsCorrectTouch() && !Screens().IsPanelUpgrades()) Screens().OpenPanelOffers();
}

void GUICallbacks::OnClickMMBuyCar() {
    // The car bought is the one the grid has in focus, not one tied to the button. The grid must
    // be the button's parent or grandparent.
    if (const GUIGrid* grid = GridAboveButton(2); grid && IsStreetLoaded()) Shop().BuyCar(grid->GetFocusedElement());
}

void GUICallbacks::OnClickMMBuySkin() {
    // For skins the grid must be the button's direct parent.
    if (const GUIGrid* grid = GridAboveButton(1); grid && IsStreetLoaded()) Shop().BuySkin(grid->GetFocusedElement());
}

void GUICallbacks::OnClickOpenMissionGP() {
    if (IsCorrectTouch() && !Screens().IsPanelMissionGP()) Screens().OpenPanelMissionGP(true);
}

void GUICallbacks::OnClickOpenMissionDaily() {
    if (IsCorrectTouch() && !Screens().IsPanelMissionDaily()) Screens().OpenPanelMissionDaily();
}

void GUICallbacks::OnClickOpenMissionCollect() {
    if (IsCorrectTouch() && !Screens().IsPanelMissionCollect()) Screens().OpenPanelMissionCollect();
}

void GUICallbacks::OnClickMMBuyMission() {
    if (!IsStreetLoaded()) return;
    for (int row = 0; row < kSkippableRows; ++row) {
        // The position of the tapped button among the three is the row to buy.
        if (Screens().buyMissionButtons.at(row) == Button::Current()) Shop().BuyMission(row);
    }
}

void GUICallbacks::OnClickOpenShopConsum() {
    if (IsCorrectTouch() && !Screens().IsPanelBuyConsum()) Screens().OpenPanelBuyConsum();
}

void GUICallbacks::OnClickOpenShopBox() {
    if (IsCorrectTouch() && !Screens().IsPanelBuyBox()) Screens().OpenPanelBuyBox();
}

// In these three the spark runs whether or not the shop sells.
void GUICallbacks::OnClickMMBuyImpulse() {
    if (!IsStreetLoaded()) return;
    Shop().BuyImpulse();
    Screens().ImpulseSpark();
}

void GUICallbacks::OnClickMMBuyShield() {
    if (!IsStreetLoaded()) return;
    Shop().BuyShield();
    Screens().ShieldSpark();
}

void GUICallbacks::OnClickMMBuyFullMultiply() {
    if (!IsStreetLoaded()) return;
    Shop().BuyFullMultiply();
    Screens().FullMultSpark();
}

void GUICallbacks::OnClickMMBuyBox() {
    if (!IsStreetLoaded()) return;
    // An empty result means there is no prize to show, and no reward panel opens.
    if (const auto prize = Shop().BuyBox()) Screens().OpenPanelReward(GUIController::RewardType::Box, prize);
}

void GUICallbacks::OnClickMMOpenBoxInfo() {
    if (IsStreetLoaded()) Screens().OpenPanelBuyBoxInfo();
}

void GUICallbacks::OnClickMMCloseBoxInfo() {
    if (IsStreetLoaded()) Screens().ClosePanelBuyBoxInfo();
}

void GUICallbacks::OnClickSound() {
    if (!IsStreetLoaded()) return;
    // The setting is flipped and written to disk first, then read back to choose between sound and
    // silence, so what is heard follows what was saved.
    GameData::SaveSound(!GameData::LoadSound());
    GameData::SaveToDisk();
    if (GameData::LoadSound()) {
        SoundManager::Instance()->UnMute();
    } else {
        SoundManager::Instance()->Mute();
    }
    // Comes last, when the new setting is already stored.
    Screens().UpdateSoundBtt();
}

void GUICallbacks::OnClickOMLeaderboard() {
    if (!IsStreetLoaded()) return;
    if (AppEventHandler::IsPlayerGameCenterAuthenticated()) {
        Vantor::Bridge::showLeaderboard(AppEventHandlerData::Instance()->LeaderboardId());
        return;
    }
    // A player who is not signed in is asked first, and the answer arrives in OnDialogComplete.
    Dialog::Create(Translate("TEXTOS/TEXTO_44"), Translate("TEXTOS/TEXTO_45"), Translate("TEXTOS/TEXTO_50"),
                   Translate("TEXTOS/TEXTO_51"))
        ->OnComplete.Add(this, &GUICallbacks::OnDialogComplete);
}

void GUICallbacks::OnDialogComplete(bool result) {
    if (!result) return;
    // Recorded before the sign-in begins, so the wish to see the leaderboard is already stored
    // while that is under way.
    GameData::SaveShowingLeaderboard(true);
    // Asked again, because the player may have been signed in while the dialog was open.
    if (!AppEventHandler::IsPlayerGameCenterAuthenticated()) Vantor::Bridge::initGameCenterManager();
}

}  // namespace game
