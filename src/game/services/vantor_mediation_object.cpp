/*
 * Builds the object behind the game's ad calls: on Android one that posts each command to the
 * activity's UI thread and gives the plug-in a listener, elsewhere one that only logs. Callbacks
 * arrive on the plug-in's thread and are queued for the main thread, where the delegate is called;
 * onShow alone calls it at once, on the plug-in's thread. The main thread and the listener share a
 * Receiver, which holds the delegate until Forget clears it. A delegate has to be given to Forget
 * before it is destroyed, because nothing here owns it.
 */
#include "game/services/vantor_mediation_object.h"

#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/services/vantor_mediation_events.h"
#include "phone/activity.h"
#include "phone/advert_plugin.h"
#include "phone/platform.h"

namespace game {
namespace {

using AdTypes = VantorMediation::AdTypes;
using phone::EnginePlugin;

// The game's receiver as both threads reach it. The main thread withdraws it before destroying it.
class Receiver {
public:
    explicit Receiver(VantorMediationDelegate* target) : target(target) {}

    // From the main thread, which alone changes it.
    VantorMediationDelegate* Get() const { return target; }
    // Waits for an OnShow that is already running, so once this returns the delegate gets no
    // further calls. The mutex is not recursive, so a delegate must not bring about its own
    // withdrawal from inside OnShow.
    void Withdraw() {
        const std::scoped_lock lock(mutex);
        target = nullptr;
    }
    // The lock is held for the whole call and not just while the pointer is read; otherwise the
    // main thread could destroy the delegate in the middle of it.
    void OnShow(AdTypes type, const std::string& provider, const std::string& zone) {
        const std::scoped_lock lock(mutex);
        if (target) target->OnShow(type, provider, zone);
    }

private:
    // Guards target between a write on the main thread and a read on the plug-in's thread. Get
    // goes without it, because it runs on the thread that does the writing.
    std::mutex mutex;
    // Not owned. Null means that nobody listens, and callbacks are then dropped.
    VantorMediationDelegate* target;
};

// Called on the plug-in's thread.
class VantorMediationListener final : public phone::EnginePluginListener {
public:
    VantorMediationListener(std::shared_ptr<Receiver> receiver, std::atomic<VantorMediation::Size>& bannerSize)
        : receiver(std::move(receiver)), bannerSize(bannerSize) {}

    void onInit(bool state) override { Queue(&VantorMediationDelegate::OnMediationInit, state); }
    // The braces turn the plug-in's number into the enum without a range check, so a number
    // without an enumerator is passed on as it is.
    void onMediationTypeLoad(int type) override { Queue(&VantorMediationDelegate::OnMediationLoaded, AdTypes{type}); }
    void onClose(int type, const std::string& name, const std::string& extra) override {
        Queue(&VantorMediationDelegate::OnClose, AdTypes{type}, name, extra);
    }
    void onClick(int type, const std::string& name, const std::string& extra) override {
        Queue(&VantorMediationDelegate::OnClick, AdTypes{type}, name, extra);
    }
    void onError(const std::string& description, int type, const std::string& extra) override {
        Queue(&VantorMediationDelegate::OnError, description, AdTypes{type}, extra);
    }
    void onReward(int type, const std::string& name, const std::string& extra) override {
        Queue(&VantorMediationDelegate::OnReward, AdTypes{type}, name, extra);
    }
    void onShow(int type, const std::string& name, const std::string& extra, int width, int height) override {
        // Stored before the delegate hears of the show, so that it can already read the new size.
        // Width and height go in as one atomic value, and a reader never gets the width of one
        // banner with the height of another.
        bannerSize.store({width, height});
        receiver->OnShow(AdTypes{type}, name, extra);
    }

private:
    template <class Callback, class... Args>
    void Queue(Callback callback, const Args&... args) {
        // Everything is captured by value: the strings are references into the plug-in's call,
        // which is over by the time the action runs. The copied shared_ptr keeps the Receiver
        // alive until then.
        VantorMediationEvents::QueueOnMainThread([receiver = receiver, callback, args...] {
            // The delegate is looked up when the action runs, not when it is queued, so a callback
            // still waiting when Forget is called does nothing.
            if (VantorMediationDelegate* target = receiver->Get()) (target->*callback)(args...);
        });
    }

    std::shared_ptr<Receiver> receiver;
    std::atomic<VantorMediation::Size>& bannerSize;
};

class VantorMediationAndroid final : public VantorMediationObject {
public:
    void InitVantorWithAppId(const std::string& appId, VantorMediationDelegate* receiver,
                             const std::vector<std::string>& adFormats) override {
        // A null receiver, or the one already in use, keeps the present Receiver. A different one
        // gets a Receiver of its own instead of replacing the old target, so callbacks already
        // under way still reach the delegate they were meant for.
        if (receiver && receiver != delegateObject->Get()) {
            earlierReceivers.push_back(std::exchange(delegateObject, std::make_shared<Receiver>(receiver)));
        }
        const auto listener = std::make_shared<VantorMediationListener>(delegateObject, VantorMediation::bannerSize());
        // Posted ahead of init, so that logging is set before the plug-in starts up.
        SetLogging(true);
        // Like the other commands, this one captures this, so the object has to outlive whatever
        // it has posted.
        Post("init", [this, appId, listener, adFormats] { gate.init(activity, appId, listener, adFormats); });
    }

