#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace game {
class AchievementInfo;
}

// The game's one door to the phone's native services.
namespace game::Vantor::Bridge {

// Notifications. The phone's reach the callbacks below once for each addEventListener of their id.
inline constexpr std::string_view GameCenterPlayerAuthenticated = "GAME_CENTER_PLAYER_AUTHENTICATED";
inline constexpr std::string_view GameCenterLeaderboardScoreLoaded = "GAME_CENTER_LEADERBOARD_SCORE_LOADED";
inline constexpr std::string_view PlayerDisconnected = "PLAYER_DISCONNECTED";
inline constexpr std::string_view PackageInstalled = "PACKAGE_INSTALLED";
// This phone sends none of these, so listening for them changes nothing.
inline constexpr std::string_view AchievementsLoaded = "GAME_CENTER_ACHIEVEMENTS_LOADED";
inline constexpr std::string_view LocalNotificationReceived = "LOCAL_NOTIFICATION_RECEIVED";
inline constexpr std::string_view ApplicationDidBecomeActive = "APPLICATION_DID_BECOME_ACTIVE";
inline constexpr std::string_view ApplicationDidEnterBackground = "APPLICATION_DID_ENTER_BACKGROUND";
inline constexpr std::string_view ApplicationWillResignActive = "APPLICATION_WILL_RESIGN_ACTIVE";
inline constexpr std::string_view DeviceTokenRecieved = "DEVICE_TOKEN_RECEIVED";
inline constexpr std::string_view RemoteNotificationReceived = "REMOTE_NOTIFICATION_RECEIVED";

void addEventListener(std::string_view id);
void removeEventListener(std::string_view id);

engine::Event<bool>& OnGameCenterAuth();
// Not raised for a player who has no score on that leaderboard.
engine::Event<bool, int>& OnScoreLoaded();
engine::Event<>& OnPlayerDisconnected();
engine::Event<const std::string&, bool>& OnPackageInstalled();
// Never raised on this phone.
engine::Event<>& OnApplicationDidBecomeActive();
engine::Event<>& OnApplicationDidEnterBackground();
engine::Event<>& OnApplicationWillResignActive();
engine::Event<>& OnProductViewDismissed();
engine::Event<int>& OnLocalNotificationReceived();
engine::Event<const std::vector<AchievementInfo>&>& OnAchievementsLoaded();
engine::Event<const std::vector<std::byte>&, const std::string&>& OnTokenReceived();

// The game service. Answers come in a later frame.
void initGameCenterManager();
bool IsPlayerConnected();
void loadCurrentPlayerScore(const std::string& leaderboardId);
void reportScore(std::int64_t score, const std::string& leaderboardId);
void showLeaderboard(const std::string& leaderboardId);
void showLeaderboards();
void UnlockAchievement(const std::string& id);
void ShowAchievements();

// The rest of the phone.
void sendMail(const std::string& subject, const std::string& email);
void startShareIntent(const std::string& caption, const std::string& message);
void openUrl(const std::string& url);
void viewStoreProduct(const std::string& id);
void CheckIsPackageInstalled(const std::string& packageId);
void showMessage(const std::string& title, const std::string& message);
void EnableImmersiveMode();

// Analytics go nowhere; they are only shown to a tool that watches the game.
void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label = {});
void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label,
                             int value);
void logScreenGoogleAnalytics(const std::string& title);

// What other phones need and this one doesn't.
inline void LoadAchievements() {}
inline void RegisterAchievement(const std::string& /*id*/) {}
inline void ResetAchievements() {}
inline void RegisterForRemoteNotifications() {}
inline void showAppRating() {}
inline void suscribeToListeners() {}
inline void sendPendingEvents() {}
inline void startSessionGoogleAnalytics() {}
inline void StopSessionGoogleAnalytics() {}
inline std::string UserId() {
    return {};
}

bool isiOSOrAndroid();
bool isEditor();
bool isiOSOrAndroidOrEditor();
// Whole units.
double secondsFromUnixStartUntillNow();
double milisecondsFromUnixStartUntillNow();

}  // namespace game::Vantor::Bridge
