/*
 * Drives the car into pickups and obstacles placed on an otherwise empty street and checks what
 * they do to speed, coins, time bars and shield. A test builds a run, collects something, lets
 * simulated time pass and then reads the game's shared singletons, so no result is handed back by
 * the pickup itself. Where a test needs an exact moment, it writes a timer or counter into those
 * singletons directly. The box fixture lays one and the same box again and again under chosen race
 * times and looks at which of its pickups became active.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "game/run/booster.h"
#include "game/run/camera_follow.h"
#include "game/run/character_particles_controller.h"
#include "game/run/open_road.h"

namespace test {
namespace {

TEST(Nitro, AddsItsSpeedOnceAndItsTimeAgain) {
    OpenRoad game;
    // A long stretch between speed steps keeps the run's own growth out of the way, so the exact
    // comparisons with 12 and 5 below see the nitro alone.
    Race().speedAddEveryDistance = 1000;
    game.Collect("nitro");
    game.Seconds(3);
    game.Collect("nitro");
    EXPECT_EQ(Record().speed, 12);
    // Five seconds per pickup fit this: 5 - 3 + 5 = 7, where a restart would leave 5. The
    // tolerance covers the few frames that Collect drives.
    EXPECT_NEAR(Player().sprintTime, 7, 0.15f);
    EXPECT_EQ(game::CameraFollow::Instance()->FieldOfView(), 70);
    EXPECT_TRUE(Record().SideHitRestored()) << "the pursuer is left behind";

    // About 0.4 of the 7 seconds are left here, yet the flame must be out already. The speed and
    // the view get 2.5 more seconds to fall back.
    game.Seconds(6.6f);
    EXPECT_FALSE(Player().particles->IsNitroActive());
    game.Seconds(2.5f);
    EXPECT_EQ(Record().speed, 5);
    EXPECT_NEAR(game::CameraFollow::Instance()->FieldOfView(), 60, 0.11f);
}

TEST(Nitro, ThatRunsOutInTheAirLastsUntilTheLanding) {
    OpenRoad game;
    game.Collect("nitro");
    game.Put("obstacles/ramp", {0, 0, 3});
    game.RunUntil([] { return !Player().IsGrounded(); });
    // Cuts the remaining time while the car is off the ramp, so the sprint surely ends in mid-air.
    Player().sprintTime = 0.01f;
    game.Frames(20);
    EXPECT_FALSE(Player().IsSprintActive());
    // The sprint no longer counts as active, but its speed must hold until the wheels touch down.
    // This test leaves speed growth on, hence bounds here and below instead of exact values.
    EXPECT_GE(Record().speed, 12);
    game.Seconds(2);
    EXPECT_LT(Record().speed, 6);
}

TEST(Nitro, GoesOutInACrash) {
    OpenRoad game;
    game.Collect("nitro");
    game.CrashHeadOn();
    EXPECT_FALSE(Player().particles->IsNitroActive());
}

TEST(Magnet, PullsCoinsFromOtherLanesAndRestartsRatherThanAddsUp) {
    OpenRoad game;
    game.Collect("magnet");
    const float duration = Player().magnetTime;
    // Two units of coin value wait in the left lane while the car stays in the middle, so only the
    // magnet can bring them in.
    game.Put("pickups/coin", {-1.8f, 0.5f, 12});
    game.Seconds(3);
    EXPECT_EQ(Record().coin, 2);

    game.Collect("magnet");
    // The second magnet is taken while the first still runs. A full duration after 30 paused
    // seconds shows both that the rest of the first was not added and that a pause does not drain
    // the timer.
    Record().Pause();
    game.Seconds(30);
    Record().Resume();
    EXPECT_NEAR(Player().magnetTime, duration, 0.05f);
    game.Seconds(duration + 0.1f);
    game.Put("pickups/coin", {-1.8f, 0.5f, 12});
    game.Seconds(3);
    // The total is still 2 because the magnet has run out and the second coin stayed in its lane.
    EXPECT_EQ(Record().coin, 2);
}

TEST(Multipliers, HoldTheirFactorWhileTheyRun) {
    OpenRoad game;
    game.Collect("score_x5");
    // Pickup points go into the distance, which serves as the score. The tolerance of 3 absorbs
    // the road driven meanwhile.
    EXPECT_NEAR(Record().distance, 100 + 500, 3);

    // Copied by value before the pickup, since the material is a loaded asset whose colour the
    // multiplier changes.
    const engine::Color tint = engine::LoadAsset<engine::Material>("coin_multiplied")->color;
    game.Collect("coin_x10");
    game.Collect("bill_multiplier");
    game.Collect("coin");
    EXPECT_EQ(Record().coin, 20);
    EXPECT_NE(engine::LoadAsset<engine::Material>("coin_multiplied")->color, tint);
    EXPECT_EQ(Race().billMultiplyValue, 2);
    EXPECT_EQ(Race().billOdds, 100);
    // Score, coin and bill multiplier have a bar each; the plain coin has none. That coin paid 2 x
    // 10 = 20 above, and the one after the bars are gone adds a bare 2.
    EXPECT_EQ(Player().NumItemsWithTimeBarActive(), 3);

    EXPECT_TRUE(game.RunUntil([] { return Player().NumItemsWithTimeBarActive() == 0; }));
    game.Collect("coin");
    EXPECT_EQ(Record().coin, 22);
    EXPECT_EQ(Race().billMultiplyValue, 1);
    EXPECT_EQ(Race().billOdds, 50);
}

TEST(Multipliers, GoingHomeLeavesNoTimeForTheNextRunsBar) {
    OpenRoad game;
    game.Collect("coin_x2");
    game.Collect("bill_multiplier");
    Player().StartTemporaryShield(10);
    // Leaves while the timers still run, and the next run starts in the same game, so leftovers
    // would show up as bars there.
    game.GoHome();
    game.StartRun();
    for (float time :
         {Player().boosterTime, Player().coinMultiplyTime, Player().billMultiplyTime, Player().shieldTime}) {
        EXPECT_EQ(time, 0);
    }
}

TEST(Shields, TheTemporaryOneIsSpentFirstAndEachTakesOneHit) {
    OpenRoad game;
    Race().raceShieldHits = 2;
    Player().StartTemporaryShield(30);
    // Three barriers meet one temporary shield and two charges. The first barrier leaves the
    // charges at 2, the next two take them to 1 and 0.
    for (int chargesLeft : {2, 1, 0}) {
        ASSERT_TRUE(Player().IsShieldActive());
        ASSERT_TRUE(game.DriveTo(game.Put("obstacles/barrier_tall", {0, 0, 3}).Position().z + 1));
        EXPECT_EQ(Race().raceShieldHits, chargesLeft);
    }
    EXPECT_FALSE(Player().IsShieldActive());
}

TEST(Shields, ASecondTemporaryOneReplacesTheFirstCountdown) {
    OpenRoad game;
    Player().StartTemporaryShield(4);
    game.Seconds(1);
    Player().StartTemporaryShield(4);
    // 3.8 seconds outlast the 3 that the first countdown had left, and 4.1 are past the new one,
    // so the times were neither kept nor added.
    game.Seconds(3.8f);
    EXPECT_TRUE(Player().IsShieldActive());
    game.Seconds(0.3f);
    EXPECT_FALSE(Player().IsShieldActive());
    // Put enables the item, so being inactive afterwards is the item's own decision.
    EXPECT_FALSE(game.Put("pickups/shield", {0, 0.6f, 5}).IsActive()) << "its pickup is for the tutorial only";
}

TEST(Pickups, ThePlainOneOnlyPaysItsPoints) {
    OpenRoad game(Veteran().WithData("templates/pickups/plain.yaml",
                                     "{template: pickups/base, with: {model: nitro}, AbracadabraBooster: {}}"));
    game.Collect("plain");
    EXPECT_NEAR(Record().distance, 100, 1);
    EXPECT_EQ(Player().boosterTime, 0);
}

class PowerUpBox : public testing::Test {
protected:
    // The name of the pickup that the box shows when it is laid at that race time.
    std::string LayAt(float raceTime) {
        Race().raceTime = raceTime;
        // Switching the box off and on makes it choose anew, as if freshly laid.
        box.Disable();
        box.Enable();
        for (const auto& each : box.boosterTypeProbabilities) {
            if (each.item->Owner().IsActive()) return each.item->Owner().Name();
        }
        return "";
    }

    // The edit puts 100 in front of the old value and turns the rest of that line into a YAML
    // comment, so chance can't keep the box empty. The members below depend on this one and on
    // their order of declaration: the box needs a running game, the cooldown needs the box.
    OpenRoad game{Veteran().WithDataEdit("templates/pickups/booster_box.yaml",
                                         "appearanceProbability: ", "appearanceProbability: 100 #")};
    game::Booster& box = *game.Put("pickups/booster_box", {0, 0.6f, 3}).Get<game::Booster>();
    const float cooldown = game::BoosterManager::Instance()->BoosterTimeTracker().at(box.itemType).Cooldown();
};

TEST_F(PowerUpBox, WaitsForItsOwnCooldownAndStartsWhatItShows) {
    // The first showing needs more than one and a half cooldowns. It happens at 1.5c + 1, so 2.5c
    // + 1 is exactly one cooldown later and still too early; a second more is enough.
    EXPECT_EQ(LayAt(1.5f * cooldown), "");
    const std::string first = LayAt(1.5f * cooldown + 1);
    EXPECT_NE(first, "");
    EXPECT_EQ(LayAt(2.5f * cooldown + 1), "");
    const std::string second = LayAt(2.5f * cooldown + 2);
    EXPECT_NE(second, "");
    EXPECT_NE(second, first);

    game.Seconds(1);
    EXPECT_TRUE(Player().boosterTime > 0 || Player().IsSprintActive());
}

TEST_F(PowerUpBox, ShowsNothingWhenNoDrawCanLandOnAnAvailablePickup) {
    // The first entry's 100 covers the whole draw, so the last one's 50 is out of reach. Once the
    // magnet has been shown, a later box stays empty instead of falling through to another entry.
    for (auto& each : box.boosterTypeProbabilities) each.probability = 0;
    box.boosterTypeProbabilities.front().probability = 100;
    box.boosterTypeProbabilities.back().probability = 50;
    EXPECT_EQ(LayAt(100), "magnet");
    EXPECT_EQ(LayAt(101 + cooldown), "");
    box.appearanceProbability = 0;
    EXPECT_EQ(LayAt(1000), "");
}

}  // namespace
}  // namespace test
