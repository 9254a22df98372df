/*
 * Checks the saved record: how values are spelled, what is read when they are damaged, and how a
 * finished run is added to them. Most tests work on the preferences directly, writing through one
 * side and reading through the other, so both the accessors and the raw keys are pinned down. The
 * last test fills nearly the whole record with extreme or senseless values and plays a run on top
 * of it. Changing a key or an encoding here would cut existing players off from their progress.
 */
#include "game/foundation/game_data.h"

#include <climits>

#include <gmock/gmock.h>

#include "engine/storage/preferences.h"
#include "game/run/game_attribute.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

TEST(GameData, ReadsRubbishAsTheDefault) {
    Sandbox sandbox;
    // A number has to be clean from end to end: "12abc" is not 12 and " 7" is not 7. The last
    // entry is too large for 64 bits. The one before it fits 64 bits but not an int, and is
    // refused as a time as well.
    for (const char* rubbish : {"", "maybe", "12abc", " 7", "-5", "3155378976000000000", "99999999999999999999999"}) {
        SCOPED_TRACE(rubbish);
        // One key or more for each kind of value: switches, a count, times and a symbol kept as
        // text.
        for (const char* key :
             {"Sound", "UsedSaveMe", "Coin", "DailyMissionTime", "FreeBoxUsedTime", "DailyMissionSymbol2"}) {
            Prefs().SetText(key, rubbish);
        }
        EXPECT_TRUE(GameData::LoadSound());
        EXPECT_FALSE(GameData::LoadUsedSaveMe());
        EXPECT_EQ(GameData::LoadCoin(), 0);
        // The defaults of the two times differ: -1 for the daily mission but 0 for the free box.
        EXPECT_EQ(GameData::LoadTimeDailyMission(), -1);
        EXPECT_EQ(GameData::LoadFreeBoxUsedTime(), 0);
        EXPECT_EQ(GameData::LoadDailyMissionSymbol2(), "0");
    }
    // A selection beyond the range is saved without complaint and read back as the first entry, so
    // callers can use the result as an index.
    for (const int outside : {-1, 1000, INT_MIN, INT_MAX}) {
        GameData::SaveSelectPlayer(outside);
        GameData::SaveSelectSkin(outside);
        EXPECT_EQ(GameData::LoadSelectPlayer(), 0);
        EXPECT_EQ(GameData::LoadSelectSkin(), 0);
    }
}

