/*
 * Carries each advert through a loop between two threads. On the UI thread, Show checks that the
 * format may run, uses up its load, records the zone and posts OpenScreen to the main thread. The
 * screen's callbacks post back to the UI thread, where Close reports the end to the listener,
 * posts the closing of the screen and loads the format again. The mutex covers only the loads and
 * the counts, as these are also read by the queries.
 */
#include "phone/advert_plugin.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "phone/activity.h"
#include "phone/popups.h"

namespace phone {

using namespace engine;

namespace {

struct Format {
    int type;
    std::string_view name;
    std::string_view setting;
};

// Log looks a type up here and uses the result unchecked, so a type that is shown or loaded must
// have an entry.
constexpr std::array kFormats{Format{EnginePlugin::kInterstitial, "interstitial", "ads.interstitial"},
                              Format{EnginePlugin::kBanner, "banner", "ads.banner"},
                              Format{EnginePlugin::kRewardedVideo, "rewardedvideo", "ads.rewarded"}};

constexpr const char* kProvider = "house";
// Pixels, as laid out in templates/phone/banner*.yaml.
constexpr int kBannerHeight = 150;
constexpr int kFixedBannerWidth = 960;

// Read once, when the plug-in is made: a setting that changes later has no effect on it.
std::set<int> FilledTypes() {
    std::set<int> types;
    for (const Format& format : kFormats) {
        if (Setting(format.setting).Bool()) types.insert(format.type);
    }
    return types;
}

}  // namespace

EnginePlugin::EnginePlugin()
    : stock(ReadAs<HouseAdverts>(LoadData("adverts.yaml"))), filled(FilledTypes()), screenSize(App().screen) {
    Activity::Current();  // made first, so that it is still there when the plug-in ends
}

EnginePlugin::~EnginePlugin() {
    Activity::Current().Finish();
}

void EnginePlugin::init(Activity& /*activity*/, const std::string& /*appId*/,
                        std::shared_ptr<EnginePluginListener> newListener, const std::vector<std::string>& adFormats) {
    listener = std::move(newListener);
    listener->onInit(!stock.adverts.empty());
    // Walks the known formats, not the caller's list, so an unknown name is ignored and a name
    // given twice loads once. It comes after onInit, so the listener hears of the start before any
    // load.
    for (const Format& format : kFormats) {
        if (std::ranges::count(adFormats, format.name) > 0) Load(format.type);
    }
}

void EnginePlugin::showBanner(Activity& activity, const std::string& zone, int position, int size) {
    Show(activity, {kBanner,
                    zone,
                    fmt::format("banner_{}_{}", size == 0 ? "smart" : "fixed", position == 0 ? "bottom" : "top"),
                    {size == 0 ? screenSize.x : kFixedBannerWidth, kBannerHeight}});
}

void EnginePlugin::showInterstitial(Activity& activity, const std::string& zone) {
    Show(activity, {kInterstitial, zone, "interstitial", screenSize});
}

void EnginePlugin::showRewardedVideo(Activity& activity, const std::string& zone) {
    Show(activity, {kRewardedVideo, zone, "rewarded_video", screenSize});
}

void EnginePlugin::hideBanner(Activity& activity) {
    // Without a reward, and without effect when no banner is up.
    Close(activity, kBanner, false);
}

void EnginePlugin::initTest(Activity& activity, const std::string& /*appId*/) {
    activity.RunOnMainThread([this] {
        std::vector<std::string> lines;
        for (const Format& format : kFormats) {
            lines.push_back(FormatText(Translate(isAdTypeLoaded(format.type) ? "ADVERTS/LOADED" : "ADVERTS/NOT_LOADED"),
                                       format.name));
        }
        ShowMessageBox(Translate("ADVERTS/TEST"), fmt::to_string(fmt::join(lines, "\n")));
    });
}

bool EnginePlugin::isAdTypeLoaded(int type) const {
    const std::scoped_lock lock(mutex);
    return loaded.contains(type);
}

// A zone without a cap is never capped. The cap is by zone but the count by zone and type: with a
// cap of 2, a zone gives two interstitials and two rewarded videos. Nothing takes a count down
// while the plug-in lives.
bool EnginePlugin::isAdLocationCapped(const std::string& location, int type) const {
    const auto cap = stock.caps.find(location);
    if (cap == stock.caps.end()) return false;
    const std::scoped_lock lock(mutex);
    const auto shown = timesShown.find({location, type});
    return (shown == timesShown.end() ? 0 : shown->second) >= cap->second;
}

void EnginePlugin::Load(int type) {
    // The one place that adds a load, so with no adverts in stock nothing is ever loaded and Show
    // never divides by zero when it picks one.
    if (!filled.contains(type) || stock.adverts.empty()) return;
    {
        // The lock ends before the listener is called, since the listener may ask isAdTypeLoaded,
        // which takes the same mutex.
        const std::scoped_lock lock(mutex);
        loaded.insert(type);
    }
    Log("loaded", type);
    listener->onMediationTypeLoad(type);
}

std::string EnginePlugin::Obstacle(const Showing& showing) const {
    if (!isAdTypeLoaded(showing.type)) return "No advert is loaded";
    if (isAdLocationCapped(showing.zone, showing.type)) return "The zone is capped";
    // A banner competes only with a banner. The two full-screen formats have a load each, so this
    // is what keeps one from opening over the other.
    const bool taken = showing.type == kBanner
                           ? zoneOnScreen.contains(kBanner)
                           : zoneOnScreen.contains(kInterstitial) || zoneOnScreen.contains(kRewardedVideo);
    return taken ? "Another advert is showing" : "";
}

void EnginePlugin::Show(Activity& activity, const Showing& showing) {
    if (!listener) return;
    if (const std::string obstacle = Obstacle(showing); !obstacle.empty()) {
        listener->onError(obstacle, showing.type, showing.zone);
        return;
    }
    {
        const std::scoped_lock lock(mutex);
        loaded.erase(showing.type);
        ++timesShown[{showing.zone, showing.type}];
    }
    // Set now and not when the screen opens, so that a Show or hideBanner that comes before the
    // main thread's turn already finds the advert.
    zoneOnScreen[showing.type] = showing.zone;
    Log("showing", showing.type);
    listener->onShow(showing.type, kProvider, showing.zone, showing.size.x, showing.size.y);
    // All formats share the counter: with 3 adverts the fourth showing has the first one again.
    // The reference holds because the stock never changes.
    const HouseAdvert& advert = stock.adverts[advertsShown++ % stock.adverts.size()];
    // `showing` is copied, as the caller's is a temporary that is gone when the main thread gets
    // here.
    activity.RunOnMainThread([this, &activity, showing, &advert] { OpenScreen(activity, showing, advert); });
}

void EnginePlugin::Close(Activity& activity, int type, bool watchedOut) {
    // Taking the entry out first makes a second Close of the same showing do nothing, as when
    // hideBanner and the screen's own end both arrive.
    const auto closed = zoneOnScreen.extract(type);
    if (!closed) return;
    Log("closed", type);
    if (watchedOut) listener->onReward(type, kProvider, closed.mapped());
    listener->onClose(type, kProvider, closed.mapped());
    // Posted before Load: a listener that shows the next advert from onMediationTypeLoad then has
    // its OpenScreen queued behind this, and the old screen is the one that closes.
    activity.RunOnMainThread([this, type] { screens[type]->Close(); });
    Load(type);
}

void EnginePlugin::OpenScreen(Activity& activity, const Showing& showing, const HouseAdvert& advert) {
    auto& screen = Screen::Open<AdvertScreen>(showing.layout);
    screens[showing.type] = &screen;
    screen.Present(advert);
    screen.onClick = [this, &activity, showing] {
        activity.runOnUiThread([this, showing] { listener->onClick(showing.type, kProvider, showing.zone); });
    };
    // The screen only reports its end. Close does the rest on the UI thread, where the zones and
    // the listener belong.
    screen.onDone = [this, &activity, type = showing.type](bool watchedOut) {
        activity.runOnUiThread([this, &activity, type, watchedOut] { Close(activity, type, watchedOut); });
    };
}

void EnginePlugin::Log(std::string_view what, int type) const {
    if (logging) LogInfo("Adverts: {} {}", what, std::ranges::find(kFormats, type, &Format::type)->name);
}

}  // namespace phone
