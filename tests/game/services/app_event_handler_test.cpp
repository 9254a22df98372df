/*
 * Covers how the app reacts to losing focus, the back key, a new version, signing in and syncing
 * scores. Most tests start a game from a prepared profile, give it a few frames to handle the
 * service's replies, then compare saved values with the calls in the trace. A profile outlives the
 * game that used it, so one game can prepare the leaderboard that the next one finds. The bridge
 * in between passes requests to the service and its answers back as events.
 */
#include "game/services/app_event_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/foundation/game_data.h"
#include "game/foundation/purchases_manager.h"
#include "game/run/game_attribute.h"
#include "game/services/app_event_handler_data.h"
#include "phone/game_service.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using phone::GameService;

// Empty when the board has no score for the player. It asks a newly made service object, not the
// shared instance.
std::optional<std::int64_t> LeaderboardScore() {
    return GameService().BestScore(AppEventHandlerData::Instance()->LeaderboardId());
}

// A signed-in player whose leaderboard holds that score.
Profile Ranked(int score) {
    Profile profile = Veteran();
    Game game(profile);
    Vantor::Bridge::reportScore(score, AppEventHandlerData::Instance()->LeaderboardId());
    // The report needs a few frames to get through. Quitting before the profile is handed on lets
    // the next game start from what was stored.
    game.Frames(5);
    game.Quit();
    return profile;
}

TEST(Lifecycle, LosingTheFocusSuspendsTheRunAndSaves) {
    Game game;
    game.StartRun();
    // The coins are set before the focus goes, and the saved value is read before it returns, so
    // leaving must have written it.
    GameData::SaveCoin(77);
    game.SetBackground(true);
    EXPECT_TRUE(GameAttribute::Instance()->suspended);
    EXPECT_EQ(game.Saved("Coin"), 77);

    game.SetBackground(false);
    const float z = game.Car().z;
    // Two seconds fall within the count-down and 4.5 are past it.
    game.Seconds(2);
    EXPECT_EQ(game.Car().z, z) << "the count-down comes first";
    game.Seconds(2.5f);
    EXPECT_GT(game.Car().z, z);
}

TEST(Lifecycle, ARunThatThePlayerPausedStaysPaused) {
    Game game;
    game.StartRun();
    game.Click("OnClickGPPause");
    game.SetBackground(true);
    game.SetBackground(false);
    // Longer than the 4.5 seconds after which a merely suspended run moves again, so the return
    // must have left the player's pause alone.
    game.Seconds(5);
    EXPECT_TRUE(game.Shows("Pause"));
    EXPECT_TRUE(GameAttribute::Instance()->pause);
}

TEST(Lifecycle, TheBackKeyAsksToQuitOnlyOnTheMenu) {
    Game game;
    game.Click("OnClickOpenPlayer");
    // On another screen the key must not offer to quit. The test then tries it on the menu, during
    // a run, and on the menu again after going home, where confirming does quit.
    game.Press(Key::Back);
    EXPECT_FALSE(game.Shows("Dialog"));
    game.Click("OnClickOpenIni");

    game.Press(Key::Back);
    game.Click("OnDialogCancel");
    EXPECT_FALSE(game.Shows("Dialog"));
    EXPECT_FALSE(game.HasQuit());

    game.StartRun();
    game.Press(Key::Back);
    EXPECT_FALSE(game.Shows("Dialog"));
    game.Click("OnClickGPPause");
    game.Click("OnClickGPHome");
    game.Until("Ini", 3);
    game.Press(Key::Back);
    game.Click("OnDialogDone");
    EXPECT_TRUE(game.HasQuit());
}

TEST(Lifecycle, OffAPhoneTheBackKeyDoesNothing) {
    Game game(Veteran().WithSettings("phone: {platform: editor}"));
    game.Frames(5);
    // The menu is open, where a phone would show the quit dialog.
    game.Press(Key::Back);
    EXPECT_FALSE(game.Shows("Dialog"));
    EXPECT_EQ(AppEventHandler::GetAdvertisingTime(), 0);
}

