/*
 * Connects the advert plug-in to the game. OnShow, OnClose and OnReward only log and set flags,
 * and ActOnAdvertFlags, called at the start of each frame, turns them into paused sounds, payments
 * and the end of a save-me offer. IncentivizedAdDisplayListener reaches similar outcomes at once
 * from a state given as text. The pacing counters at the end are kept in one shared record, which
 * the static methods read and change.
 */
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler.h"
#include "game/shop/shop_character.h"
#include "phone/platform.h"

namespace game {
namespace {

struct AdvertPacing {
    float totalTime = 0;
    // Starts at 1 and is set back to 1, not 0, so a single UpdateAddRaces brings it to 2, the
    // value of RacesBetweenAds.
    int addRaces = 1;
};

bool IsAndroid() {
    return phone::CurrentPlatform() == phone::Platform::Android;
}

void LogCallback(std::string_view name, VantorMediation::AdTypes type, const std::string& provider,
                 const std::string& zone) {
    LogInfo("QUENDAMEDIATION-->{} {} Provider {} Ad Type {}", zone, name, provider, NameOf(type));
}

// The save-me offer goes on, since the player is not to blame.
void ReportFailedVideo() {
    Dialog::Create(Translate("TEXTOS/TEXTO_27"), Translate("TEXTOS/TEXTO_28"));
    // Only the save-me offer has a clock that was stopped for the video; on other panels the
    // dialog is all.
    if (GUIController::Instance()->IsPanelSaveMe()) GameController::Instance()->ResumeSaveMeCountDown();
}

// For a video left before its reward: the offer is over, whereas a failed video lets its clock run
// on.
void EndSaveMeOffer() {
    if (GUIController::Instance()->IsPanelSaveMe()) GameController::Instance()->ResetSaveMe();
}

void PayFreeCoins() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("BuyClick");
    ShopCharacter& shop = *ShopCharacter::Instance();
    shop.AddCoins(shop.freeCoins, "FreeCoins");
}

}  // namespace

void AppEventHandler::OnMediationInit(bool init) {
    LogInfo("MediationInitiated {}", init);
    initialized = init;
}

void AppEventHandler::OnMediationLoaded(AdTypes adType) {
    LogInfo("QUENDAMEDIATION-->home OnMediationLoaded {}", NameOf(adType));
    // Leaves before the flags below are touched, so an advert that loads too early doesn't use up
    // its first showing.
    if (!initialized) return;
    // The type is tested first, so the exchange marks only the format that has loaded. Later loads
    // of that format find the mark set and show nothing.
    if (adType == AdTypes::INTERSTITIAL && !std::exchange(firstAdLoaded, true)) {
        VantorMediation::ShowInterstitialWithZone("enter-game");
    } else if (adType == AdTypes::BANNER && !std::exchange(firstBannerLoaded, true)) {
        VantorMediation::ShowBannerWithZone("banner-whole-game");
        // The cameras make room in the next frame, through ActOnAdvertFlags.
        bannerRoom.haveToChangeCameras = true;
    }
}

void AppEventHandler::OnError(const std::string& description, AdTypes type, const std::string& zoneId) {
    LogInfo("QUENDAMEDIATION-->{} OnError {}Ad Type {}", zoneId, description, NameOf(type));
    if (type == AdTypes::VIDEOREWARDED) ReportFailedVideo();
}

void AppEventHandler::OnClick(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnClick", adType, provider, zoneId);
}

void AppEventHandler::OnClose(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnClose", adType, provider, zoneId);
    closeVTMAd = true;
    // A video counts as skipped if no reward was reported before it closed, so OnReward has to
    // come before OnClose. The exchange also clears the mark for the next video.
    if (adType == AdTypes::VIDEOREWARDED) videoSkipped = !std::exchange(videoPaid, false);
}

void AppEventHandler::OnShow(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnShow", adType, provider, zoneId);
    // A banner neither silences the game nor counts as an advert to return from.
    if (adType == AdTypes::BANNER) return;
    showVTMAdSound = true;
    isShowingAd = true;
}

void AppEventHandler::OnReward(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("onReward", adType, provider, zoneId);
    LogInfo("QUENDAMEDIATION--> The reward is paid in the next frame");
    rewardedShow = true;
    // Kept apart from rewardedShow, which a frame may already have cleared by the time the video
    // closes; OnClose would then take a paid video for a skipped one.
    videoPaid = true;
}

void AppEventHandler::OnApplicationFocus(bool focused) {
    // A return from an advert only clears the flag; a return from elsewhere asks for an
    // interstitial.
    if (focused && !isShowingAd.exchange(false)) {
        VantorMediation::ShowInterstitialWithZone("back-to-game-from-background");
    }
}

