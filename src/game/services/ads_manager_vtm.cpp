/*
 * Starts the advert plug-in for the chosen formats and decides when adverts appear: on first load,
 * on a timer, on return to the game or on request. The plug-in reports back through the On...
 * callbacks, and OnShow and OnClose keep isShowingAd, which holds back the timer, the first advert
 * and the one on return. A change of camera room is only noted in bannerRoom and carried out by
 * the next OnFrame.
 */
#include "game/services/ads_manager_vtm.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "game/services/iphone_x_ui_fit.h"

namespace game {
namespace {

using AdTypes = VantorMediation::AdTypes;

// The cap belongs to the zone, while readiness is the same for all zones, so one zone may be
// refused while another could show.
bool CanShowInterstitial(const std::string& zone) {
    return !AdsManagerVTM::isAdCapped(zone, AdTypes::INTERSTITIAL) && VantorMediation::isInterstitialReady();
}

void LogCallback(std::string_view name, AdTypes type, const std::string& provider, const std::string& zone) {
    LogInfo("VTMMEDIATIONCALLBACKS-->{} {} Provider {} Ad Type {}", zone, name, provider, NameOf(type));
}

}  // namespace

REGISTER_COMPONENT(AdsManagerVTM);

AdsManagerVTM* AdsManagerVTM::Instance() {
    const std::vector<AdsManagerVTM*> all = FindAll<AdsManagerVTM>();
    return all.empty() ? nullptr : all.front();
}

void AdsManagerVTM::OnCreate() {
    // Has to be set before OnStart, where InitializeAds hands it to the plug-in.
    AppId = AppIdAndroid;
    LogInfo("=============== VANTORMEDIATION: APPID:(hidden)=====================");
}

void AdsManagerVTM::OnStart() {
    Owner().SetName(TypeName());
    Owner().KeepAcrossScenes();
    InitializeAds();
    if (loopInterstitial) StartLoopInterstitial();
}

void AdsManagerVTM::OnFrame() {
    // The exchange lowers the flag as it reads it, so one request changes the cameras once.
    if (std::exchange(bannerRoom.haveToChangeCameras, false)) ChangeCamerasRect(bannerRoom.lastBannerRect);
}

void AdsManagerVTM::InitializeAds() {
    using namespace VantorMediationAdFormats;
    // With all three formats wanted, a single call without a format list does. Otherwise each
    // wanted format gets its own call, and with none wanted the plug-in is not started here.
    if (initialLoadBanner && initialLoadInterstitial && initialLoadRewarded) {
        VantorMediation::InitWithAppHash(AppId, this);
    } else {
        if (initialLoadBanner) VantorMediation::InitWithAppHash(AppId, this, {BANNER});
        if (initialLoadInterstitial) VantorMediation::InitWithAppHash(AppId, this, {INTERSTITIAL});
        if (initialLoadRewarded) VantorMediation::InitWithAppHash(AppId, this, {REWARDED_VIDEO});
    }
    VantorMediation::SetLogging(true);
}

void AdsManagerVTM::initVideoRewarded(const std::string& appId) {
    LogInfo("=============== VANTORMEDIATION: INIT REWARDED=====================");
    VantorMediation::InitWithAppHash(appId, this, {VantorMediationAdFormats::REWARDED_VIDEO});
    LogInfo("=============== VANTORMEDIATION: END INIT REWARDED =====================");
}

void AdsManagerVTM::InitMediationTest() const {
    LogInfo("================ VANTORMEDIATION: INIT MEDIATION TEST ================");
    VantorMediation::InitTest(AppId);
}

void AdsManagerVTM::StartLoopInterstitial() {
    // Without this a second call would leave two loops running, each with its own timer. It stops
    // the other routines of this component as well.
    StopAllRoutines();
    StartRoutine(CInterstitialByTime());
}

Routine AdsManagerVTM::CInterstitialByTime() {
    while (true) {
        // The wait comes first, so nothing shows at the start. A turn that finds an advert showing
        // or none ready is dropped, not put off: at 60 seconds, a refusal at 60 means the next try
        // is at 120.
        co_await Seconds(timeToShowAd);
        if (!isShowingAd && CanShowInterstitial("by-time")) ShowInterstitial("by-time");
    }
}

void AdsManagerVTM::ShowInterstitial(const std::string& tag) {
    LogInfo("================ VANTORMEDIATION: SHOW INTESTITIAL {} ================", tag);
    // Checked here too, since this is public and may be called without the check that the callers
    // in this class make.
    if (CanShowInterstitial(tag)) VantorMediation::ShowInterstitialWithZone(tag);
}

void AdsManagerVTM::ShowBanner(const std::string& tag) {
    if (needsCameraResize) {
        // On a tall phone the letterbox has left room already.
        if (iPhoneXUIFit::VCropSize() == 0 || isTablet()) bannerRoom.haveToChangeCameras = true;
        if (isTablet()) bannerRoom.lastBannerRect = {0, 0, 0, BannerRoom::bannerHeightPhone};
    }
    LogInfo("================ VANTORMEDIATION: SHOW BANNER ================");
    if (!isAdCapped(tag, AdTypes::BANNER) && VantorMediation::isBannerReady()) {
        VantorMediation::ShowBannerWithZone(tag, VantorMediationBannerSettings::SMART_BOTTOM);
    }
}

void AdsManagerVTM::ShowVideoReward(const std::string& tag, std::function<void()> callback) {
    // A refused request returns before the callback is stored, so an earlier one stays in place.
    if (isAdCapped(tag, AdTypes::VIDEOREWARDED) || !isRewardedVideoReadyToShow()) return;
    // Stored before the video is asked for, so that it is there when the reward comes in.
    _rewardedCallback = std::move(callback);
    VantorMediation::ShowVideoRewardedWithZone(tag);
}

void AdsManagerVTM::HideBanner() {
    LogInfo("================ VANTORMEDIATION: HIDE BANNER ================");
    VantorMediation::HideBanner();
}

void AdsManagerVTM::ChangeCamerasRect(Rect rect) {
    LogInfo("ChangeCamerasRect --- {}", rect.height);
    bannerRoom.ChangeCamerasRect(rect);
}

void AdsManagerVTM::OnMediationInit(bool init) {
    LogInfo("MediationInitiated {}", init);
    initialized = init;
}

void AdsManagerVTM::OnMediationLoaded(AdTypes adType) {
    LogInfo("============== ON MEDIATION LOAD ================");
    LogInfo("VTMMEDIATIONCALLBACKS-->OnLoad {}", NameOf(adType));
    // The first interstitial gets one try: the flag drops even if the zone is capped. If another
    // advert is showing, the flag stays up for a later load. The first banner likewise waits for a
    // load that comes after OnMediationInit has reported success.
    if (adType == AdTypes::INTERSTITIAL && showFirstAd && !isShowingAd) {
        LogInfo("============== VANTORMEDIATION: show first ad ================");
        if (CanShowInterstitial("GAME-first-ad")) ShowInterstitial("GAME-first-ad");
        showFirstAd = false;
    } else if (adType == AdTypes::BANNER && showFirstBanner && initialized) {
        LogInfo("show first banner");
        ShowBanner("GAME-first-banner");
        showFirstBanner = false;
    }
    LogInfo(" onLoaded");
}

void AdsManagerVTM::OnError(const std::string& description, AdTypes type, const std::string& zoneId) {
    LogInfo("VTMMEDIATIONCALLBACKS-->{} OnError {}Ad Type {}", zoneId, description, NameOf(type));
}

void AdsManagerVTM::OnClick(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnClick", adType, provider, zoneId);
}

void AdsManagerVTM::OnClose(AdTypes /*adType*/, const std::string& /*provider*/, const std::string& /*zoneId*/) {
    isShowingAd = false;
}

void AdsManagerVTM::OnShow(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnShow", adType, provider, zoneId);
    // A banner sits beside the game and doesn't count as showing, or it would block the
    // interstitials for as long as it is up.
    if (adType != AdTypes::BANNER) isShowingAd = true;
}

void AdsManagerVTM::OnReward(AdTypes adType, const std::string& provider, const std::string& zoneId) {
    LogCallback("OnReward", adType, provider, zoneId);
    // Works on a copy, because the callback may itself call ShowVideoReward, which would replace
    // the stored function while it runs.
    if (const auto callback = _rewardedCallback) callback();
}

void AdsManagerVTM::OnApplicationFocus(bool focused) {
    // Coming back from an advert also gives focus, so that return only clears the flag and isn't
    // answered with another advert. The tests stop at the first that holds: losing focus leaves
    // the flag as it is.
    if (!focused || !interstitialOnFocus || isShowingAd.exchange(false)) return;
    LogInfo("=============== VANTORMEDIATION: ON APPLICATION FOCUS =====================");
    if (CanShowInterstitial("back-to-game-from-background")) ShowInterstitial("back-to-game-from-background");
}

void AdsManagerVTM::Describe(Fields& fields) {
    FIELD(AppIdAndroid);
    FIELD(AppIdIOS);
    FIELD(loopInterstitial);
    FIELD(timeToShowAd);
    FIELD(showFirstAd);
    FIELD(showFirstBanner);
    FIELD(initialLoadBanner);
    FIELD(initialLoadInterstitial);
    FIELD(initialLoadRewarded);
    FIELD(interstitialOnFocus);
    FIELD(needsCameraResize);
}

}  // namespace game