TEST(Lifecycle, ANewVersionShowsTheNewsOnce) {
    Game game(Veteran().With("BundleVersion", "0.9"));
    EXPECT_TRUE(AppEventHandler::FirstTimeNewVersion());
    // The first press on play brings the news instead of a run. Closing it clears the mark, and
    // the run can then be started as usual.
    game.Click("OnClickPlay");
    EXPECT_TRUE(game.Shows("News"));
    game.Click("OnClickMMCloseNews");
    EXPECT_FALSE(AppEventHandler::FirstTimeNewVersion());
    game.StartRun();
}

TEST(Lifecycle, StartingLogsNeitherTheHashNorAMissingText) {
    // Set up before the game, so that it catches the lines logged during start-up.
    const LogCapture log;
    Game game;
    game.Frames(5);
    EXPECT_EQ(AppEventHandler::Instance()->AppId, "7c3e91a0d4b82f6e15a09d3c");
    EXPECT_TRUE(log.Has("MediationInitiated true"));
    // Only the beginning of the hash is searched for, so a shortened one in the log would be
    // noticed too.
    EXPECT_FALSE(log.Has("7c3e91a0"));
    EXPECT_FALSE(log.Has("NOTIFICACIONES"));
}

TEST(SignIn, IsAskedForByTheAttemptCountAndByWhatIsRemembered) {
    struct Case {
        const char* connected;
        int attempts, requests, attemptsAfter;
    };
    // With no attempts so far there are two requests and the count rises to 1. At 3 attempts there
    // is one request and the count stays. A remembered sign-in needs no request, yet its count
    // goes from 7 to 8.
    for (const Case& each : {Case{"False", 0, 2, 1}, Case{"False", 3, 1, 3}, Case{"True", 7, 0, 8}}) {
        Game game(Veteran().With("PlayerConnected", each.connected).With("PlayerConnectionAttemps", each.attempts));
        game.Frames(3);
        EXPECT_EQ(game.Traced("service initGameCenterManager"), each.requests);
        EXPECT_EQ(GameData::LoadPlayerConnectionAttemps(), each.attemptsAfter);
        EXPECT_TRUE(AppEventHandler::IsPlayerGameCenterAuthenticated());
    }
}

TEST(SignIn, ThatFailsIsNotRememberedAndIsTriedAgainAfterTheFirstAdvertOnly) {
    const Profile profile = Veteran().With("Highscore", 12000);
    create_directories(profile.Folder() / "game-service.json.new");  // so that the service can't write
    Game game(profile);
    game.Frames(5);
    EXPECT_FALSE(AppEventHandler::IsPlayerGameCenterAuthenticated());
    // A stored score of 12000 would unlock achievements if the player were signed in, so none may
    // be traced here.
    EXPECT_EQ(game.Traced("service UnlockAchievement"), 0);

    // Drops the requests made at start-up, so the count below belongs to the two adverts alone.
    game.ForgetTrace();
    for (int advert = 0; advert < 2; ++advert) {
        game.Click("OnClickMMFreeBox");
        game.Click("CloseAdvert");
        game.Frames(5);
    }
    EXPECT_EQ(game.Traced("service initGameCenterManager"), 1);
}

TEST(SignIn, AfterSigningOutTheLeaderboardButtonAsksThenOpens) {
    Game game(Ranked(4321));
    game.Click("OnClickOpenOptions");
    game.Click("OnClickOMLeaderboard");
    game.Click("SignOut");
    game.Frames(3);
    EXPECT_FALSE(AppEventHandler::IsPlayerGameCenterAuthenticated());

    game.Click("OnClickOMLeaderboard");
    // Confirming the dialog signs the player in and opens the board in one go. The mark for
    // showing it must be cleared by then, as the last check demands.
    game.Click("OnDialogDone");
    game.Seconds(0.5f);
    EXPECT_TRUE(game.ShowsText("YOUR BEST SCORE"));
    EXPECT_THAT(game.Texts(), testing::Contains("4321"));
    EXPECT_FALSE(GameData::LoadShowingLeaderboard());
}

