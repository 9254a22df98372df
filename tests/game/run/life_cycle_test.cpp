/*
 * Follows a run from its start through crash, countdown and revival to its results, and checks
 * score, speed and the timing of police cars. Race(), Record() and Player() give access to the
 * running game, so a Game or OpenRoad has to be built before they are used. Tests often write race
 * time, odds or multipliers straight into these objects to reach a late moment without playing up
 * to it. Where a time is measured, the tolerance allows for a few frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/foundation/game_data.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/open_road.h"
#include "game/track/setting_material.h"

namespace test {
namespace {

TEST(LifeCycle, AnnouncesEachRunAndCountsItAtTheStart) {
    Game game;
    std::string events;
    Race().OnPlay.Add(&Race(), [&] { events += "play "; });
    Race().OnGameFinished.Add(&Race(), [&] { events += "finished "; });
    const int races = game.Saved("Races");
    game.StartRun();
    EXPECT_EQ(game.Saved("Races"), races + 1);

    game.CrashHeadOn();
    game.FinishRun();
    // The run stays open until the next start, so code that asks IsPlaying() gets true on the
    // results screen too.
    EXPECT_TRUE(Race().IsPlaying()) << "the results count as the run";
    game.StartRun();
    // Starting a run announces "finished" before "play", even the first time. Between two runs
    // listeners therefore hear "finished" twice, once at the end and once at the new start, and
    // must cope with that.
    EXPECT_EQ(events, "finished play finished finished play ");
    EXPECT_LT(Record().distance, 1);
    EXPECT_LT(game.Car().z, 16) << "every run leaves from the bank";
}

TEST(LifeCycle, TheStockIsThreeOfEachUntilTheTutorialIsDone) {
    // One stock is above three and one below, so the result shows that the saved counts are
    // replaced, neither topped up nor cut down.
    Game game(Newcomer().With("Impulse", 9).With("Shield", 1));
    for (const char* key : {"Impulse", "Shield", "FullMultiply"}) EXPECT_EQ(game.Saved(key), 3) << key;
}

TEST(LifeCycle, RefusesTablesThatWouldOverrunOrHang) {
    // Each edit must be refused while the game is being built. The last one puts a 4 in front of
    // the camera angle's digits, so that an angle of 12, say, would become 412.
    const std::pair<const char*, const char*> edits[]{
        {"{stop: [1, 2]}", "{stop: [1, 4]}"},
        {"    tutorialColliders:", "    moreEnemiesTimeMax: [90]\n    tutorialColliders:"},
        {"itemType: ItemBooster", "itemType: Coin"},
        {"CameraFollow: {angle: ", "CameraFollow: {angle: 4"},
    };
    for (const auto& [text, replacement] : edits) {
        const Profile profile = Veteran().WithDataEdit("scenes/gameplay/run.yaml", text, replacement);
        EXPECT_THROW(Game{profile}, engine::DataError) << replacement;
    }
}

TEST(Crash, TumblesTheCarAndEndsTheRunWhenTheSaveMeRunsOut) {
    OpenRoad game;
    game.Put("obstacles/parked_bus", {0, 0, 4});
    game.RunUntil([] { return Record().life <= 0; });
    const float crashed = engine::GameTime();
    // Up().y below 0.5 means that the car has tipped more than 60 degrees from upright.
    EXPECT_TRUE(game.RunUntil([] { return Player().Owner().Up().y < 0.5f; }, 1));
    game.Until("SaveMe");
    EXPECT_NEAR(engine::GameTime() - crashed, 2, 0.07f);
    EXPECT_GT(Player().GetBoxMin().y, -0.1f) << "the wreck lies on the road";
    game.RunUntil([] { return !Record().isPlaying; });
    // The offer appears 2 s after the crash and the run ends at 5.1 s, which leaves about 3.1 s
    // for the countdown.
    EXPECT_NEAR(engine::GameTime() - crashed, 5.1f, 0.07f);
}

TEST(Crash, TheWreckStaysOutOfTheBuildings) {
    OpenRoad game;
    game.DriveTo(30);
    game.Perform(engine::Gesture::SwipeLeft);
    game.Seconds(0.5f);
    // The direction of the hit is set by hand so that the throw does not depend on what was
    // struck. The left lane is at -1.8, so the wreck may go at most 1.4 further out.
    Player().hitDir = engine::kRight;
    game.CrashHeadOn();
    EXPECT_GT(game.Car().x, -3.2f);
}

TEST(SaveMe, IsFreeOnceThenCostsMoreEachTime) {
    OpenRoad game(Veteran().With("Bill", 5).With("UsedSaveMe", "False"));
    // The prices follow from the balances: 5 stays 5 for the free one, then 2 and 3 bills are
    // taken.
    for (int billsLeft : {5, 3, 0}) {
        game.CrashHeadOn();
        game.Click("OnClickGPSaveMe");
        EXPECT_EQ(game.Saved("Bill"), billsLeft);
    }
    EXPECT_EQ(game.SavedText("UsedSaveMe"), "True");
}

TEST(SaveMe, KeepsScoreAndEarnedSpeedButNoPowerUp) {
    OpenRoad game;
    game.ShakeOffPursuer();
    // The speed grows only after the pursuer is gone; 13 s of driving take it from 5 to above
    // 5.25, so a reset to the starting speed would be noticed below.
    game.Seconds(13);
    const float speed = Record().speed;
    ASSERT_GT(speed, 5.25f);
    game.Collect("nitro");
    game.Collect("coin_x5");
    Player().FullMultiply();
    game.CrashHeadOn();
    const float score = Record().distance;

    Race().SaveMe();
    // Compared exactly: the revival itself adds no points, although it puts the car back at z 14.
    EXPECT_EQ(Record().distance, score);
    EXPECT_NEAR(Record().speed, speed, 0.11f);
    EXPECT_EQ(game.Car(), engine::Vec3(0, 0.1f, 14));
    EXPECT_EQ(Race().coinMultiplyValue, 1);
    EXPECT_FALSE(Player().IsFullMultiplyActive());
    EXPECT_FALSE(Player().PhysicsEnabled());
}

TEST(SaveMe, AHeldCountdownWaitsAndDoesNotHoldTheNextOne) {
    OpenRoad game;
    game.CrashHeadOn();
    Race().PauseSaveMeCountDown();
    // Far longer than a countdown takes, so the click that follows works only if the hold was
    // respected.
    game.Seconds(10);
    game.Click("OnClickGPSaveMe");
    game.CrashHeadOn();
    // A countdown lasts about 3.1 s, so 3.2 s suffice only if the earlier hold has been lifted.
    EXPECT_TRUE(game.RunUntil([] { return !Record().isPlaying; }, 3.2f));
}

TEST(SaveMe, GoingHomeWhileTheCarFlashesLeavesItVisible) {
    OpenRoad game;
    game.CrashHeadOn();
    game.Click("OnClickGPSaveMe");
    const auto* body = Player().GetModel()->GetInChildren<engine::Renderer>();
    // Waits for a frame in which the flashing hides the body, since ending the run at that moment
    // is what could leave it hidden.
    ASSERT_TRUE(game.RunUntil([&] { return !body->IsEnabled(); }, 1));
    Race().EndPlaying();
    EXPECT_TRUE(body->IsEnabled());
}

// A revival starts a chase as the run's start does, which takes no speed, so the lights must not blink as for a side
// hit.
TEST(SaveMe, TheHeadlightsFollowTheHourFromTheFirstFrame) {
    OpenRoad game(Veteran().With("Bill", 5));
    const engine::Object& headLights = *Player().headLights.at(0);
    game.Seconds(12);
    // Day comes first because the night is brought on by shortening nightTime within the same run.
    for (const bool night : {false, true}) {
        if (night) {
            game.Set("SettingMaterial.nightTime", "0.01");
            ASSERT_TRUE(game.RunUntil([] { return game::SettingMaterial::IsNightNow(); }, 20));
        }
        game.CrashHeadOn();
        game.Click("OnClickGPSaveMe");
        int wrongFrames = 0;
        // Looks at six seconds frame by frame from the first one after the revival, so that even a
        // single blink is counted.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            game.Frames(1);
            wrongFrames += headLights.IsActive() != night;
        }
        EXPECT_EQ(wrongFrames, 0) << (night ? "by night" : "by day");
    }
}

TEST(Progress, SpeedGrowsByDistanceUpToItsCap) {
    OpenRoad game;
    game.Seconds(9);
    EXPECT_EQ(Record().speed, 5) << "not during the opening chase";
    // 9 s at a constant 5 make 45 points.
    EXPECT_NEAR(Record().distance, 45, 0.5f);

    game.ShakeOffPursuer();
    const int steps = Race().countAddSpeed;
    // Speed grows by one step for about every 20 units, so 101 units give five steps, the extra
    // unit making sure that the fifth is reached.
    game.DriveTo(game.Car().z + 101);
    EXPECT_EQ(Race().countAddSpeed, steps + 5);
    // Set above the cap by hand; the next update has to bring it down to 20.
    Record().speed = 23;
    game.Seconds(1);
    EXPECT_EQ(Record().speed, 20);
}

TEST(Progress, APauseStopsTheScoreButNotTheRaceTime) {
    OpenRoad game;
    Record().Pause();
    const float score = Record().distance;
    game.Seconds(5);
    EXPECT_EQ(Record().distance, score);
    EXPECT_GT(Race().raceTime, 5);
}

TEST(Progress, MultipliersCombineDifferentlyForBonusesAndForDistance) {
    OpenRoad game;
    Record().multiplyValue = 5;
    Race().raceMultiplyValue = 3;
    Player().Multiply(10);
    Player().FullMultiply();

    Record().distance = 0;
    Record().ScoreAdd(100, "+");
    // For a bonus the multipliers are partly added: 1 x 5 + 3 = 8, so 100 points become 800.
    EXPECT_EQ(Record().distance, (1 * 5 + 3) * 100);
    Record().distance = 0;
    game.Frames(60);
    // Sixty frames are one second, in which the car covers 5 units. Here the sum 1 + 3 is
    // multiplied by the 5 of multiplyValue, giving 4 x 5 x 5 = 100 points.
    EXPECT_NEAR(Record().distance, (1 + 3) * 5 * 5, 0.1f);

    Record().distance = 0;
    // The same bonus is worth exactly 800, so merely reaching the cap is enough to lose it.
    Race().scoreMax = 800;
    Record().ScoreAdd(100, "+");
    EXPECT_EQ(Record().distance, 0) << "points that would reach the cap are dropped whole";
}

TEST(Progress, AnAchievementPassedWhileSignedOutIsNeverUnlocked) {
    OpenRoad game;
    game::GameData::SavePlayerConnected(false);
    game.ForgetTrace();
    Record().distance = 2500;
    game.Frames(2);
    EXPECT_EQ(game.Traced("service"), 0);

    game::GameData::SavePlayerConnected(true);
    Record().distance = 10000;
    game.Frames(5);
    // Only the achievement now passed is reported. The one passed while signed out still counts
    // towards the 2 saved, which is why it will not be sent later.
    EXPECT_EQ(game.Traced("service"), 1);
    EXPECT_EQ(game::GameData::LoadPlayerAchievements(), 2);
}

TEST(PoliceSchedule, AllowsMoreCarsOverTimeAndThenComesInWaves) {
    OpenRoad game;
    // With the odds at 100 chance plays no part, and the first car comes between 2 and 2.2 s. That
    // is why 2.1 s are waited below for the next decision.
    Race().newEnemyOdds = 100;
    EXPECT_FALSE(game.RunUntil([] { return !Race().GetActiveEnemies().empty(); }, 2));
    EXPECT_TRUE(game.RunUntil([] { return !Race().GetActiveEnemies().empty(); }, 0.2f));

    std::vector<float> allowed;
    for (float raceTime : {65.0f, 91.0f, 151.0f, 155.0f, 221.0f, 256.0f}) {
        Race().raceTime = raceTime;
        game.Seconds(2.1f);
        allowed.push_back(game.Number("GameController.numEnemies"));
        // Cars left over from one time would distort the next, so they are stopped and taken back
        // to their starting place.
        Race().StopRandomEnemies();
        for (game::Controller* car : Race().RandomEnemiesAndXL()) car->Owner().SetPosition(Race().posStartEnemies);
    }
    // The number rises to 3 by 151 s, falls back to 2 at 221 and is 3 again at 256, which shows
    // the waves.
    EXPECT_THAT(allowed, testing::ElementsAre(1, 2, 3, 3, 2, 3));
}

TEST(PoliceSchedule, RammingTheXLCarPaysItsCoinsMultiplied) {
    OpenRoad game;
    Race().newEnemyOdds = 100;
    Race().enemyXLtimeMax = 0;
    game::ControllerEnemyRandom& truck = *Race().enemyRandomXL;
    ASSERT_TRUE(game.RunUntil([&] { return truck.IsRunning(); }, 5));
    // No further cars may join once the truck is out, as their coins would upset the sum.
    Race().newEnemyOdds = 0;
    Race().coinMultiplyValue = 5;

    // It gives way to a car behind it, so it always draws level in another lane.
    ASSERT_TRUE(game.RunUntil([&] { return !truck.IsReachingPlayer(); }));
    // Steers one lane at a time towards the truck until both share a lane or the ram has stopped
    // it.
    while (truck.IsRunning() && Player().GetPositionStand() != truck.GetPositionStand()) {
        game.Perform(truck.GetCurrentLaneX() < game.Car().x ? engine::Gesture::SwipeLeft : engine::Gesture::SwipeRight);
    }
    game.Seconds(1);
    // A ram of this truck pays 200 without a multiplier, so with one of 5 it comes to 1000.
    EXPECT_EQ(Record().coin, 100 * 5 * 2);
    EXPECT_GT(Record().life, 0);
}

}  // namespace
}  // namespace test