// The order matters when several flags are up in one frame. The reward is paid while the panel it
// depends on is still there, and showing comes before closing, so that an advert that came and
// went between two frames ends with the sounds on, not paused.
void AppEventHandler::ActOnAdvertFlags() {
    if (std::exchange(bannerRoom.haveToChangeCameras, false)) ChangeCamerasRect(bannerRoom.lastBannerRect);
    if (rewardedShow) callReward();
    if (showVTMAdSound) callOnShowVTMSounds();
    if (closeVTMAd) callCloseVTMAd();
}

void AppEventHandler::ChangeCamerasRect(Rect rect) {
    LogInfo("{}", rect.height);
    bannerRoom.ChangeCamerasRect(rect);
}

// What a video pays depends on the panel that shows when it ends, not on the zone it was asked for.
void AppEventHandler::callReward() {
    rewardedShow = false;
    const GUIController& gui = *GUIController::Instance();
    if (gui.IsPanelSaveMe()) {
        LogInfo("QUENDAMEDIATION-->IsPanelSaveMe");
        GUICallbacks::Instance()->OnGPSaveMeVideoComplete();
    } else if (gui.IsPanelIni()) {
        LogInfo("QUENDAMEDIATION-->IsPanelIni");
        // The box is used 0.1 seconds later, when this frame's other advert flags have been dealt
        // with.
        StartRoutine(DelayedUseFreebox());
    } else {
        PayFreeCoins();
    }
}

Routine AppEventHandler::DelayedUseFreebox() {
    LogInfo("QUENDAMEDIATION--> Waiting DelayedUseFreebox()");
    co_await Seconds(0.1f);
    LogInfo("QUENDAMEDIATION--> Going to UseFreeBox()");
    ShopCharacter::Instance()->UseFreeBox();
    LogInfo("QUENDAMEDIATION--> Already UseFreeBox()");
}

void AppEventHandler::callOnShowVTMSounds() {
    showVTMAdSound = false;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PauseAllSounds();
    // Stays off until the frame after the advert closes, when EnableMailBttNextFrame puts it back.
    if (IsAndroid()) GUIController::Instance()->DisableMailBtt();
}

void AppEventHandler::callCloseVTMAd() {
    closeVTMAd = false;
    // Sign-in is tried again after the first advert to close, and the exchange keeps later ones
    // from repeating it.
    if (std::exchange(firstAd, false)) SignInUnlessRemembered();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ResumeAllSounds();
    if (IsAndroid()) StartRoutine(EnableMailBttNextFrame());
    // Only a skipped video ends the offer here. A paid one has gone through callReward, and other
    // adverts leave the mark off.
    if (std::exchange(videoSkipped, false)) EndSaveMeOffer();
}

Routine AppEventHandler::EnableMailBttNextFrame() {
    co_await NextFrame();
    GUIController::Instance()->EnableMailBtt();
}

void AppEventHandler::InitMediationTest() const {
    VantorMediation::InitTest(AppId);
}

// A failure lets the save-me clock go on, an incomplete video ends the offer, and a complete one
// pays by the panel showing, as callReward does but without the delay for the box. Any other state
// is ignored.
void AppEventHandler::IncentivizedAdDisplayListener(const std::string& state, const std::string& /*tag*/) {
    const GUIController& gui = *GUIController::Instance();
    if (state == "failed") {
        ReportFailedVideo();
    } else if (state == "incentivized_result_incomplete") {
        EndSaveMeOffer();
    } else if (state == "incentivized_result_complete") {
        if (gui.IsPanelSaveMe()) {
            GUICallbacks::Instance()->OnGPSaveMeVideoComplete();
        } else if (gui.IsPanelIni()) {
            ShopCharacter::Instance()->UseFreeBox();
        } else {
            PayFreeCoins();
        }
    }
}

// OnFrame calls this only on the idle main menu without the rate-me panel, so time spent racing
// doesn't add to the total.
void AppEventHandler::CountMenuTime() {
    Shared<AdvertPacing>().totalTime += FrameTime();
}

void AppEventHandler::ResetAdvertisingTimer() {
    Shared<AdvertPacing>().totalTime = 0;
}

float AppEventHandler::GetAdvertisingTime() {
    return Shared<AdvertPacing>().totalTime;
}

void AppEventHandler::UpdateAddRaces() {
    ++Shared<AdvertPacing>().addRaces;
}

void AppEventHandler::RasetAddRaces() {
    Shared<AdvertPacing>().addRaces = 1;
}

int AppEventHandler::GetAddRaces() {
    return Shared<AdvertPacing>().addRaces;
}

}  // namespace game