TEST(ScoreSync, TheStartUpReplayLeavesTheHigherScoreOnBothSides) {
    struct Case {
        int stored, ranked, reports, achievements;
    };
    // Lower than any stored score, so the maximum below still picks the stored one.
    constexpr int kUnranked = -1;
    // A report is due only when the stored score is higher, or when the board has none; equal
    // scores send nothing. Achievements follow the stored score alone: 12000 unlocks two and 2500
    // one, while 0 unlocks none even though the board holds 9000.
    for (const Case& each : {Case{12000, 9000, 1, 2}, Case{0, 9000, 0, 0}, Case{2500, 2500, 0, 1}, Case{10, 0, 1, 0},
                             Case{12000, kUnranked, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << each.stored << " over " << each.ranked);
        // Both kinds of profile are already signed in, which is why no sign-in request may appear
        // in the trace.
        Profile profile = each.ranked == kUnranked ? Veteran().With("PlayerConnected", "True") : Ranked(each.ranked);
        Game game(profile.With("Highscore", each.stored));
        game.Frames(5);
        const int best = std::max(each.stored, each.ranked);
        EXPECT_EQ(GameData::LoadHighScore(), best);
        EXPECT_EQ(LeaderboardScore(), best);
        EXPECT_TRUE(game.ShowsText("HIGH SCORE\n" + std::to_string(best)));
        EXPECT_EQ(game.Traced("service reportScore"), each.reports);
        EXPECT_EQ(game.Traced("service UnlockAchievement"), each.achievements);
        EXPECT_EQ(game.Traced("service initGameCenterManager"), 0);
    }
}

TEST(ScoreSync, ARunReachesTheLeaderboardAndItsAchievement) {
    Game game;
    game.StartRun();
    // Saves driving that far. The car goes on for some frames, so the board may end up with
    // slightly more than 3000.
    game.Set("GameAttribute.distance", "3000");
    game.Frames(10);
    game.CrashHeadOn();
    game.FinishRun();
    EXPECT_GE(LeaderboardScore(), 3000);
    EXPECT_TRUE(GameService().IsUnlocked("achievement_slow_skarve"));
    EXPECT_FALSE(GameService().IsUnlocked("achievement_regular_skarve"));
}

TEST(ScoreSync, TheCataloguesAchievementsAreUnlockedOnceTheyAreListed) {
    Game game;
    const std::string id = Purchases::PurchasesManager::Instance()->Vehicles().back().AchievementBundle();
    const auto list = [&](bool obtained) {
        AppEventHandler::Instance()->InitAchievements();
        // Raises the service's answer by hand. The unknown id must be skipped without keeping the
        // known one from being handled.
        Vantor::Bridge::OnAchievementsLoaded().Raise({{"stranger", false}, {id, obtained}});
    };
    list(true);
    // No new InitAchievements came before this list, so nobody listens any more and nothing is
    // unlocked, although the entry is open.
    Vantor::Bridge::OnAchievementsLoaded().Raise({{id, false}});
    EXPECT_EQ(game.Traced("service UnlockAchievement"), 0);
    list(false);
    EXPECT_TRUE(GameService::Instance().IsUnlocked(id));
    EXPECT_FALSE(GameService::Instance().IsUnlocked("stranger"));
}

TEST(Bridge, PassesANotificationOnOncePerListenerAndZeroForNoScore) {
    namespace Bridge = Vantor::Bridge;
    Sandbox sandbox;
    std::vector<int> scores;
    Bridge::OnScoreLoaded().Add([&scores](bool, int score) { scores.push_back(score); });
    // Three added and one removed leaves two, so an answer arrives twice. Removing a listener that
    // was not added, as below, has no effect.
    for (int i = 0; i < 3; ++i) Bridge::addEventListener(Bridge::GameCenterLeaderboardScoreLoaded);
    Bridge::removeEventListener(Bridge::GameCenterLeaderboardScoreLoaded);
    Bridge::removeEventListener(Bridge::AchievementsLoaded);

    // 2 to the power of 40 does not fit an int, so the score comes back as the largest one,
    // 2147483647, rather than cut to its low bits.
    Bridge::reportScore(1LL << 40, "played");
    Bridge::loadCurrentPlayerScore("unplayed");
    Bridge::loadCurrentPlayerScore("played");
    sandbox.Frames(2);
    // The answers keep the order of the requests, and the board without a score reports 0.
    EXPECT_THAT(scores, testing::ElementsAre(0, 0, 2147483647, 2147483647));
}

}  // namespace
}  // namespace test
