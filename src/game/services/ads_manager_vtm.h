#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "game/prelude.h"
#include "game/services/banner_room.h"
#include "game/services/vantor_mediation.h"

namespace game {

// An advert policy that stands on its own and is set up in data. No scene of the game has one: there, AppEventHandler
// receives the plug-in's callbacks.
class AdsManagerVTM final : public Component, public LifecycleListener, public VantorMediationDelegate {
public:
    std::string AppIdAndroid;
    std::string AppIdIOS;
    bool loopInterstitial = false;
    float timeToShowAd = 60;  // seconds between the loop's interstitials
    bool showFirstAd = true;
    bool showFirstBanner = true;
    bool initialLoadBanner = true;
    bool initialLoadInterstitial = true;
    bool initialLoadRewarded = true;
    bool interstitialOnFocus = false;
    bool needsCameraResize = false;

    // The first in the scene, or null.
    static AdsManagerVTM* Instance();

    void InitializeAds();
    void initVideoRewarded(const std::string& appId);
    void InitMediationTest() const;
    void StartLoopInterstitial();

    // Each shows nothing when its zone is capped or no advert is ready.
    static void ShowInterstitial(const std::string& tag);
    void ShowBanner(const std::string& tag);
    // The callback stays, and is called for every later reward too.
    void ShowVideoReward(const std::string& tag, std::function<void()> callback);
    static void HideBanner();
    void ChangeCamerasRect(Rect rect);

    static bool isTablet() { return BannerRoom::isTablet(); }
    static bool isAdCapped(const std::string& tag, AdTypes type) {
        return VantorMediation::isAdLocationCapped(tag, type);
    }
    static bool isRewardedVideoReadyToShow() { return VantorMediation::isRewardedVideoReady(); }
    bool IsShowingAd() const { return isShowingAd; }

    void OnMediationInit(bool init) override;
    void OnMediationLoaded(AdTypes adType) override;
    void OnError(const std::string& description, AdTypes type, const std::string& zoneId) override;
    void OnClick(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnClose(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnShow(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnReward(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnApplicationFocus(bool focused) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override { VantorMediation::Forget(this); }

    Routine CInterstitialByTime();

    std::string AppId;
    bool initialized = false;
    std::atomic<bool> isShowingAd = false;  // the plug-in's thread writes it
    std::function<void()> _rewardedCallback;
    BannerRoom bannerRoom;
};

}  // namespace game