// Saved games depend on these spellings.
TEST(GameData, KeepsItsKeysAndEncodings) {
    Sandbox sandbox;
    // The level comes first and the index second, so this stores 4 under MultScore_3. The collect
    // mission below counts from one in its key, so index 2 becomes CollectMission3Succeed.
    GameData::SaveMultScoreLevel(4, 3);
    GameData::SaveCollectMissionSucceed(2, false);
    GameData::SocialNetworkRewardClaimed("Facebook", true);
    GameData::SaveTimeCollectMission(640'000'000'000'000'000);
    GameData::SavePlayerConnectionAttemps(2);
    EXPECT_EQ(Prefs().GetInt("MultScore_3"), 4);
    EXPECT_EQ(Prefs().GetText("CollectMission3Succeed"), "False");
    EXPECT_EQ(Prefs().GetText("FacebookButton"), "True");
    EXPECT_EQ(Prefs().GetText("CollectMissionTime"), "640000000000000000");
    EXPECT_EQ(Prefs().GetInt("PlayerConnectionAttemps"), 2);

    // Switches are read without regard to case, although they are written as "True" and "False".
    Prefs().SetText("Sound", "fALSE");
    // A mission flag of 2 does not count as done.
    Prefs().SetInt("Mission12", 2);
    EXPECT_FALSE(GameData::LoadSound());
    EXPECT_FALSE(GameData::LoadMissionDone(12));

    const std::string id = GameData::UserId();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    // The id is made once and then kept, so a second call must return the same text.
    EXPECT_EQ(GameData::UserId(), id);
}

TEST(GameData, FirstTimeUseLastsFromTheFirstLaunchToTheEndOfTheTutorial) {
    Sandbox sandbox;
    EXPECT_TRUE(GameData::IsFirstLoad());
    // Asking uses the answer up: the next call returns false, and so does IsFirstLoad from then
    // on. That is why IsFirstLoad is checked before this line.
    EXPECT_TRUE(GameData::IsFirstLaunch());
    EXPECT_FALSE(GameData::IsFirstLaunch());
    EXPECT_FALSE(GameData::IsFirstLoad());
    // Does nothing while the tutorial is still pending. The same call ends the first-time
    // behaviour once the tutorial has been saved as finished.
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
    EXPECT_TRUE(GameData::IsFirstTimeUse());

    GameData::SaveTutorial(false);
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
    EXPECT_FALSE(GameData::IsFirstTimeUse());
}

TEST(GameData, AddsARunWithoutOverflowAndAnnouncesOnlyABetterScore) {
    // Adding 40 coins to INT_MAX - 5 would overflow, so the balance stops at INT_MAX. The
    // analytics event still reports the full +40 beside the capped balance.
    Game game(Veteran().With("Coin", INT_MAX - 5).With("Bill", 2).With("Highscore", 100));
    int records = 0;
    GameData::OnNewHighScoreAchieved().Add([&records] { ++records; });
    GameAttribute& run = *GameAttribute::Instance();
    run.coin = 40;
    run.bill = 3;
    // Equal to the stored record of 100, which is not better and so raises no announcement.
    run.distance = 100;
    GameData::SaveRace();
    EXPECT_EQ(GameData::LoadCoin(), INT_MAX);
    EXPECT_EQ(GameData::LoadBill(), 5);
    EXPECT_EQ(game.Traced("analytics CoinsBalanceChange|Gameplay+40|2147483647"), 1);
    EXPECT_EQ(records, 0);

    // With no coins gained, the second save sends no balance event, so the count of those events
    // is still 1 at the end.
    run.coin = 0;
    // The fraction is cut off, not rounded: 250.9 is stored as 250.
    run.distance = 250.9f;
    GameData::SaveRace();
    EXPECT_EQ(GameData::LoadHighScore(), 250);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(game.Traced("analytics CoinsBalanceChange"), 1);
}

// Takes numbers as well as text, since the value goes to the profile as it is. The list is kept by
// hand, so a new key is covered only once it is added here.
Profile WithEveryKey(const auto& value) {
    Profile profile = Veteran();
    for (const char* key : {"Coin",
                            "Bill",
                            "Highscore",
                            "Records",
                            "Races",
                            "Shield",
                            "FullMultiply",
                            "Impulse",
                            "Nitro_0",
                            "Shield_0",
                            "MultScore_0",
                            "Player_0",
                            "SelectPlayer",
                            "SelectSkin",
                            "Sound",
                            "UsedSaveMe",
                            "PlayerConnected",
                            "PlayerConnectionAttemps",
                            "PlayerAchievements",
                            "Mission0",
                            "TOTAL_DISTANCE",
                            "TOTAL_POLICE_HIT",
                            "USE_FULLMULTIPLY",
                            "USE_IMPULSE",
                            "USE_SHIELD",
                            "USE_MAGIC_BOX",
                            "DailyMissionTime",
                            "DailyMissionReward",
                            "DailyMissionRewardDone",
                            "DailyMissionSymbol1",
                            "DailyMissionSymbolDone1",
                            "CollectMission",
                            "CollectAmount",
                            "CollectMissionTime",
                            "CollectMissionRewardDone",
                            "FreeBoxCount",
                            "FreeBoxUsedTime",
                            "FreeBoxResetTime",
                            "IsFirstTimeUse"}) {
        profile.With(key, value);
    }
    return profile;
}

TEST(GameData, TheGamePlaysWhateverTheRecordHolds) {
    const std::string farFuture = std::to_string(kMaxTicks);
    // With deadlines in force, the missions keep their stored steps and counts.
    Profile largest = WithEveryKey(INT_MAX).With("DailyMissionTime", farFuture).With("CollectMissionTime", farFuture);
    // The records hold both ends of int, text that is no number, and a number too long for an int.
    for (const Profile& profile : {largest, WithEveryKey(INT_MIN), WithEveryKey("rubbish"), WithEveryKey(farFuture)}) {
        Game game(profile);
        for (const char* button :
             {"OnClickOpenPlayer", "OnClickOpenPlayerUpgrades", "OnClickOpenIni", "OnClickOpenMission",
              "OnClickOpenMissionDaily", "OnClickOpenMissionCollect", "OnClickOpenIni"}) {
            game.Click(button);
            game.Seconds(0.5f);
        }
        game.StartRun();
        game.Seconds(1);
        // Makes sure that the run earns coins, so the total is above zero even where the stored
        // one was read as 0. A total that wrapped round past INT_MAX would be negative and fail
        // the check below.
        GameAttribute::Instance()->AddCoins(10);
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_GT(game.Saved("Coin"), 0);
        EXPECT_GT(game.Saved("Highscore"), 0);
        EXPECT_GT(game.Saved("TOTAL_DISTANCE"), 0);
    }
}

}  // namespace
}  // namespace test
