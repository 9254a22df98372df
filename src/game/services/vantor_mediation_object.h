#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/vantor_mediation.h"

namespace game {

// What VantorMediation's calls become on one platform.
class VantorMediationObject {
public:
    virtual ~VantorMediationObject() = default;

    virtual void InitVantorWithAppId(const std::string& appId, VantorMediationDelegate* delegateObject,
                                     const std::vector<std::string>& adFormats) = 0;
    virtual void ShowBannerWithZoneId(const std::string& zoneId) = 0;
    virtual void ShowBannerWithZoneId(const std::string& zoneId,
                                      const VantorMediationBannerSettings& bannerSettings) = 0;
    virtual void ShowInterstitialWithZoneId(const std::string& zoneId) = 0;
    virtual void ShowVideoRewardedWithZoneId(const std::string& zoneId) = 0;
    virtual bool IsBannerReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual bool IsAdLocationCapped(const std::string& adLocation, VantorMediation::AdTypes adType) = 0;
    virtual void SetLogging(bool status) = 0;
    virtual void InitTest(const std::string& appId) = 0;
    virtual void Hide() = 0;

    virtual void Forget(const VantorMediationDelegate* /*delegateObject*/) {}
};

namespace VantorMediationFactory {
// On Android one that drives the phone's plug-in; elsewhere one that only logs, and never calls back.
std::unique_ptr<VantorMediationObject> InitMediationObjects();
}  // namespace VantorMediationFactory

}  // namespace game
