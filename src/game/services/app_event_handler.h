#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "game/services/banner_room.h"
#include "game/services/bridge.h"
#include "game/services/vantor_mediation.h"

namespace game {

// Ties the game to the phone: its life cycle and back key, adverts, and the game service. Each of the three has its
// own source file.
class AppEventHandler final : public Component,
                              public Singleton<AppEventHandler>,
                              public LifecycleListener,
                              public VantorMediationDelegate {
public:
    using ApplicationDidBecameActive = Event<>::Callback;

    // Raised on every return from the background.
    Event<> OnApplicationDidBecameActive;

    // False on a fresh install.
    static bool FirstTimeNewVersion();
    static void UpdateToNewVersion();
    static int GetPlayerIndex(const std::string& id);
    static int GetSkinIndex(const std::string& id);

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnQuitDialogComplete(bool accepted);
    // An iPhone's hooks, of which the game needs none.
    void InitIOS() {}
    void OnApplicationDidEnterBackground() {}
    void OnApplicationWillResignActive() {}
    void OnApplicationDidBecomeActive() {}

    // Ready for local notifications, though the game schedules none. The times are in seconds.
    std::array<std::string, 7> NotificationsText;
    static constexpr std::array<int, 7> NotificationsTime{172800, 432000, 604800, 1296000, 2074000, 2592000, 5184000};
    std::string FreeGiftText;

    // Adverts. The callbacks only set flags, on which the next frame acts.
    std::string AppId;  // empty for the setting ads.appHash
    bool initialized = false;

    void OnMediationInit(bool init) override;
    void OnMediationLoaded(AdTypes adType) override;
    void OnError(const std::string& description, AdTypes type, const std::string& zoneId) override;
    void OnClick(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnClose(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnShow(AdTypes adType, const std::string& provider, const std::string& zoneId) override;
    void OnReward(AdTypes adType, const std::string& provider, const std::string& zoneId) override;

    void ChangeCamerasRect(Rect rect);
    static bool isTablet() { return BannerRoom::isTablet(); }
    void InitMediationTest() const;
    // For an advert network that reports its state as text.
    void IncentivizedAdDisplayListener(const std::string& state, const std::string& tag);
    void InterstitialAdDisplayListener(const std::string& /*state*/, const std::string& /*tag*/) {}
    void VideoAdDisplayListener(const std::string& /*state*/, const std::string& /*tag*/) {}

    // Advert pacing: the time spent on the menu and the races run, since each was last set back.
    static constexpr int RacesBetweenAds = 2;
    static void ResetAdvertisingTimer();
    static float GetAdvertisingTime();
    static void UpdateAddRaces();
    static void RasetAddRaces();
    static int GetAddRaces();

    // The game service. An achievement unlocks at the score of the same index.
    static constexpr std::array<const char*, 5> Achievements{"achievement_slow_skarve", "achievement_regular_skarve",
                                                             "achievement_fast_skarve", "achievement_faster_skarve",
                                                             "achievement_the_fastest_skarve"};
    static constexpr std::array<int, 5> AchievementPoints{2500, 10000, 100000, 1000000, 2000000};

    static bool IsPlayerGameCenterAuthenticated();
    void OnGameCenterAuth(bool resultIsSucceeded);
    void OnScoreLoaded(bool resultIsSucceeded, int loadedScore);
    void OnPlayerDisconnected();
    // The achievements of the catalogue's vehicles and characters.
    void InitAchievements();
    void OnAchievementsLoaded(const std::vector<AchievementInfo>& achievements);
    static const AchievementInfo* getAchievement(const std::string& id, const std::vector<AchievementInfo>& list);

    void Describe(Fields& fields) override;

private:
    static constexpr std::array kGameServiceNotifications{Vantor::Bridge::GameCenterPlayerAuthenticated,
                                                          Vantor::Bridge::GameCenterLeaderboardScoreLoaded,
                                                          Vantor::Bridge::PlayerDisconnected};

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool IsIdleOnMainMenu() const;
    bool WasBackKeyReleased();
    void AskWhetherToQuit();
    static void SuspendRun();
    void HoldSaveMeWhileInterrupted(bool interrupted);

    void ActOnAdvertFlags();
    static void CountMenuTime();
    void callReward();
    void callOnShowVTMSounds();
    void callCloseVTMAd();
    Routine DelayedUseFreebox();
    Routine EnableMailBttNextFrame();

    void InitAndroid();
    static void SignInUnlessRemembered();

    bool isiOSorAndroid = false;
    bool backKeyDown = false;
    bool saveMeHeld = false;  // by us, for a screen that covered the offer

    bool firstAdLoaded = false;
    bool firstBannerLoaded = false;
    bool firstAd = true;  // none has closed yet
    BannerRoom bannerRoom;
    bool rewardedShow = false;
    bool closeVTMAd = false;
    bool videoPaid = false;  // the video that is showing has reported its reward
    bool videoSkipped = false;
    // The plug-in's thread writes these two.
    std::atomic<bool> showVTMAdSound = false;
    std::atomic<bool> isShowingAd = false;

    int maxConnectionAttemps = 3;
    bool achievementsLoaded = false;
};

}  // namespace game
