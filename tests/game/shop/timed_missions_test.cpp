/*
 * Checks the daily mission, a set of four digits, and the weekly one, a number of gems, as the
 * clock passes their ends at three in the morning. The tests pick things up through the small
 * helpers, move the clock, and either call the missions' time checks or play a run to its end,
 * where rewards are paid. The ends are stored as readings of the player's own clock, so the
 * fixture fixes a time zone with summer time. Finishing a day moves the daily reward up a ladder,
 * and an unfinished one drops it to the bottom.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/scene/template.h"
#include "game/foundation/game_data.h"
#include "game/run/game_controller.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/mission_item.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
// Summer time begins on 31 March 2030 at 02:00, and ends on 27 October at 03:00.
constexpr const char* kMadrid = "CET-1CEST,M3.5.0,M10.5.0/3";

// What a clock on the wall reads, as "2030-01-02T03:00".
Ticks Wall(const std::string& time) {
    // The local reading is parsed as if it were UTC, which gives ticks comparable with the stored
    // ends whatever the offset of the day.
    return drive::ParseInstant(time + ":00Z");
}

DailyMission& Daily() {
    return *DailyMission::Instance();
}

CollectMission& Weekly() {
    return *CollectMission::Instance();
}

void PickUpSymbols(int count) {
    // Asks for the digits by position, from 1. The same digit may stand in two places, and each
    // call marks one of them.
    for (int number = 1; number <= count; ++number) Daily().CompleteSymbol(Daily().GetSymbol(number));
}

void PickUpGems(int count) {
    for (int gem = 0; gem < count; ++gem) Weekly().Collect();
}

// A daily mission with these digits, due on the night after the game starts.
Profile WithSymbols(const std::string& digits) {
    Profile profile = Veteran().With("DailyMissionTime", std::to_string(Wall("2030-01-02T03:00")));
    for (int i = 0; i < 4; ++i) profile.With("DailyMissionSymbol" + std::to_string(i + 1), digits.substr(i, 1));
    return profile;
}

class TimedMissions : public testing::Test {
    // A member of the fixture, so the zone is set before a test's games are made and outlasts
    // them.
    TimeZone zone{kMadrid};
};

// Madrid is one hour ahead in winter: 01:59:50Z is 02:59:50 there and the day still ends that
// night, while 02:00:00Z is three sharp and belongs to the next. In July it is two hours ahead, so
// 22:30Z on the 1st is already the 2nd. The week ends seven local dates on.
TEST_F(TimedMissions, EndAtThreeOnThePlayersClock) {
    struct Case {
        const char* utc;
        const char* daily;
        const char* weekly;
    };
    for (const Case& each : {Case{"2030-01-01T01:59:50Z", "2030-01-01T03:00", "2030-01-08T03:00"},
                             Case{"2030-01-01T02:00:00Z", "2030-01-02T03:00", "2030-01-08T03:00"},
                             Case{"2030-07-01T22:30:00Z", "2030-07-02T03:00", "2030-07-09T03:00"}}) {
        SCOPED_TRACE(each.utc);
        Game game(Veteran().At(each.utc));
        game.Frames(1);
        EXPECT_EQ(game.SavedText("DailyMissionTime"), std::to_string(Wall(each.daily)));
        EXPECT_EQ(game.SavedText("CollectMissionTime"), std::to_string(Wall(each.weekly)));
    }
}

// From noon to three is 15 hours on the wall, but 14 real ones when an hour is skipped and 16 when
// one is repeated. The check runs each half hour until three hours past the turn. A second turn
// would find no digits picked up and drop the step back to 0.
TEST_F(TimedMissions, ADayTurnsOnceWhenTheClocksChange) {
    struct Case {
        const char* noonUtc;
        double hoursToThree;
        const char* next;
    };
    for (const Case& each :
         {Case{"2030-03-30T11:00:00Z", 14, "2030-04-01T03:00"}, Case{"2030-10-26T10:00:00Z", 16, "2030-10-28T03:00"}}) {
        SCOPED_TRACE(each.noonUtc);
        Game game(Veteran().At(each.noonUtc));
        game.Frames(1);
        PickUpSymbols(4);
        for (double hours = 0.5; hours < each.hoursToThree + 3; hours += 0.5) {
            game.MoveClock(kHour / 2);
            Daily().CheckTimeDailyMission();
            EXPECT_EQ(Daily().RewardStep(), hours < each.hoursToThree ? 0 : 1) << hours;
        }
        EXPECT_EQ(GameData::LoadTimeDailyMission(), Wall(each.next));
    }
}

// Two days more than there are steps show that the ladder stays on its last one. On the second day
// the clock jumps three days at once, and the finished mission still counts as one step up. Three
// digits out of four then lose everything.
TEST_F(TimedMissions, TheLadderClimbsWithEachFinishedDayAndFallsWithAMiss) {
    Game game;
    game.Frames(1);
    const int lastStep = static_cast<int>(Daily().rewards.size()) - 1;
    for (int day = 1; day <= lastStep + 2; ++day) {
        PickUpSymbols(4);
        game.MoveClock(day == 2 ? 3 * kDay : kDay);
        Daily().CheckTimeDailyMission();
        EXPECT_EQ(game.Saved("DailyMissionReward"), std::min(day, lastStep));
        EXPECT_FALSE(Daily().GetSymbolDone1());
    }
    PickUpSymbols(3);
    game.MoveClock(kDay);
    EXPECT_EQ(Daily().GetTimeLeftStr(), "00:00:00");
    Daily().CheckTimeDailyMission();
    EXPECT_EQ(game.Saved("DailyMissionReward"), 0);
}

// A 4 isn't among the digits, so it stays hidden. After the first 3, another is refused 10 race
// seconds later and shown at 16, and once both are found no more appear. The 5 is still needed at
// the end, but its day is over.
TEST_F(TimedMissions, ADigitLiesInTheStreetOnlyWhileItIsNeeded) {
    Game game(WithSymbols("3357"));
    game.StartRun();
    const auto lay = [&game](int digit, float secondsLater) {
        GameController::Instance()->raceTime += secondsLater;
        Object& object = Instantiate(*Template::Load("pickups/digit_" + std::to_string(digit)));
        object.SetPosition(game.Car() + Vec3(0, 0.5f, 1));
        object.Get<MissionItem>()->Enable();
        // Read before the frames run, since in those the car may pick the digit up.
        const bool shown = object.Get<MissionItem>()->IsItemActive();
        game.Frames(5);
        return shown;
    };
    EXPECT_FALSE(lay(4, 16));
    EXPECT_TRUE(lay(3, 0));
    EXPECT_EQ(game.SavedText("DailyMissionSymbolDone1"), "True");
    EXPECT_FALSE(Daily().GetSymbolDone2());
    EXPECT_FALSE(lay(3, 10));
    EXPECT_TRUE(lay(3, 6));
    EXPECT_TRUE(Daily().GetSymbolDone2());
    EXPECT_FALSE(lay(3, 16));
    game.MoveClock(kDay);
    EXPECT_FALSE(lay(5, 0));
}

// The first game stops one digit and one gem short. The second run repeats the same pickups, and
// trace counts that stay at 1 show it paid nothing more. Of three gems the one needed is counted.
TEST_F(TimedMissions, ProgressSurvivesARestartAndEachRewardIsPaidOnce) {
    const Profile profile = WithSymbols("1234");
    {
        Game game(profile);
        game.Frames(1);
        PickUpSymbols(3);
        PickUpGems(Weekly().GetMissionAmount() - 1);
    }
    Game game(profile);
    for (int run = 0; run < 2; ++run) {
        game.StartRun();
        Daily().CompleteSymbol("4");
        PickUpGems(3);
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_EQ(game.Traced("analytics CoinsBalanceChange|Daily_Reward+" + std::to_string(Daily().rewards[0].amount)),
                  1);
        EXPECT_EQ(game.Traced("analytics CoinsBalanceChange|Collect_Reward+"), 1);
    }
    EXPECT_EQ(game.Saved("CollectAmount"), Weekly().GetMissionAmount());
    EXPECT_EQ(game.SavedText("CollectMission1Succeed"), "True");
}

// The day ends between the last digit and the end of the run. The first step's amount is still
// paid, the ladder goes to 1, and the new day starts with its reward open.
TEST_F(TimedMissions, ARewardEarnedAsTheDayTurnsIsTheOldDays) {
    Game game(WithSymbols("1234"));
    game.StartRun();
    PickUpSymbols(4);
    game.MoveClock(kDay);
    game.CrashHeadOn();
    game.FinishRun();
    EXPECT_EQ(
        game.Traced("analytics DailyMissionComplete|Reward|x" + std::to_string(Daily().rewards[0].amount) + "_Coin"),
        1);
    EXPECT_EQ(game.Saved("DailyMissionReward"), 1);
    EXPECT_EQ(game.SavedText("DailyMissionRewardDone"), "False");
}

TEST_F(TimedMissions, WeeksFollowOneAnotherAndAnUpdateStartsThemAfresh) {
    Profile profile = Veteran();
    {
        Game game(profile);
        game.Frames(1);
        PickUpGems(Weekly().GetMissionAmount());
        game.MoveClock(6.5 * kDay);
        Weekly().CheckTimeCollectMission();
        EXPECT_EQ(Weekly().GetCurrentMission(), 0);
        EXPECT_TRUE(Weekly().GetTimeLeftStr().starts_with("1 "));
        // Each jump of eight days ends one week. After mission 2 there is no further one, so it
        // repeats, and the gems of the week before are gone each time.
        for (const int next : {1, 2, 2}) {
            game.MoveClock(8 * kDay);
            Weekly().CheckTimeCollectMission();
            EXPECT_EQ(game.Saved("CollectMission"), next);
            EXPECT_EQ(game.Saved("CollectAmount"), 0);
            PickUpGems(2);
        }
        EXPECT_TRUE(Weekly().IsMissionSucceed(0));
        EXPECT_FALSE(Weekly().IsMissionSucceed(1));
    }
    // A stored version that differs from the game's own clears the missions, their progress and
    // their successes.
    Game game(profile.With("BundleVersion", "0.9"));
    game.Frames(1);
    EXPECT_EQ(Weekly().GetCurrentMission(), 0);
    EXPECT_EQ(Weekly().GetCurrentAmount(), 0);
    EXPECT_FALSE(Weekly().IsMissionSucceed(0));
}

// An end too far ahead is replaced by the next proper one, and a step or mission beyond the list
// becomes the last. What was already gathered, a digit and five gems, is kept.
TEST_F(TimedMissions, StoredValuesOutOfRangeAreBroughtBack) {
    const std::string farFuture = std::to_string(Wall("2090-01-01T03:00"));
    Game game(Veteran()
                  .With("DailyMissionTime", farFuture)
                  .With("DailyMissionReward", INT_MAX)
                  .With("DailyMissionSymbolDone2", "True")
                  .With("CollectMissionTime", farFuture)
                  .With("CollectMission", INT_MAX)
                  .With("CollectAmount", 5));
    game.StartRun();
    EXPECT_EQ(Daily().GetReward().amount, Daily().rewards.back().amount);
    EXPECT_EQ(Weekly().GetMissionAmount(), Weekly().missions.back().amount);
    EXPECT_EQ(GameData::LoadTimeDailyMission(), Wall("2030-01-02T03:00"));
    EXPECT_EQ(GameData::LoadTimeCollectMission(), Wall("2030-01-08T03:00"));
    EXPECT_TRUE(Daily().GetSymbolDone2());
    EXPECT_EQ(Weekly().GetCurrentAmount(), 5);
}

}  // namespace
}  // namespace test
