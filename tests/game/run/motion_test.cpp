/*
 * Drives the car over barriers, ramps and containers and checks its height, its landing and the
 * points earned, and at the end how the camera follows. Tests place obstacles relative to the car
 * with Put and then let the game run to a position or condition. Bonus separates the points for an
 * action from those for driving, so it has to be created before the action begins.
 */
#include <gtest/gtest.h>

#include "game/run/camera_follow.h"
#include "game/run/open_road.h"

namespace test {
namespace {

using engine::Gesture;

// The points that an action earns beyond those for the distance driven.
class Bonus {
public:
    explicit Bonus(OpenRoad& game) : game(game), before(Surplus()) {}
    float Earned() const { return Surplus() - before; }

private:
    // Without multipliers a unit driven is worth one point, so score minus z stays the same while
    // the car merely drives. If it goes from 10 to 40 while the score rises by 80, the surplus
    // grows by 50.
    float Surplus() const { return Record().distance - game.Car().z; }

    // Must stay declared before the member below, whose initial value is computed through this
    // reference.
    OpenRoad& game;
    float before;
};

TEST(Jump, ClearsALowBarrierFromFiveAwayAtTheStartingSpeed) {
    OpenRoad game;
    const float barrier = game.Put("obstacles/barrier_low", {0, 0, 7}).Position().z;
    // Starts the jump when the front of the car is 5.3 short of the barrier's position.
    game.RunUntil([&] { return Player().GetBoxMax().z + 5.3f > barrier; });
    game.Perform(Gesture::SwipeUp);
    game.Seconds(0.5f);
    game.Perform(Gesture::SwipeUp);
    EXPECT_TRUE(game.DriveTo(barrier + 2.5f));
    EXPECT_FALSE(Player().isJump) << "a swipe in the air adds nothing";
    EXPECT_EQ(game.Traced("sound Jump"), 2) << "the pursuer follows it over";
    EXPECT_NEAR(game.Car().y, 0.1f, 1e-4);
}

TEST(Jump, IsRefusedUnderNitro) {
    OpenRoad game;
    game.Collect("nitro");
    game.Perform(Gesture::SwipeUp);
    EXPECT_FALSE(Player().isJump);
}

TEST(Ramps, ThrowTheCarAndPayForTheLandingAtAnySpeed) {
    const struct {
        const char* ramp;
        float height;
        float points;
    } cases[]{{"obstacles/ramp", 1.1f, 50}, {"obstacles/ramp_buses", 1.9f, 100}};

    OpenRoad game;
    // Keeps the speed at the value set for each case, instead of growing on the way.
    Race().speedAdd = 0;
    for (const auto& each : cases) {
        for (float speed : {5.0f, 12.0f, 20.0f}) {
            SCOPED_TRACE(testing::Message() << each.ramp << " at " << speed);
            Record().speed = speed;
            const Bonus bonus(game);
            const float foot = game.Put(each.ramp, {0, 0, 5}).Position().z;
            float highest = 0;
            // The condition also records the height, as it is evaluated while the game advances.
            // It stops on a crash too, so that a failed jump does not go on to the 40 units.
            game.RunUntil([&] {
                highest = std::max(highest, game.Car().y);
                return game.Car().z > foot + 40 || Record().life <= 0;
            });
            ASSERT_GT(Record().life, 0);
            EXPECT_GT(highest, each.height);
            EXPECT_NEAR(bonus.Earned(), each.points, 3);
            EXPECT_FALSE(Player().IsRamp());
            EXPECT_NEAR(game.Car().y, 0, 1e-3);
            // The car must have levelled out, since the next case starts from where this one ends.
            EXPECT_GT(Player().Owner().Forward().z, 0.9999f);
        }
    }
}

TEST(Ramps, ALaneChangeOnTheClimbMissesThePlatform) {
    OpenRoad game;
    const Bonus bonus(game);
    const float foot = game.Put("obstacles/ramp_buses", {0, 0, 3}).Position().z;
    game.DriveTo(foot + 3);
    // Leaving the lane 3 units up the climb means missing the second half of the reward: 50
    // instead of the 100 for this ramp.
    game.Perform(Gesture::SwipeLeft);
    EXPECT_TRUE(game.DriveTo(foot + 25));
    EXPECT_NEAR(bonus.Earned(), 50, 3);
    EXPECT_EQ(game.Car().x, -1.8f);
}

TEST(Falls, DroppingOffAContainerPays) {
    OpenRoad game;
    game.Put("obstacles/container", {0, 0, -1});
    Player().Owner().MoveInWorld({0, 1.5f, 0});
    // Created after the car has been lifted onto the container, so that only the drop is measured.
    const Bonus bonus(game);
    EXPECT_TRUE(game.DriveTo(game.Car().z + 15));
    EXPECT_NEAR(bonus.Earned(), 100, 3);
    EXPECT_EQ(game.Traced("sound FallRamp"), 1);
    EXPECT_NEAR(game.Car().y, 0, 1e-3);
}

TEST(Falls, FallingOutOfTheWorldStopsTheScore) {
    OpenRoad game;
    // Puts the car under the road, where nothing holds it. The score must stand still from then
    // on, though the offer to continue comes later.
    Player().Owner().MoveInWorld({0, -6, 0});
    game.Frames(2);
    const float score = Record().distance;
    game.Until("SaveMe", 3);
    EXPECT_EQ(Record().distance, score);
    game.Click("OnClickGPSaveMe");
    game.Seconds(1);
    EXPECT_NEAR(game.Car().y, 0.1f, 1e-3);
}

TEST(FollowCamera, SettlesBehindTheCarAndShakesBriefly) {
    OpenRoad game;
    game::CameraFollow& camera = *game::CameraFollow::Instance();
    game.Perform(Gesture::SwipeRight);
    game.Seconds(3);
    const engine::Vec3 offset = camera.Owner().Position() - game.Car();
    // An x offset of 0 means that the camera has followed the car fully into the right lane.
    EXPECT_LT(glm::distance(offset, engine::Vec3(0, camera.height, camera.distanceDefault)), 0.01f);
    EXPECT_NEAR(camera.Owner().EulerAngles().x, camera.angle, 0.1f);

    camera.ActiveShake();
    game.Frames(10);
    EXPECT_GT(std::abs(camera.Owner().Position().x - 1.8f), 0.001f);
    camera.ActiveShake();
    game.Frames(5);
    // 15 frames after the first call the shake is over. Had the second call at frame 10 restarted
    // it, it would be only 5 frames old.
    EXPECT_FALSE(game.Get("CameraFollow.shake").Bool()) << "a shake is not prolonged";
}

}  // namespace
}  // namespace test