    void ShowBannerWithZoneId(const std::string& zoneId) override {
        Post("showBanner " + zoneId, [this, zoneId] { gate.showBanner(activity, zoneId); });
    }
    void ShowBannerWithZoneId(const std::string& zoneId, const VantorMediationBannerSettings& settings) override {
        Post("showBanner " + zoneId, [this, zoneId, settings] {
            // The plug-in takes plain numbers, so the enumerators' values are part of the
            // agreement with it and cannot be renumbered freely.
            gate.showBanner(activity, zoneId, static_cast<int>(settings.position), static_cast<int>(settings.size));
        });
    }
    void ShowInterstitialWithZoneId(const std::string& zoneId) override {
        Post("showInterstitial " + zoneId, [this, zoneId] { gate.showInterstitial(activity, zoneId); });
    }
    void ShowVideoRewardedWithZoneId(const std::string& zoneId) override {
        Post("showRewardedVideo " + zoneId, [this, zoneId] { gate.showRewardedVideo(activity, zoneId); });
    }
    void SetLogging(bool status) override {
        Post("setLogging", [this, status] { gate.setLogging(status); });
    }
    void InitTest(const std::string& appId) override {
        Post("initTest", [this, appId] { gate.initTest(activity, appId); });
    }
    void Hide() override {
        Post("hideBanner", [this] { gate.hideBanner(activity); });
    }

    // These queries are not posted: they need an answer at once, so they ask the plug-in on the
    // caller's thread.
    bool IsBannerReady() override { return gate.isAdTypeLoaded(EnginePlugin::kBanner); }
    bool IsInterstitialReady() override { return gate.isAdTypeLoaded(EnginePlugin::kInterstitial); }
    bool IsRewardedVideoReady() override { return gate.isAdTypeLoaded(EnginePlugin::kRewardedVideo); }
    bool IsAdLocationCapped(const std::string& adLocation, AdTypes adType) override {
        return gate.isAdLocationCapped(adLocation, static_cast<int>(adType));
    }

    // One delegate can stand in several Receivers. After inits with A, B and A again, the current
    // Receiver and an earlier one both hold A, and both have to be emptied.
    void Forget(const VantorMediationDelegate* receiver) override {
        if (delegateObject->Get() == receiver) delegateObject->Withdraw();
        for (const auto& earlier : earlierReceivers) {
            if (earlier->Get() == receiver) earlier->Withdraw();
        }
    }

private:
    // The text serves only the trace, which is written when the call is made and not when the
    // command runs.
    void Post(const std::string& call, phone::Activity::Task command) {
        Trace("ad " + call);
        activity.runOnUiThread(std::move(command));
    }

    phone::Activity& activity = phone::Activity::Current();
    EnginePlugin& gate = EnginePlugin::Instance();
    // Starts as a Receiver without a target, so the pointer itself is never null and the methods
    // can call Get without a check.
    std::shared_ptr<Receiver> delegateObject = std::make_shared<Receiver>(nullptr);
    std::vector<std::shared_ptr<Receiver>> earlierReceivers;  // callbacks may still be on their way to them
};

// Reports every ad type as ready and no location as capped, so code that offers ads can be run
// without the plug-in. It drops the delegate it is given, which is why the empty Forget of the
// base class is enough.
class VantoMediationEditor final : public VantorMediationObject {
public:
    void InitVantorWithAppId(const std::string&, VantorMediationDelegate*, const std::vector<std::string>&) override {
        LogInfo("InitVantorWithAppId");
    }
    void ShowBannerWithZoneId(const std::string&) override { LogInfo("ShowBannerWithZoneId"); }
    void ShowBannerWithZoneId(const std::string& zoneId, const VantorMediationBannerSettings&) override {
        ShowBannerWithZoneId(zoneId);
    }
    void ShowInterstitialWithZoneId(const std::string&) override { LogInfo("ShowInterstitialWithZoneId"); }
    void ShowVideoRewardedWithZoneId(const std::string&) override { LogInfo("ShowVideoRewardedWithZoneId"); }
    void SetLogging(bool) override { LogInfo("SetLogging"); }
    void InitTest(const std::string&) override { LogInfo("InitTest"); }
    void Hide() override { LogInfo("Hide"); }

    bool IsBannerReady() override { return true; }
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedVideoReady() override { return true; }
    bool IsAdLocationCapped(const std::string&, AdTypes) override { return false; }
};

}  // namespace

// The platform is asked at run time, so both classes have to compile on every target.
std::unique_ptr<VantorMediationObject> VantorMediationFactory::InitMediationObjects() {
    if (phone::CurrentPlatform() == phone::Platform::Android) return std::make_unique<VantorMediationAndroid>();
    return std::make_unique<VantoMediationEditor>();
}

}  // namespace game
