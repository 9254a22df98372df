#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace game {

class VantorMediationDelegate;
class VantorMediationObject;

namespace VantorMediationAdFormats {
inline constexpr const char* INTERSTITIAL = "interstitial";
inline constexpr const char* BANNER = "banner";
inline constexpr const char* REWARDED_VIDEO = "rewardedvideo";
}  // namespace VantorMediationAdFormats

enum class VantorMediationBannerSize { SMART, BANNER };
enum class VantorMediationBannerPosition { BOTTOM, TOP };

struct VantorMediationBannerSettings {
    // The name of one of the four below; any other text gives SMART_BOTTOM.
    explicit VantorMediationBannerSettings(std::string_view description);

    static const VantorMediationBannerSettings SMART_TOP, SMART_BOTTOM, BANNER_TOP, BANNER_BOTTOM;

    VantorMediationBannerSize size = VantorMediationBannerSize::SMART;
    VantorMediationBannerPosition position = VantorMediationBannerPosition::BOTTOM;
};

// The game's side of the advert plug-in. Until InitWithAppHash, every call logs an error and does nothing.
class VantorMediation {
public:
    // The plug-in uses the same numbers.
    enum class AdTypes { BANNER = 0, INTERSTITIAL = 1, VIDEOREWARDED = 3 };

    struct Size {
        int width;
        int height;
    };

    VantorMediation();
    ~VantorMediation();

    // A null receiver keeps the earlier one.
    static void InitWithAppHash(const std::string& hash, VantorMediationDelegate* delegateObject);
    static void InitWithAppHash(const std::string& hash, VantorMediationDelegate* delegateObject,
                                const std::vector<std::string>& adFormats);
    // No callback reaches that receiver once this returns. A receiver calls it before it is destroyed.
    static void Forget(const VantorMediationDelegate* delegateObject);

    static void ShowBannerWithZone(const std::string& zone);
    static void ShowBannerWithZone(const std::string& zone, const VantorMediationBannerSettings& bannerSettings);
    static void ShowInterstitialWithZone(const std::string& zone);
    static void ShowVideoRewardedWithZone(const std::string& zone);
    static void HideBanner();
    static void SetLogging(bool status);
    static void InitTest(const std::string& appId);

    static bool isBannerReady();
    static bool isInterstitialReady();
    static bool isRewardedVideoReady();
    static bool isAdLocationCapped(const std::string& adLocation, AdTypes adType);
    // In pixels, of the last advert shown, whatever its type. The plug-in's thread writes it.
    static std::atomic<Size>& bannerSize() { return sharedInstance().lastShownSize; }

private:
    static VantorMediation& sharedInstance() { return Shared<VantorMediation>(); }
    // Null, with the error logged, before initialisation.
    static VantorMediationObject* Initialised();

    std::unique_ptr<VantorMediationObject> vantor;
    std::atomic<Size> lastShownSize{};
};

std::string_view NameOf(VantorMediation::AdTypes type);

// Receives the plug-in's callbacks: OnShow on the plug-in's own thread, all others on the main thread.
class VantorMediationDelegate {
public:
    using AdTypes = VantorMediation::AdTypes;

    virtual void OnMediationInit(bool init) = 0;
    virtual void OnMediationLoaded(AdTypes adType) = 0;
    virtual void OnError(const std::string& description, AdTypes type, const std::string& zoneId) = 0;
    virtual void OnClick(AdTypes adType, const std::string& provider, const std::string& zoneId) = 0;
    virtual void OnClose(AdTypes adType, const std::string& provider, const std::string& zoneId) = 0;
    virtual void OnShow(AdTypes adType, const std::string& provider, const std::string& zoneId) = 0;
    virtual void OnReward(AdTypes adType, const std::string& provider, const std::string& zoneId) = 0;

protected:
    ~VantorMediationDelegate() = default;
};

}  // namespace game
