/*
 * A static front for the advert plug-in: calls go through one shared facade to the platform object
 * that it owns. InitWithAppHash has to come first, because it sets up the event dispatcher and
 * creates that object. The show, hide and query calls fetch the object through Initialised, which
 * logs an error and gives null when there is none. The size of the last advert lives in the facade
 * itself, as an atomic, because another thread writes it.
 */
#include "game/services/vantor_mediation.h"

#include "engine/core/log.h"
#include "game/services/vantor_mediation_events.h"
#include "game/services/vantor_mediation_object.h"

namespace game {

const VantorMediationBannerSettings VantorMediationBannerSettings::SMART_TOP("SMART_TOP");
const VantorMediationBannerSettings VantorMediationBannerSettings::SMART_BOTTOM("SMART_BOTTOM");
const VantorMediationBannerSettings VantorMediationBannerSettings::BANNER_TOP("BANNER_TOP");
const VantorMediationBannerSettings VantorMediationBannerSettings::BANNER_BOTTOM("BANNER_BOTTOM");

// Tests just for departures from the member defaults, SMART and BOTTOM. "BANNER_TOP" matches both
// lines and changes both, "SMART_TOP" changes the position alone, and "SMART_BOTTOM" changes
// nothing.
VantorMediationBannerSettings::VantorMediationBannerSettings(std::string_view description) {
    if (description == "BANNER_TOP" || description == "BANNER_BOTTOM") size = VantorMediationBannerSize::BANNER;
    if (description == "BANNER_TOP" || description == "SMART_TOP") position = VantorMediationBannerPosition::TOP;
}

std::string_view NameOf(VantorMediation::AdTypes type) {
    switch (type) {
        case VantorMediation::AdTypes::BANNER: return "BANNER";
        case VantorMediation::AdTypes::INTERSTITIAL: return "INTERSTITIAL";
        // A number outside the enumerators, such as 2, would also end up here.
        default: return "VIDEOREWARDED";
    }
}

// Defined here, where VantorMediationObject is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
VantorMediation::VantorMediation() = default;
VantorMediation::~VantorMediation() = default;

void VantorMediation::InitWithAppHash(const std::string& hash, VantorMediationDelegate* delegateObject) {
    using namespace VantorMediationAdFormats;
    InitWithAppHash(hash, delegateObject, {INTERSTITIAL, BANNER, REWARDED_VIDEO});
}

// The plug-in is made last, so that its thread ends before the facade and the dispatcher that it writes to.
void VantorMediation::InitWithAppHash(const std::string& hash, VantorMediationDelegate* delegateObject,
                                      const std::vector<std::string>& adFormats) {
    VantorMediation& facade = sharedInstance();
    VantorMediationEvents::Initialize();
    // A repeated call keeps the existing object and just initialises it again with the new
    // arguments.
    if (!facade.vantor) facade.vantor = VantorMediationFactory::InitMediationObjects();
    facade.vantor->InitVantorWithAppId(hash, delegateObject, adFormats);
}

void VantorMediation::Forget(const VantorMediationDelegate* delegateObject) {
    // Bypasses Initialised on purpose: before initialisation there is no receiver to forget, so
    // this does nothing and logs no error.
    if (const auto& platform = sharedInstance().vantor) platform->Forget(delegateObject);
}

VantorMediationObject* VantorMediation::Initialised() {
    VantorMediationObject* platform = sharedInstance().vantor.get();
    if (!platform) LogError("You must call InitWithAppHash first");
    return platform;
}

void VantorMediation::ShowBannerWithZone(const std::string& zone) {
    if (auto* platform = Initialised()) platform->ShowBannerWithZoneId(zone);
}

void VantorMediation::ShowBannerWithZone(const std::string& zone, const VantorMediationBannerSettings& bannerSettings) {
    if (auto* platform = Initialised()) platform->ShowBannerWithZoneId(zone, bannerSettings);
}

void VantorMediation::ShowInterstitialWithZone(const std::string& zone) {
    if (auto* platform = Initialised()) platform->ShowInterstitialWithZoneId(zone);
}

void VantorMediation::ShowVideoRewardedWithZone(const std::string& zone) {
    if (auto* platform = Initialised()) platform->ShowVideoRewardedWithZoneId(zone);
}

void VantorMediation::HideBanner() {
    // Cleared before the request to hide, and even when there is no platform object, so that
    // layout code reading bannerSize() stops reserving room.
    bannerSize().store({0, 0});
    if (auto* platform = Initialised()) platform->Hide();
}

void VantorMediation::SetLogging(bool status) {
    if (auto* platform = Initialised()) platform->SetLogging(status);
}

void VantorMediation::InitTest(const std::string& appId) {
    if (auto* platform = Initialised()) platform->InitTest(appId);
}

bool VantorMediation::isBannerReady() {
    auto* platform = Initialised();
    // Short-circuiting keeps a null platform from being used, so before initialisation the answer
    // is false.
    return platform && platform->IsBannerReady();
}

bool VantorMediation::isInterstitialReady() {
    auto* platform = Initialised();
    return platform && platform->IsInterstitialReady();
}

bool VantorMediation::isRewardedVideoReady() {
    auto* platform = Initialised();
    return platform && platform->IsRewardedVideoReady();
}

bool VantorMediation::isAdLocationCapped(const std::string& adLocation, AdTypes adType) {
    auto* platform = Initialised();
    // Here false may also mean "not initialised", so it is no promise that an advert can be shown.
    return platform && platform->IsAdLocationCapped(adLocation, adType);
}

}  // namespace game
