/*
 * Feeds touches, gestures and keys to a running car and checks the lane, speed and charges that
 * result. The car starts in the middle lane, with the outer lanes at -1.8 and 1.8. Waits between
 * inputs matter: half a second lets a lane change finish, while inputs without a wait test what
 * happens during one. Side hits are tried both with the opening chase ended and with it still on.
 */
#include <gtest/gtest.h>

#include "game/run/open_road.h"

namespace test {
namespace {

using engine::Gesture;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using Lane = game::Controller::Position;

constexpr Vec2 kMidScreen{540, 900};

TEST(Steering, ASwipeIsJudgedByOneFramesMovement) {
    OpenRoad game;
    // Plays a whole touch from press to release, then waits for the lane change to settle before
    // reading the position. The car's lane carries over from one call to the next.
    const auto drag = [&](Vec2 perFrame, int frames) {
        game.Touch(TouchPhase::Began, kMidScreen);
        Vec2 at = kMidScreen;
        for (int i = 0; i < frames; ++i) game.Touch(TouchPhase::Moved, at += perFrame);
        game.Touch(TouchPhase::Ended, at);
        game.Seconds(0.5f);
        return game.Car().x;
    };
    // Twenty steps of 15 add up to 300 and still do nothing, whereas a single step of 16 is a
    // swipe.
    EXPECT_EQ(drag({15, 0}, 20), 0);
    EXPECT_EQ(drag({-16, 0}, 1), -1.8f);
    EXPECT_EQ(drag({-16, 0}, 1), -1.8f) << "there is no lane further out";
    // The car comes from the left lane, so 0 means one change to the right: twenty qualifying
    // frames did not carry it on to 1.8.
    EXPECT_EQ(drag({20, 30}, 20), 0) << "sideways wins, and one touch gives one input";
    EXPECT_EQ(game.Traced("sound Jump"), 0);
}

TEST(Steering, ASecondSwipeRetargetsAChangeUnderWay) {
    OpenRoad game;
    game.Perform(Gesture::SwipeRight);
    game.Seconds(0.5f);
    game.Perform(Gesture::SwipeLeft);
    // The second swipe counts from the lane the car is heading for, not from where it is: right to
    // middle, then middle to left.
    game.Perform(Gesture::SwipeLeft);
    game.Seconds(0.5f);
    EXPECT_EQ(game.Car().x, -1.8f);
    EXPECT_FALSE(Player().IsChangingLane());
}

TEST(Steering, KeysWorkOnceAJumpHasLanded) {
    OpenRoad game;
    // No jump has been made yet, so the key must be ignored. The same key works further down,
    // after a jump and two seconds to land.
    game.Press(Key::A);
    EXPECT_EQ(Player().GetPositionStand(), Lane::Middle);

    game.Perform(Gesture::SwipeUp);
    game.Seconds(2);
    game.Press(Key::A);
    EXPECT_EQ(Player().GetPositionStand(), Lane::Left);
    game.Press(Key::D);
    EXPECT_EQ(Player().GetPositionStand(), Lane::Middle);
    game.Press(Key::W);
    EXPECT_TRUE(Player().isJump);
}

TEST(Steering, ADoubleTapSpendsANitroCharge) {
    OpenRoad game;
    game.Perform(Gesture::DoubleTap);
    EXPECT_FALSE(Player().IsSprintActive()) << "no charge";

    Race().raceTapTurbo = 2;
    // Keeps the taps before this wait from pairing with the ones after it.
    game.Seconds(0.4f);
    game.Tap(kMidScreen);
    game.Tap(kMidScreen + Vec2(50, 0));
    EXPECT_FALSE(Player().IsSprintActive()) << "too far apart";
    game.Seconds(0.4f);
    game.Tap(kMidScreen + Vec2(50, 0));
    EXPECT_FALSE(Player().IsSprintActive()) << "too slow";
    // Pairs with the late tap just above, which failed as a second tap but counts as a first one.
    game.Tap(kMidScreen + Vec2(1, 0));
    EXPECT_TRUE(Player().IsSprintActive());
    EXPECT_EQ(Race().raceTapTurbo, 1);

    game.GoHome();
    EXPECT_EQ(game.Saved("Impulse"), 1) << "the unused charge goes back to the stock";
}

TEST(Steering, ATwoLaneTunnelPushesTheCarOverByOneLaneOnly) {
    OpenRoad game;
    game.Perform(Gesture::SwipeLeft);
    game.Seconds(0.5f);
    game.Put("tunnels/right_lanes_entrance", {0, 0, 0});
    game.Seconds(1);
    EXPECT_EQ(game.Car().x, 0);
    // The left lane stays closed in the tunnel, so this swipe must not undo the push.
    game.Perform(Gesture::SwipeLeft);
    EXPECT_EQ(Player().GetPositionStand(), Lane::Middle);
}

TEST(Steering, ASideHitBouncesBackAndCostsSpeedForFiveUnpausedSeconds) {
    OpenRoad game;
    game.ShakeOffPursuer();
    // Without growth the speed can be compared exactly before and after the hit.
    Race().speedAdd = 0;
    const float speed = Record().speed;
    game.Put("obstacles/parked_bus", {1.8f, 0, -1});
    game.Perform(Gesture::SwipeRight);
    game.Seconds(0.5f);
    EXPECT_EQ(game.Car().x, 0);
    EXPECT_FLOAT_EQ(Record().speed, speed - 2.7f);

    Record().Pause();
    game.Seconds(30);
    Record().Resume();
    // With the half second before the pause this makes 4.8 seconds of play, just short of five;
    // the next wait passes the mark. The 30 paused seconds must not count.
    game.Seconds(4.3f);
    EXPECT_LT(Record().speed, speed - 2);
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Record().speed, speed);
    // The speed is back well before the side hit is forgiven, which takes the longer wait below.
    EXPECT_FALSE(Record().SideHitRestored());
    game.Seconds(18);
    EXPECT_TRUE(Record().SideHitRestored());
}

TEST(Steering, ASideHitInTheOpeningChaseIsFatal) {
    OpenRoad game;
    game.Put("obstacles/parked_bus", {1.8f, 0, -1});
    game.Perform(Gesture::SwipeRight);
    // The same bump as in the test above, but without shaking off the pursuer first, brings up the
    // save-me panel.
    game.Until("SaveMe", 3);
}

}  // namespace
}  // namespace test
