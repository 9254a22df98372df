/*
 * Lays single vehicles or whole crossings on a street of the test's own, lets simulated time run,
 * and then reads positions, sounds and trace lines. Lane vehicles drive along the road by
 * themselves, while cross cars go from side to side and halt where the controller's list of stops
 * tells them. Most tests replace that list, or hold the player's car at speed 0, so that one thing
 * varies at a time.
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "game/track/building.h"
#include "game/track/bus_horn.h"
#include "game/track/cross_moving_obstacle.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;

// The result is signed along the item's own forward axis. The oncoming bus moves against that
// axis, so its pace comes out negative.
float MovedIn(Street& street, const Item& item, float seconds) {
    const Vec3 before = item.Owner().Position();
    street.Seconds(seconds);
    return glm::dot(item.Owner().Position() - before, item.Owner().Forward());
}

TEST(LaneTraffic, DrivesAtADrawnSpeedHoldsInAPauseAndHaltsAtItsLine) {
    Street street;
    street.Record().speed = 0;
    Item& van = street.Lay("obstacles/traffic_van", {-1.8f, 0, 10});
    Item& bus = street.Lay("obstacles/oncoming_bus", {1.8f, 0, 25});
    const Item& line = street.Lay("obstacles/stop_line", {1.8f, 0, 10});
    // The cone stands between the bus at 25 and the line at 10, so the bus has to knock it away
    // before it can halt.
    const Item& cone = street.Lay("obstacles/cone", {1.8f, 0, 15});

    EXPECT_THAT(MovedIn(street, van, 1), testing::AllOf(testing::Ge(1.49f), testing::Le(2.21f)));
    const float pace = MovedIn(street, bus, 1);
    EXPECT_THAT(pace, testing::AllOf(testing::Ge(-4.01f), testing::Le(-1.49f)));
    street.Record().Pause();
    EXPECT_EQ(MovedIn(street, bus, 1), 0);
    street.Record().Resume();
    // Half a second must give half the distance measured before the pause, so the speed is kept
    // and not drawn again.
    EXPECT_NEAR(MovedIn(street, bus, 0.5f), pace / 2, 0.01f);

    // Even at the slowest pace, about 1.5 a second, these ten seconds and the 1.5 already driven
    // cover some 17 units, more than the 15 between bus and line.
    street.Seconds(10);
    EXPECT_NEAR(bus.GetBoxMin().z, line.GetBoxMax().z, 0.15f);
    EXPECT_FALSE(bus.Get<AudioSource>()->IsEnabled());
    EXPECT_TRUE(IsParked(cone));
    EXPECT_EQ(street.Traced("sound HitThrowObj"), 1);

    // The line is nothing to the player.
    street.Record().speed = 5;
    street.Lay("obstacles/stop_line", {0, 0, 3});
    EXPECT_TRUE(street.Drive(6));
    EXPECT_EQ(street.Player().obstacleHit, nullptr);

    // One frame without play stops the van for good. Unlike after Pause and Resume, it does not
    // move again once the flag is back.
    street.Record().isPlaying = false;
    street.Frames(1);
    street.Record().isPlaying = true;
    EXPECT_EQ(MovedIn(street, van, 1), 0);
}

TEST(LaneTraffic, HonksOnceEachTimeItIsLaidAtACarInItsLane) {
    Street street;
    Item& taxi = street.Lay("obstacles/oncoming_taxi", {1.8f, 0, 15});
    street.Lay("obstacles/stop_line", {1.8f, 0, 13});
    street.Record().speed = 0;
    AudioSource& horn = *taxi.Owner().Child("Horn")->Get<AudioSource>();
    // The horn is read at the moment the car reaches the lane. The three seconds in the middle
    // lane let the sound run out, so that an old honk is not taken for a new one.
    const auto honksOnEntering = [&] {
        street.SteerTo(1);
        const bool honks = horn.IsPlaying();
        street.SteerTo(0);
        street.Seconds(3);
        return honks;
    };

    street.Seconds(1);
    EXPECT_FALSE(horn.IsPlaying());
    EXPECT_TRUE(honksOnEntering());
    EXPECT_FALSE(honksOnEntering());
    // Enabling the taxi again gives it a new honk. The move takes it back from the line at which
    // it was held.
    taxi.Disable();
    taxi.Enable();
    taxi.Owner().MoveInWorld({0, 0, 2});
    EXPECT_TRUE(honksOnEntering());
}

Building& PlaceCrossing(const Street& street, float ahead) {
    Building& crossing = *street.Spawn("street/crossing", {3, 0, ahead}).Get<Building>();
    crossing.Enable();
    return crossing;
}

// Whether a car could drive through the crossing in that lane.
bool IsOpen(const Building& crossing, int lane) {
    // Lane centres are 1.8 apart and the player's car is taken as 1.2 wide, so lane 1 reaches from
    // 1.2 to 2.4. A box that only touches that range leaves the lane open.
    const float x = 1.8f * static_cast<float>(lane);
    return std::ranges::none_of(crossing.GetItems(), [&](const Item* car) {
        return car->GetBoxMin().x < x + 0.6f && car->GetBoxMax().x > x - 0.6f;
    });
}

TEST(CrossTraffic, AlwaysLeavesALaneOpenByTheTimeTheCarArrives) {
    Street street;
    // This has to be a copy, because the loop overwrites the list it would otherwise be walking
    // through.
    const std::vector<GameController::CrossStop> shipped = street.Run().crossStops;
    for (const GameController::CrossStop& stop : shipped) {
        street.Run().crossStops = {stop};
        for (const float speed : {5.0f, 20.0f}) {
            street.Record().speed = speed;
            // The count of speed steps is kept in line with the speed set by hand; at speed 5 it
            // is 0.
            street.Run().countAddSpeed = static_cast<int>((speed - 5) / street.Run().speedAdd);
            // Side by side in time, so that each is met at another point of its round.
            std::vector<Building*> crossings;
            for (int i = 0; i < 12; ++i) crossings.push_back(&PlaceCrossing(street, 40 + 6 * static_cast<float>(i)));
            for (Building* crossing : crossings) {
                SCOPED_TRACE(fmt::format("stops {} and {} at speed {}", stop.stop[0], stop.stop[1], speed));
                // One lane must stay open for the last quarter of a second of the approach.
                const auto within = [&](float distance) {
                    return crossing->GetCrossMin().z - street.Car().z < distance;
                };
                // Watching begins 5.25 units before the crossing at speed 5 and 9 units before it
                // at speed 20.
                street.RunUntil([&] { return within(4 + speed / 4); });
                std::vector<int> open{-1, 0, 1};
                street.RunUntil([&] {
                    // A lane once covered is struck out for good, so what is left was open in
                    // every frame looked at. Lanes that open by turns do not count.
                    std::erase_if(open, [&](int lane) { return !IsOpen(*crossing, lane); });
                    return within(2);
                });
                EXPECT_FALSE(open.empty());
                // The crossing goes before the car gets there, since the lane left open need not
                // be the one the car is in.
                crossing->Disable();
            }
        }
    }
}

TEST(CrossTraffic, HaltsOnItsBorderHonksAndStaysOnceThePlayerHasPassed) {
    Street street;
    // Border 1 lies at -0.9 and border 2 at 0.9, the two edges of the middle lane, so the car can
    // drive through between them.
    street.Run().crossStops = {{{1, 2}}};
    Building& crossing = PlaceCrossing(street, 45);
    street.Drive(41);
    auto* rightward = static_cast<CrossMovingObstacle*>(crossing.GetRightItemToStop());
    auto* leftward = static_cast<CrossMovingObstacle*>(crossing.GetLeftItemToStop());
    ASSERT_TRUE(rightward && leftward);
    EXPECT_NEAR(rightward->GetCrossItemFront().x, -0.9f, 1e-4);
    EXPECT_NEAR(leftward->GetCrossItemFront().x, 0.9f, 1e-4);

    const Object& horn = *rightward->Owner().Child("Horn");
    EXPECT_FALSE(horn.Get<AudioSource>()->IsPlaying());
    EXPECT_TRUE(street.RunUntil([&] { return horn.Child("Flash")->IsActive(); }, 1));
    EXPECT_TRUE(horn.Get<AudioSource>()->IsPlaying());
    ASSERT_TRUE(street.Drive(15));
    EXPECT_EQ(MovedIn(street, *rightward, 1), 0);

    // The distance is measured from the car's front. Moved back by 0.4 it has 0.4 to go; moved on
    // by 0.5 it is 0.1 past the border, and 1000 stands for nothing to stop at.
    rightward->Owner().MoveInWorld({-0.4f, 0, 0});
    EXPECT_NEAR(crossing.GetItemToStopDist(*rightward), 0.4f, 1e-4);
    rightward->Owner().MoveInWorld({0.5f, 0, 0});
    EXPECT_EQ(crossing.GetItemToStopDist(*rightward), 1000);
}

TEST(CrossTraffic, ACrashStopsItAndThePoolPutsItBack) {
    Street street;
    // With border 2 at 0.9, the car going right crosses the middle lane before it halts, and the
    // player, who stays in that lane, runs into it.
    street.Run().crossStops = {{{2, 3}}};
    Building& crossing = PlaceCrossing(street, 45);
    const Item& car = *crossing.GetItems()[0];
    const Vec3 start = car.Owner().LocalPosition();
    EXPECT_FALSE(street.Drive(50));
    EXPECT_EQ(street.Traced("analytics Dead_1|FrontHit|P*_Cruce"), 1);
    EXPECT_TRUE(crossing.GetCrashed());

    crossing.Disable();
    EXPECT_TRUE(street.Patterns().GetActiveObstacles().empty());
    crossing.Enable();
    EXPECT_EQ(car.Owner().LocalPosition(), start);
    EXPECT_FALSE(crossing.GetCrashed());
}

TEST(CrossTraffic, GoesRoundAndRoundWhenItNeedNotStop) {
    Street street;
    street.Record().speed = 0;
    street.Run().nearCrossStop = false;
    const Building& crossing = PlaceCrossing(street, 10);
    const Object& car = crossing.GetItems()[0]->Owner();
    int rounds = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        const float before = car.Position().x;
        street.Frames(1);
        // The car drives towards larger x, so an x that falls from one frame to the next is its
        // jump back to the start of a round.
        rounds += car.Position().x < before;
    }
    EXPECT_GE(rounds, 3);
    EXPECT_FALSE(crossing.GetCrashed());
}

TEST(CrossTraffic, NeverDrawsTheSameStopTwiceRunning) {
    Street street;
    // With two stops the draw has to alternate. A draw at even odds would get through twenty
    // rounds about once in a million.
    street.Run().crossStops = {{{1, 2}}, {{0, 2}}};
    Building& crossing = PlaceCrossing(street, 80);
    for (int i = 0; i < 20; ++i) {
        const GameController::CrossStop* before = crossing.GetStop();
        crossing.ChooseStop();
        EXPECT_NE(crossing.GetStop(), before);
    }
}

TEST(CrossTraffic, AStopOutOfRangeMakesFreeCarsAndNoDistanceToBrakeInIsHarmless) {
    Street street;
    street.Record().speed = 0;
    street.Run().crossStops = {{{7, -1}}};
    Building& crossing = PlaceCrossing(street, 10);
    auto& car = static_cast<CrossMovingObstacle&>(*crossing.GetItems()[1]);
    street.Seconds(4);
    ASSERT_EQ(crossing.GetRightItemToStop(), &car);
    EXPECT_EQ(MovedIn(street, car, 1), 0);

    // Held up behind another car, it then finds itself right on its new border with the player near.
    Object& ahead = crossing.GetItems()[0]->Owner();
    car.Owner().MoveInWorld({-0.9f - car.GetCrossItemFront().x, 0, 0});
    street.Run().crossStops = {{{2, 2}}};
    ahead.SetPosition(car.GetCrossItemFront() + Vec3(1.7f, 0, 0));
    street.Frames(1);
    ahead.MoveInWorld({-30, 0, 0});
    // The added stop has its border at -0.9, just where the car's front already is, so the
    // distance left to brake in is 0. A position that is not a number would fail the check below
    // too.
    street.Run().crossStops = {{{2, 2}}, {{1, 2}}};
    street.Seconds(1);
    EXPECT_NEAR(car.GetCrossItemFront().x, -0.9f, 1e-4);
}

}  // namespace
}  // namespace test
