/*
 * Plays out police encounters in simulated time and checks how a car appears, picks a lane, warns,
 * crashes and pays coins. A test builds a Chase or Game first, because the static Chase helpers
 * and the EnemyManager work on the game that is then alive. Chase::Send puts a car in a chosen
 * lane at a chosen distance, and RunUntil steps the game until a condition holds or its time is
 * up. Cars are reused, so tests with several cases reset the road, the coins or the trace between
 * them.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/lens_flare.h"
#include "engine/scene/template.h"
#include "game/police/chase.h"
#include "game/police/enemy_manager.h"
#include "game/police/police_props.h"
#include "game/run/pickups.h"

namespace test {
namespace {

using namespace game;
using enum Controller::Position;

constexpr const char* kBarrier = "obstacles/barrier_tall";

// True if the car ceased to run within the time limit. It does not tell why, so callers go on to
// check PhysicsEnabled(), StopByPlayer() or isAvailable() to tell a wreck, a ram and a car already
// put back apart.
bool Stops(Chase& chase, const ControllerEnemyRandom& car, float seconds = 10) {
    return chase.RunUntil([&] { return !car.IsRunning(); }, seconds);
}

void BlockEveryLane(float z) {
    for (const auto lane : {Left, Middle, Right}) Chase::Lay(kBarrier, lane, z);
}

TEST(PoliceRoster, ParksItsCarsAndUsesTheTemplatesInTurn) {
    // Five cars from a list of two templates make the list wrap round: cars 0, 2 and 4 come from
    // the first and have no randomMoves, cars 1 and 3 come from the second and have it.
    Game game(Veteran().WithDataEdit("scenes/gameplay/police.yaml", "maxRandomEnemies: 3", "maxRandomEnemies: 5"));
    const EnemyManager& roster = *EnemyManager::Instance();
    const std::vector<Object*> cars = roster.GetAllRandomEnemies();
    ASSERT_EQ(cars.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cars[i]->Name(), "EnemyRandom[" + std::to_string(i) + "]");
        EXPECT_EQ(cars[i]->Get<ControllerEnemyRandom>()->randomMoves, i % 2 == 1);
        EXPECT_FALSE(cars[i]->IsActive());
    }
    EXPECT_TRUE(roster.SpecialEnemy()->isEnemyRandomXL);
    EXPECT_FALSE(roster.SpecialEnemyObject()->IsActive());
    EXPECT_FALSE(roster.FollowerEnemy()->IsEnabled());
}

TEST(PoliceRoster, IsRefusedWithoutARandomCar) {
    const Profile empty =
        Veteran().WithDataEdit("scenes/gameplay/police.yaml", "police/cruiser, police/interceptor", "");
    // An empty template list has to fail while the game is built, not later when a car is due.
    EXPECT_THROW(Game game(empty), DataError);
}

TEST(RandomPolice, AppearsFarAheadWaitsAndGivesUpEarlyInTheRace) {
    Chase chase;
    Chase::SetPace(10);
    ControllerEnemyRandom& car = Chase::Cruiser();
    ASSERT_TRUE(car.Run());
    EXPECT_FLOAT_EQ(Chase::Ahead(car), 55);
    EXPECT_NEAR(car.GetBoxMin().y, 0, 1e-4);
    // A car that is already on the road refuses a second start.
    EXPECT_FALSE(car.Run());

    // Pins the car to the left lane, beside the player's. The lane field and the x position are
    // set together so that they agree; -1.8 is the x of that lane.
    car.positionStand = Left;
    car.Owner().SetPosition({-1.8f, 0, car.Owner().Position().z});
    chase.Seconds(1);
    EXPECT_FLOAT_EQ(car.speedMove, 5);
    // At 5 against the player's 10 the gap of 55 shrinks by about 5 a second, so it closes in some
    // 11 s, within the 15 allowed. Once level, the car takes on the player's speed.
    ASSERT_TRUE(chase.RunUntil([&] { return !car.IsReachingPlayer(); }, 15));
    chase.Seconds(0.8f);
    EXPECT_FLOAT_EQ(car.speedMove, 10);
    EXPECT_NEAR(Chase::Ahead(car), 0, 1.5);
    EXPECT_EQ(chase.Traced("sound PoliceStopAdvice"), 0) << "too soon after the start";

    // This early in the race the car drops back by itself and becomes available again, with no ram
    // or crash.
    EXPECT_TRUE(chase.RunUntil([&] { return car.isAvailable(); }, 6));
    EXPECT_LT(Chase::Ahead(car), -10);
}

TEST(RandomPolice, StaysAlongsideLaterAndRepeatsItsWarning) {
    Chase chase;
    // Moves the race on to the time from which a car stays alongside instead of giving up as in
    // the test above.
    Chase::Run().raceTime = Chase::Run().enemyStayTime;
    chase.Set("PoliceStopSoundController.minimunTimeBetweenStopSounds", "4");
    // Five seconds are longer than the 4 s spacing just set, so the silence can only come from
    // there being no car near.
    chase.Seconds(5);
    EXPECT_EQ(chase.Traced("sound PoliceStopAdvice"), 0) << "nobody is near";

    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Left, 3);
    chase.Seconds(10);
    EXPECT_TRUE(car.IsRunning());
    EXPECT_NEAR(Chase::Ahead(car), 0, 1.5);
    // Three warnings 4 s apart span 8 s, so the first has to come within about 2 s of the car's
    // arrival for the third to fit into the 10.
    EXPECT_EQ(chase.Traced("sound PoliceStopAdvice"), 3);
}

TEST(RandomPolice, KeepsClearOfObstaclesAndOtherCarsWhenItAppears) {
    Chase chase;
    const ControllerEnemyRandom& car = Chase::Cruiser();
    const float length = car.GetBoxSize().z;
    const Item& barrier = *Chase::Lay(kBarrier, Left, 300).Get<Item>();
    const Item& container = *Chase::Lay("obstacles/container", Right, 300).Get<Item>();
    // The second car is 40 ahead and the obstacles are at 300, so the checks on one do not disturb
    // those on the other.
    const Controller& other = Chase::Send(Chase::SecondCruiser(), Middle, 40);
    chase.Frames(2);

    // Asks whether the car could appear the given number of its own lengths from z, negative
    // meaning before it. The margins are thus tested whatever the size of the model.
    const auto isFree = [&](Controller::Position lane, float z, float lengths) {
        return car.ValidatePos({Controller::LaneX(lane), 0, z + lengths * length});
    };
    // Pairs of checks close in on each margin from both sides: the barrier needs between 9 and 11
    // lengths free before it and between 4 and 6 behind it, the container between 19 and 21 behind
    // it.
    EXPECT_TRUE(isFree(Left, barrier.GetBoxMin().z, -11));
    EXPECT_FALSE(isFree(Left, barrier.GetBoxMin().z, -9));
    EXPECT_FALSE(isFree(Left, barrier.GetBoxMax().z, 4));
    EXPECT_TRUE(isFree(Left, barrier.GetBoxMax().z, 6));
    EXPECT_FALSE(isFree(Right, container.GetBoxMax().z, 19));
    EXPECT_TRUE(isFree(Right, container.GetBoxMax().z, 21));
    // Level with both obstacles but in the lane between them, so lanes are judged one by one.
    EXPECT_TRUE(isFree(Middle, 300, 0));
    // Another police car needs much less room than an obstacle: about one length.
    EXPECT_FALSE(isFree(Middle, other.GetBoxMax().z, 0.9f));
    EXPECT_TRUE(isFree(Middle, other.GetBoxMax().z, 1.1f));
}

TEST(RandomPolice, SteersForAnOpenLane) {
    struct Block {
        Controller::Position lane;
        float gap;  // from the car's front
        const char* what = kBarrier;
    };
    // The cases share one car and run in this order. "left first" and "right the next time" have
    // the same layout and differ only because the car alternates, so no other case with an open
    // choice from the middle may come before or between them. A block 4.5 ahead makes the car act
    // while one 8 ahead does not, and a neighbouring lane blocked at 6.5 still leaves room to pass
    // through it.
    const struct {
        const char* name;
        Controller::Position from;
        std::vector<Block> blocks;
        Controller::Position to;
    } cases[] = {
        {"inward", Right, {{Right, 4.5f}}, Middle},
        {"across two lanes", Right, {{Right, 4.5f}, {Middle, 6.5f}}, Left},
        {"the middle is blocked too near", Right, {{Right, 4.5f}, {Middle, 3}}, Right},
        {"the far lane is blocked too", Left, {{Left, 4.5f}, {Middle, 6.5f}, {Right, 6.5f}}, Left},
        {"something alongside", Left, {{Left, 4.5f}, {Middle, -2, "obstacles/parked_bus"}}, Left},
        {"not yet in sight", Left, {{Left, 8}}, Left},
        {"left first", Middle, {{Middle, 4.5f}}, Left},
        {"right the next time", Middle, {{Middle, 4.5f}}, Right},
        {"the only open side", Middle, {{Middle, 4.5f}, {Left, 5}}, Right},
        {"its own ramp", Left, {{Left, 4.5f, "obstacles/ramp"}}, Left},
        {"a ramp near in the next lane", Left, {{Left, 4.5f}, {Middle, 3, "obstacles/ramp"}}, Left},
        {"a ramp further on in the next lane", Left, {{Left, 4.5f}, {Middle, 6.5f, "obstacles/ramp"}}, Middle},
    };

    Chase chase;
    ControllerEnemyRandom& car = Chase::Cruiser();
    for (const auto& each : cases) {
        Chase::Send(car, each.from, 25);
        std::vector<Object*> laid;
        for (const Block& block : each.blocks) {
            // The gap is taken from the car's front after Send has placed it, so it holds for this
            // case's position.
            laid.push_back(&Chase::Lay(block.what, block.lane, car.GetBoxMax().z + block.gap));
        }
        chase.Frames(30);
        EXPECT_EQ(car.GetPositionStand(), each.to) << each.name;

        // Clears the road and sends the car back to its starting place, keeping the same object
        // and with it the memory of the side it took last.
        for (Object* object : laid) object->Get<Item>()->Disable();
        car.Disable();
        car.EnableAt(GameController::posStartEnemies);
    }
}

TEST(RandomPolice, SpeedsUpAndGivesWayWhenPressedFromBehind) {
    Chase chase;
    // Sent into the player's own lane, 9 ahead, so it has to move aside before the player reaches
    // it.
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Middle, 9);
    ASSERT_TRUE(chase.RunUntil([&] { return !car.IsReachingPlayer(); }, 10));
    EXPECT_TRUE(car.IsRunning());
    EXPECT_EQ(car.GetPositionStand(), Left);
}

TEST(RandomPolice, TakesARampAtFullSpeedAndLands) {
    Chase chase;
    Chase::SetPace(10);
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Left, 25);
    Chase::Lay("obstacles/ramp", Left, car.Owner().Position().z + 14);
    ASSERT_TRUE(chase.RunUntil([&] { return car.Owner().Position().y > 1; }, 4));
    // On the flat a car ahead of the player goes at 5 at this pace, as the first test shows; the
    // ramp is taken at the full 10.
    EXPECT_FLOAT_EQ(car.speedMove, 10);
    ASSERT_TRUE(chase.RunUntil([&] { return car.Owner().Child("Landing")->IsActive(); }, 3));
    chase.Seconds(1);
    EXPECT_TRUE(car.IsRunning());
    EXPECT_NEAR(car.Owner().Position().y, 0, 0.15);
    EXPECT_FALSE(car.Owner().Child("Landing")->IsActive());
}

TEST(RandomPolice, OnContainersMovesOverToTheRowThatGoesOn) {
    Chase chase;
    ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Middle, 25);
    const float z = car.Owner().Position().z - 1;
    const Item& roof = *Chase::Lay("obstacles/container", Middle, z).Get<Item>();
    // Two containers end to end on the right continue beyond the single one in the middle, which
    // makes that row the only way on at roof height.
    for (const float along : {0.0f, 5.0f}) Chase::Lay("obstacles/container", Right, z + along);
    // Lifted 0.3 above the roof so that the car starts clear of the collider and settles onto it.
    car.Owner().MoveInWorld(kUp * (roof.Get<BoxCollider>()->WorldBounds().max.y + 0.3f));
    chase.Seconds(0.5f);
    EXPECT_TRUE(car.IsRunning());
    EXPECT_EQ(car.GetPositionStand(), Right);
}

TEST(RandomPolice, CrashesWhenBoxedInAndItsWreckIsDeadly) {
    Chase chase;
    ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Middle, 14);
    BlockEveryLane(car.Owner().Position().z + 3);
    ASSERT_TRUE(Stops(chase, car));
    EXPECT_TRUE(car.PhysicsEnabled());
    // Tells this wreck from a ram: the player had no part in it, so no coins are due.
    EXPECT_FALSE(car.StopByPlayer());
    EXPECT_TRUE(car.Owner().Child("Crash")->IsActive());
    EXPECT_FALSE(car.policeLights->Owner().IsActive());
    EXPECT_FALSE(car.Get<AudioSource>()->IsPlaying());

    chase.Seconds(1.5f);
    EXPECT_FALSE(car.Owner().Child("Crash")->IsActive());
    // The tumble may leave the wreck anywhere, so it is set upright in the player's lane, 3 ahead,
    // to be run into.
    car.Owner().SetPosition({0, 0, chase.Car().z + 3});
    car.Owner().SetRotation(kNoRotation);
    chase.Seconds(0.5f);
    EXPECT_EQ(chase.Traced("analytics Dead_1|FrontHit|P"), 1);
    EXPECT_EQ(Chase::Record().coin, 0);
}

TEST(RandomPolice, PaysForARamAndHandsOverItsCoins) {
    Chase chase;
    chase.EndOpeningChase();
    const struct {
        ControllerEnemyRandom& car;
        int coins;
        const char* sound;
    } cases[] = {{Chase::Cruiser(), 20, "sound EnemyHit"}, {Chase::Truck(), 200, "sound Hit"}};

    for (const auto& [car, coins, sound] : cases) {
        // Coins and trace start from nothing for each car, so the sums of 20 and 200 and the
        // single hit sound belong to that ram alone.
        Chase::Record().coin = 0;
        chase.ForgetTrace();
        Chase::Send(car, Left, 0.5f);
        // The car is almost level in the left lane, so the swipe from the middle strikes its side.
        chase.Perform(Gesture::SwipeLeft);
        ASSERT_TRUE(Stops(chase, car, 1));
        EXPECT_TRUE(car.StopByPlayer());
        EXPECT_TRUE(car.PhysicsEnabled());

        chase.Seconds(2.5f);
        EXPECT_EQ(Chase::Record().coin, coins);
        EXPECT_EQ(chase.Traced(sound), 1);
        EXPECT_EQ(chase.Traced("sound GetCoin"), std::ssize(car.giveCoin));
        for (const Object* coin : car.giveCoin) EXPECT_FALSE(coin->IsActive());
        EXPECT_EQ(chase.Car().x, 0) << "the player bounces back";
        EXPECT_TRUE(Chase::Record().SideHitRestored());

        ASSERT_TRUE(chase.RunUntil([&] { return car.isAvailable(); }, 5));
        // The coins were spent by the ram; sending the same car out again has to bring them back,
        // visible and at more than half size. At 200 ahead it is out of the player's reach.
        Chase::Send(car, Right, 200);
        for (const Object* coin : car.giveCoin) EXPECT_TRUE(coin->IsActive() && coin->LocalScale().x > 0.5f);
    }
}

TEST(RandomPolice, ARamUnderNitroPaysTwiceAndThrowsOnlyTheModel) {
    Chase chase;
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Middle, 2.2f);
    const std::size_t cars = FindAll<Controller>().size();
    Chase::Player().Sprint(7, 5);
    ASSERT_TRUE(Stops(chase, car, 1));
    // Twice the 20 that the same car pays for an ordinary ram.
    EXPECT_EQ(Chase::Record().coin, 40);
    // What flies off carries no Controller, so the count stays as it was, while the car itself is
    // at once free for another use.
    EXPECT_EQ(FindAll<Controller>().size(), cars);
    EXPECT_TRUE(car.isAvailable());
}

TEST(RandomPolice, SkidsAndTumblesWhenThePlayerCrashes) {
    Chase chase;
    Chase::SetPace(14);
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Left, 0);
    chase.Seconds(0.5f);
    Chase::Record().life = 0;
    ASSERT_TRUE(Stops(chase, car, 2));
    EXPECT_TRUE(car.PhysicsEnabled());
    EXPECT_LE(car.speedMove, 5);
    // Accepts a turn of 10 to 60 degrees. The positive sign matters: from the left lane it points
    // the nose to the right.
    EXPECT_NEAR(car.Owner().EulerAngles().y, 35, 25) << "toward the middle of the road";

    chase.Until("SaveMe", 3);
    chase.Click("OnClickGPSaveMe");
    chase.Frames(2);
    EXPECT_TRUE(car.isAvailable());
}

TEST(PoliceProps, LightsFlashInTurnAndTheSirenIsSilentInAPause) {
    Chase chase;
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Left, 30);
    const LensFlare& red = *car.Owner().Child("LightBar/RedFlare")->Get<LensFlare>();
    const LensFlare& blue = *car.Owner().Child("LightBar/BlueFlare")->Get<LensFlare>();
    // One lamp must be nearly full while the other is dark, first blue and then, within half a
    // second, red. Lamps flashing together would fail both waits.
    EXPECT_TRUE(chase.RunUntil([&] { return blue.brightness > 0.9f && red.brightness <= 0; }, 1));
    EXPECT_TRUE(chase.RunUntil([&] { return red.brightness > 0.9f && blue.brightness <= 0; }, 0.5f));

    const AudioSource& siren = *car.Get<AudioSource>();
    EXPECT_TRUE(siren.IsPlaying() && siren.volume > 0);
    chase.Click("OnClickGPPause");
    chase.Seconds(1);
    EXPECT_EQ(siren.volume, 0);
}

TEST(PoliceProps, CoinsFollowTheCoinMultiplier) {
    Chase chase;
    const Object& coin = *Chase::Cruiser().giveCoin.front();
    // Checks on each call that exactly one of the two models is shown, then reports which. Used as
    // a RunUntil condition, it holds the coin to that rule throughout the change and not just at
    // its end.
    const auto showsMultiplier = [&] {
        EXPECT_NE(coin.Child("Spin/Standard")->IsActive(), coin.Child("Spin/Multiplied")->IsActive());
        return coin.Child("Spin/Multiplied")->IsActive();
    };
    EXPECT_FALSE(showsMultiplier());
    Chase::Lay("pickups/coin_x2", Middle, chase.Car().z + 3).MoveInWorld(0.6f * kUp);
    EXPECT_TRUE(chase.RunUntil(showsMultiplier, 2));
    EXPECT_TRUE(chase.RunUntil([&] { return !showsMultiplier(); }, 40));
}

}  // namespace
}  // namespace test
