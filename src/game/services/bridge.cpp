/*
 * Passes the game's calls on to the phone's game service, pop-ups and other apps, and carries the
 * phone's answers back as events. Game code subscribes to the events that the accessors hand out,
 * which all belong to one shared relay. The phone reaches that relay only after addEventListener
 * has tied the matching phone event to it, so an answer needs both the listener and a subscriber
 * to arrive.
 */
#include "game/services/bridge.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "phone/game_service.h"
#include "phone/other_apps.h"
#include "phone/platform.h"
#include "phone/popups.h"

namespace game::Vantor::Bridge {

using namespace engine;
using phone::GameService;

namespace {

// Holds the game's callbacks, and passes the phone's events on to them.
struct Relay : Referable {
    Event<bool> auth;
    Event<bool, int> scoreLoaded;
    Event<> playerDisconnected;
    Event<const std::string&, bool> packageInstalled;
    Event<> didBecomeActive, didEnterBackground, willResignActive, productViewDismissed;
    Event<int> localNotificationReceived;
    Event<const std::vector<AchievementInfo>&> achievementsLoaded;
    Event<const std::vector<std::byte>&, const std::string&> tokenReceived;

    void OnConnection(bool succeeded) { auth.Raise(succeeded); }
    void OnDisconnection() { playerDisconnected.Raise(); }
    void OnPackage(const std::string& id, bool installed) { packageInstalled.Raise(id, installed); }
    // A leaderboard that holds nothing of the player's answers 0, so that a best score kept here still reaches it.
    void OnScore(const GameService::ScoreResult& result) {
        // Only a failure without a score is dropped; a failure that does carry one goes on, marked
        // as failed.
        if (!result.succeeded && !result.score) return;
        using Limits = std::numeric_limits<int>;
        // The score comes in 64 bits and the game keeps an int, so one that doesn't fit is held at
        // the nearest limit instead of wrapping: with a 32-bit int, 3000000000 becomes 2147483647.
        scoreLoaded.Raise(result.succeeded, static_cast<int>(std::clamp<std::int64_t>(result.score.value_or(0),
                                                                                      Limits::min(), Limits::max())));
    }
};

// Calls `use` with the phone's event of that id and the relay's handler for it.
template <class Use>
void WithNotification(std::string_view id, const Use& use) {
    // The phone's events differ in their argument types, so `use` has to be generic and is
    // compiled anew for each line below. An id that matches none of them calls nothing.
    GameService& service = GameService::Instance();
    if (id == GameCenterPlayerAuthenticated) use(service.OnConnectionResult, &Relay::OnConnection);
    if (id == GameCenterLeaderboardScoreLoaded) use(service.OnScoreLoaded, &Relay::OnScore);
    if (id == PlayerDisconnected) use(service.OnPlayerDisconnected, &Relay::OnDisconnection);
    if (id == PackageInstalled) use(phone::OnPackageChecked(), &Relay::OnPackage);
}

template <class... Words>
void TraceCall(const Words&... words) {
    // The fold starts from "service" and adds each word after a space: TraceCall("reportScore",
    // 500, "board") traces "service reportScore 500 board".
    Trace(("service" + ... + fmt::format(" {}", words)));
}

double WholeUnitsSinceUnixStart(Ticks unit) {
    // Divides before the change to double, which is what drops the part of a unit: 2.9 seconds
    // count as 2.
    const Ticks units = (UtcNow() - kUnixEpochTicks) / unit;
    return static_cast<double>(units);
}

}  // namespace

void addEventListener(std::string_view id) {
    // Adds the same relay and handler that removeEventListener names, which is how a removal finds
    // its match.
    WithNotification(id, [](auto& event, auto handler) { event.Add(&Shared<Relay>(), handler); });
}

void removeEventListener(std::string_view id) {
    // Cuts only the link from the phone to the relay. The game's own handlers stay on the relay's
    // event until they are removed from it.
    WithNotification(id, [](auto& event, auto handler) { event.Remove(&Shared<Relay>(), handler); });
}

Event<bool>& OnGameCenterAuth() {
    return Shared<Relay>().auth;
}
Event<bool, int>& OnScoreLoaded() {
    return Shared<Relay>().scoreLoaded;
}
Event<>& OnPlayerDisconnected() {
    return Shared<Relay>().playerDisconnected;
}
Event<const std::string&, bool>& OnPackageInstalled() {
    return Shared<Relay>().packageInstalled;
}
Event<>& OnApplicationDidBecomeActive() {
    return Shared<Relay>().didBecomeActive;
}
Event<>& OnApplicationDidEnterBackground() {
    return Shared<Relay>().didEnterBackground;
}
Event<>& OnApplicationWillResignActive() {
    return Shared<Relay>().willResignActive;
}
Event<>& OnProductViewDismissed() {
    return Shared<Relay>().productViewDismissed;
}
Event<int>& OnLocalNotificationReceived() {
    return Shared<Relay>().localNotificationReceived;
}
Event<const std::vector<AchievementInfo>&>& OnAchievementsLoaded() {
    return Shared<Relay>().achievementsLoaded;
}
Event<const std::vector<std::byte>&, const std::string&>& OnTokenReceived() {
    return Shared<Relay>().tokenReceived;
}

// Returns before the player is signed in. The result comes through OnGameCenterAuth, provided that
// GameCenterPlayerAuthenticated is listened for.
void initGameCenterManager() {
    TraceCall("initGameCenterManager");
    GameService::Instance().Connect();
    LogInfo("Bridge.InitGameCenter");
}

bool IsPlayerConnected() {
    return GameService::Instance().IsConnected();
}

// The score comes through OnScoreLoaded, provided that GameCenterLeaderboardScoreLoaded is
// listened for.
void loadCurrentPlayerScore(const std::string& leaderboardId) {
    TraceCall("loadCurrentPlayerScore", leaderboardId);
    GameService::Instance().LoadPlayerScore(leaderboardId);
}

void reportScore(std::int64_t score, const std::string& leaderboardId) {
    TraceCall("reportScore", score, leaderboardId);
    GameService::Instance().SubmitScore(leaderboardId, score);
}

void showLeaderboard(const std::string& leaderboardId) {
    TraceCall("showLeaderboard", leaderboardId);
    GameService::ShowScreen(leaderboardId);
}

void showLeaderboards() {
    TraceCall("showLeaderboards");
    GameService::ShowScreen();
}

void UnlockAchievement(const std::string& id) {
    TraceCall("UnlockAchievement", id);
    GameService::Instance().UnlockAchievement(id);
}

void ShowAchievements() {
    TraceCall("ShowAchievements");
    // No leaderboard is named here, so this opens the same screen as showLeaderboards.
    GameService::ShowScreen();
}

void sendMail(const std::string& subject, const std::string& email) {
    // The phone's call takes the address first and the subject second, the reverse of this
    // function's order.
    phone::ComposeMail(email, subject);
}

void startShareIntent(const std::string& caption, const std::string& message) {
    TraceCall("startShareIntent", message);
    phone::Share(caption, message);
}

void openUrl(const std::string& url) {
    phone::OpenUrl(url);
}

void viewStoreProduct(const std::string& id) {
    // The id itself is opened as the address; nothing is put before it.
    phone::OpenUrl(id);
}

void CheckIsPackageInstalled(const std::string& packageId) {
    TraceCall("CheckIsPackageInstalled", packageId);
    // The answer comes through OnPackageInstalled with the id and whether it is installed,
    // provided that PackageInstalled is listened for.
    phone::CheckPackage(packageId);
}

void showMessage(const std::string& title, const std::string& message) {
    phone::ShowMessageBox(title, message);
}

// A window has no system bars to hide.
void EnableImmersiveMode() {
    TraceCall("EnableImmersiveMode");
}

void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label) {
    // An answered rating pop-up, for instance, traces "analytics PopUpRating|Yes_Yes|LevelUp_2_5".
    Trace("analytics " + category + "|" + action + "|" + label);
}

void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label,
                             int /*value*/) {
    // The value is left out, so the trace reads the same as without one.
    logEventGoogleAnalytics(category, action, label);
}

void logScreenGoogleAnalytics(const std::string& title) {
    Trace("screen " + title);
}

bool isiOSOrAndroid() {
    return phone::IsPhone();
}

bool isEditor() {
    return phone::CurrentPlatform() == phone::Platform::Editor;
}

bool isiOSOrAndroidOrEditor() {
    return isiOSOrAndroid() || isEditor();
}

double secondsFromUnixStartUntillNow() {
    return WholeUnitsSinceUnixStart(kTicksPerSecond);
}

double milisecondsFromUnixStartUntillNow() {
    // A thousandth of a second's ticks is one millisecond, so 1.5 seconds after the epoch give
    // 1500.
    return WholeUnitsSinceUnixStart(kTicksPerSecond / 1000);
}

}  // namespace game::Vantor::Bridge
