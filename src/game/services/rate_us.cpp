/*
 * Opens the game's store page, or asks the store over HTTP for the game's numeric id, keeps it in
 * appID and can go on to the review page built from it. The two lookup routines differ just in the
 * flag they hand to LookUp, which yields a frame at a time until the reply is in. A lookup that
 * fails ends early, with appID as it was and no page opened.
 */
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/scene/fields.h"
#include "engine/storage/settings.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/services/rate_me_panel.h"

namespace game {
namespace {

std::string WithBundleId(std::string_view setting) {
    // The encoded id goes straight after the setting's text, so that text must end exactly where
    // the id belongs.
    return Setting(setting).Text() + PercentEncode(AppEventHandlerData::Instance()->BundleId());
}

// Throws DataError when the reply names no game. JSON reads as YAML.
int TrackIdIn(const std::string& json) {
    const Data reply = Data::Parse(json, "the store's reply");
    LogInfo("Json: {} {}", json, reply.Find("results") != nullptr);
    const Data& results = reply["results"];
    if (results.Items().empty()) results.Fail("there is no such game");
    return ReadAs<int>(results.Items().front()["trackId"]);
}

void WarnOfFailure(std::string_view reason) {
    if (kIsDebugBuild) LogWarning("Failed on UIRateUS. Reason: {}", reason);
}

}  // namespace

REGISTER_COMPONENT(RateUs);

void RateUs::OpenShop() {
    Vantor::Bridge::openUrl(WithBundleId("store.page"));
}

Routine RateUs::getAppInfo() {
    return LookUp(false);
}

Routine RateUs::OpenAppUrl() {
    return LookUp(true);
}

Routine RateUs::LookUp(bool thenReview) {
    if (Setting("store.lookup").Text().empty()) {
        WarnOfFailure("the setting store.lookup is empty");
        co_return;
    }
    const HttpTask task(HttpRequest::Get(WithBundleId("store.lookup")));
    while (!task.IsDone()) co_await NextFrame();
    if (!task.Response().Succeeded()) {
        WarnOfFailure(task.Response().error);
        co_return;
    }
    // appID is assigned after TrackIdIn returns, so a reply that cannot be read leaves the earlier
    // value in place.
    try {
        appID = TrackIdIn(task.Response().body);
    } catch (const DataError& error) {
        WarnOfFailure(error.what());
        co_return;
    }
    LogInfo("trackID: {}", appID);
    if (thenReview) Vantor::Bridge::openUrl(Setting("store.review").Text() + std::to_string(appID));
}

void RateUs::Describe(Fields& fields) {
    FIELD(appID);
}

}  // namespace game
