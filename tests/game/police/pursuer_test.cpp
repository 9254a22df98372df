/*
 * Follows the police car that drives behind the player: when it comes and goes, how it copies the
 * player's moves, and how it takes a crash and a revival. A Chase begins with the pursuer already
 * running, so each test starts in the middle of the opening pursuit.
 */
#include <gtest/gtest.h>

#include "game/police/chase.h"

namespace test {
namespace {

using namespace game;
using enum Controller::Position;

bool PursuerLeaves(Chase& chase, float seconds) {
    return chase.RunUntil([] { return !Chase::Pursuer().IsRunning(); }, seconds);
}

// Steers the player's car into the side of a bus in the left lane.
void ScrapeABus(Chase& chase) {
    // The bus's origin is a little behind the car, so the swipe meets its side and not its front.
    Chase::Lay("obstacles/parked_bus", Left, chase.Car().z - 1.5f);
    chase.Frames(2);
    chase.Perform(Gesture::SwipeLeft);
    chase.Seconds(0.3f);
}

TEST(Pursuer, ChasesFromTheIntroAndAgainAfterASideHit) {
    Chase chase;
    const ControllerEnemyFollow& pursuer = Chase::Pursuer();
    const float distance = Chase::Run().GetEnemyFollowDistance();
    EXPECT_NEAR(Chase::Ahead(pursuer), -distance, 0.5);
    // The opening pursuit must outlast these 5 s and be over within the next 10.
    EXPECT_FALSE(PursuerLeaves(chase, 5));
    EXPECT_TRUE(PursuerLeaves(chase, 10));
    EXPECT_TRUE(Chase::Record().SideHitRestored());
    chase.Seconds(3);

    ScrapeABus(chase);
    EXPECT_TRUE(pursuer.IsRunning());
    // Right after the hit it is still more than 1 further back than its usual distance, which it
    // reaches in the 3 s that follow.
    EXPECT_LT(Chase::Ahead(pursuer), -distance - 1) << "it comes up from the camera";
    chase.Seconds(3);
    EXPECT_NEAR(Chase::Ahead(pursuer), -distance, 0.3);
    EXPECT_EQ(pursuer.Owner().Position().x, chase.Car().x);
}

TEST(Pursuer, RepeatsEachMoveWhereThePlayerMadeIt) {
    Chase chase;
    const ControllerEnemyFollow& pursuer = Chase::Pursuer();
    chase.Perform(Gesture::SwipeLeft);
    ASSERT_TRUE(chase.RunUntil([] { return Chase::Player().GetPositionStand() == Left; }, 1));
    const float turnedAt = chase.Car().z;
    chase.Perform(Gesture::SwipeRight);
    ASSERT_TRUE(chase.RunUntil([&] { return pursuer.GetPositionStand() == Left; }, 2));
    // Compares places, not times: the pursuer changes lanes where the player did, although the
    // player has already turned back.
    EXPECT_NEAR(pursuer.Owner().Position().z, turnedAt, 0.6);
    EXPECT_TRUE(chase.RunUntil([&] { return pursuer.GetPositionStand() == Middle; }, 1));

    chase.Seconds(1);
    const float hurdle = Chase::Lay("obstacles/barrier_low", Middle, chase.Car().z + 4.5f).Position().z;
    chase.Frames(2);
    chase.Perform(Gesture::SwipeUp);
    ASSERT_TRUE(chase.RunUntil([&] { return pursuer.Owner().Position().z > hurdle; }, 3));
    // Just past the hurdle it must still be in the air, so it jumped there as well.
    EXPECT_GT(pursuer.Owner().Position().y, 0.5f);
}

TEST(Pursuer, SkipsALaneChangeThatBouncedBack) {
    Chase chase;
    // Beside the player in the left lane, so the swipe runs into it and the car returns to the
    // middle.
    Chase::Send(Chase::Cruiser(), Left, 0.5f);
    chase.Perform(Gesture::SwipeLeft);
    EXPECT_FALSE(chase.RunUntil([] { return Chase::Pursuer().GetPositionStand() != Middle; }, 2));
    EXPECT_TRUE(Chase::Cruiser().StopByPlayer());
}

TEST(Pursuer, IsShakenOffByNitro) {
    Chase chase;
    Chase::Player().Sprint(7, 5);
    // The nitro lasts 5 s, but the pursuer has to give up well before it ends.
    EXPECT_TRUE(PursuerLeaves(chase, 1.5f));
    EXPECT_TRUE(Chase::Record().SideHitRestored());
}

TEST(Pursuer, TumblesWhenThePlayerCrashesAndIsBackAfterASaveMe) {
    Chase chase;
    const ControllerEnemyFollow& pursuer = Chase::Pursuer();
    chase.CrashHeadOn();
    EXPECT_TRUE(pursuer.PhysicsEnabled());
    chase.Click("OnClickGPSaveMe");
    chase.Seconds(3);
    EXPECT_FALSE(pursuer.PhysicsEnabled());
    EXPECT_NEAR(Chase::Ahead(pursuer), -Chase::Run().GetEnemyFollowDistance(), 0.3);
    EXPECT_NEAR(pursuer.Owner().Position().y, 0, 0.2);
    // The up vector is nearly vertical, so nothing of the tumble is left in its rotation.
    EXPECT_GT(pursuer.Owner().Up().y, 0.99f);
}

}  // namespace
}  // namespace test
