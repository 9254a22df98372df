/*
 * Drives the car, and at times a police car, into obstacles, ramps, tunnel walls and falling
 * things, and checks who survives, what is paid and which death is reported. An item is laid at a
 * distance from the car's present place, and then the street is driven or run until something
 * happens; Drive answers false when the car dies on the way. Lives, side hits, shield and race
 * clock are shared state of the run, so tests set them first and restore them between rounds.
 * Several tests disable an item and enable it again, because items are laid many times over and
 * must not bring anything along from their last use.
 */
#include <array>

#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "game/police/controller_enemy_random.h"
#include "game/track/falling_items.h"
#include "game/track/obstacle.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;

// An obstacle that is knocked away is itself parked, and a copy of it on the Throw layer does the
// flying. Look for the flight here and not on the item.
std::vector<Object*> FlyingCopies() {
    std::vector<Object*> copies;
    std::ranges::copy_if(RootObjects(), std::back_inserter(copies),
                         [](const Object* root) { return root->Layer() == LayerNamed("Throw"); });
    return copies;
}

// Steers into the side of something long that stands in the left lane.
void Scrape(Street& street, const std::string& name) {
    // One unit behind the car's own place, a long obstacle stands beside it, so the swipe meets
    // its flank and not its front. The car must be in the middle lane.
    street.Lay(name, {-1.8f, 0, -1});
    street.Perform(Gesture::SwipeLeft);
    street.Seconds(1);
}

TEST(ObstacleHits, EveryObstacleKillsHeadOnAndSaysWhichItWas) {
    Street street;
    // Late enough for the crate, which is not shown before 60.
    street.Run().raceTime = 200;
    street.Record().speed = 20;
    for (const auto& [name, label] : {std::pair("barrier_low", "P*_LowBarrier"),
                                      {"barrier_tall", "P*_TallBarrier"},
                                      {"barricade", "P*_Barricade"},
                                      {"dumpster", "P*_Dumpster"},
                                      {"parked_taxi", "P*_ParkedCar"},
                                      {"parked_van", "P*_ParkedVan"},
                                      {"parked_bus", "P*_ParkedBus"},
                                      {"container", "P*_Container"},
                                      {"traffic_van", "P*_Traffic"},
                                      {"oncoming_bus", "P*_Oncoming"},
                                      {"crate", "P*_Crate"}}) {
        SCOPED_TRACE(name);
        // Lives are filled up for every round, so that a hit costs one, from 10 to 9, and the car
        // drives on to the next obstacle.
        street.Record().life = 10;
        Item& obstacle = street.Lay(std::string("obstacles/") + name, {0, 0, 46});
        street.RunUntil([&] { return street.Record().life < 10; }, 3);
        EXPECT_EQ(street.Record().life, 9);
        // Exactly one trace for each label also means that no two kinds may share one.
        EXPECT_EQ(street.Traced(std::string("analytics Dead_1|FrontHit|") + label), 1);
        obstacle.Disable();
    }
}

TEST(ObstacleHits, ADeathNamesThePatternAndFallsBackOnTheKindInTheData) {
    Street street;
    Item& obstacle = *street
                          .Make("{tag: Item, layer: Item, BoxCollider: {isTrigger: true}, Obstacle: {decreaseLife: 1}}",
                                {0, 0.5f, 5})
                          .Get<Item>();
    // The index 12 comes back in the report as P12. The template names no kind of obstacle, hence
    // the Null after it.
    obstacle.SetCurrentPatternIndex(12);
    EXPECT_FALSE(street.Drive(10));
    EXPECT_EQ(street.Traced("analytics Dead_1|FrontHit|P12_Null"), 1);
    EXPECT_EQ(street.Traced("sound HitDead"), 1);
}

TEST(ObstacleHits, ASideHitSlowsAndBouncesAndTheSecondKills) {
    Street street;
    street.Seconds(11);
    street.Record().speed = 6;
    Scrape(street, "obstacles/parked_bus");
    EXPECT_TRUE(street.IsAlive());
    // The car is back in the middle lane, and its speed has dropped from 6 to 3.3, which is 55
    // percent.
    EXPECT_EQ(street.Car().x, 0);
    EXPECT_FLOAT_EQ(street.Record().speed, 3.3f);

    street.Drive(6);
    // The first hit was survived; a second one so soon after it ends the run and is reported as a
    // SideHit.
    Scrape(street, "obstacles/ramp_buses");
    EXPECT_FALSE(street.IsAlive());
    EXPECT_EQ(street.Traced("analytics Dead_1|SideHit"), 1);
}

TEST(ObstacleHits, AShieldTakesOneHitAndKnocksTheObstacleAway) {
    Street street;
    street.Run().raceShieldHits = 1;
    street.Player().StartShield();
    // Two vans for a shield with one hit: the first is knocked away, and the second, 20 further
    // on, must kill.
    const Item& first = street.Lay("obstacles/parked_van", {0, 0, 5});
    street.Lay("obstacles/parked_van", {0, 0, 25});

    ASSERT_TRUE(street.Drive(4));
    EXPECT_TRUE(IsParked(first));
    ASSERT_EQ(FlyingCopies().size(), 1u);
    // The copy is already behind the car and so out of its way.
    EXPECT_LT(FlyingCopies()[0]->Position().z, street.Car().z);
    street.Seconds(2);
    EXPECT_TRUE(FlyingCopies().empty());
    EXPECT_FALSE(street.Drive(20));
}

TEST(ObstacleHits, NitroSmashesThroughAndPaysByKind) {
    Street street;
    street.Run().raceTime = 200;
    street.Player().Sprint(7, 60);
    // Name, points and coins. Both taxis are worth 50 points, the barricade 500 and 20 coins, the
    // crate nothing.
    for (const auto& [name, points, coins] :
         {std::tuple("parked_taxi", 50, 0), {"oncoming_taxi", 50, 0}, {"barricade", 500, 20}, {"crate", 0, 0}}) {
        SCOPED_TRACE(name);
        const Item& obstacle = street.Lay(std::string("obstacles/") + name, {0, 0, 46});
        float score = 0;
        const int coinsBefore = street.Record().coin;
        ASSERT_TRUE(street.RunUntil([&] {
            // Points are added to the distance, which also grows by driving. Keeping the value
            // from the last check before the obstacle is parked leaves only a step's travel in the
            // difference, which the tolerance of 1 allows for.
            if (!IsParked(obstacle)) score = street.Record().distance;
            return IsParked(obstacle);
        }));
        EXPECT_NEAR(street.Record().distance - score, points, 1);
        EXPECT_EQ(street.Record().coin - coinsBefore, coins);
    }
    EXPECT_TRUE(street.IsAlive());
}

TEST(ObstacleHits, APoliceCarCrashesOnlyWhereThePlayerCanSeeIt) {
    Street street;
    street.Set("EnemyManager.maxRandomEnemies", "1");
    ASSERT_TRUE(street.RunUntil([&] { return !street.Run().GetActiveEnemies().empty(); }));
    auto& police = static_cast<ControllerEnemyRandom&>(*street.Run().GetActiveEnemies()[0]);
    const auto touch = [&](const std::string& name) {
        // The police car must be settled in its lane when it is touched. A change is therefore
        // waited out before the obstacle is laid and again a frame later, as the new obstacle
        // could set off another.
        street.RunUntil([&] { return !police.IsChangingLane(); });
        // At x 50 the obstacle is far from the lanes; the touch comes from the ItemGet call alone.
        Item& obstacle = street.Lay(name, {50, 0, 0});
        street.Frames(1);
        street.RunUntil([&] { return !police.IsChangingLane(); });
        obstacle.ItemGet(police);
    };

    // So far ahead of the player, even a dumpster does not stop the police car. The same touch at
    // the end of the test, from less than 39 ahead, does.
    touch("obstacles/dumpster");
    EXPECT_TRUE(police.IsRunning());
    street.RunUntil([&] { return police.Owner().Position().z - street.Car().z < 39; });
    // Now it is near enough, but a corridor wall counts as a side hit only, and the car keeps
    // running.
    touch("tunnels/corridor_wall");
    EXPECT_TRUE(police.IsRunning() && police.sideHit);

    // What it kicks up is left to fall where the player will see it.
    touch("obstacles/cone");
    ASSERT_EQ(FlyingCopies().size(), 1u);
    // Not being kinematic, the copy is moved by the physics engine and falls under gravity.
    EXPECT_FALSE(FlyingCopies()[0]->Get<RigidBody>()->IsKinematic());

    touch("obstacles/dumpster");
    EXPECT_FALSE(police.IsRunning());
}

TEST(Obstacle, GrowsInDuringTheTutorialAndKeepsItsSizeWhenInterrupted) {
    Street street;
    street.Run().SetTutorial(true);
    Object& object = street.Spawn("obstacles/dumpster", {1.8f, 0, 60});
    // A size other than 1, and different along each axis, shows whether the obstacle grows to its
    // own size.
    object.SetLocalScale({2, 1, 3});
    Item& obstacle = *object.Get<Item>();

    obstacle.Enable();
    street.Frames(4);
    // Half of the 3 it has to reach.
    EXPECT_NEAR(object.LocalScale().z, 1.5f, 0.01f);
    // Growth is interrupted twice, once by Disable and once by a second Enable with no Disable
    // between. If the size of the moment were taken as the goal, the obstacle would end up smaller
    // than 2, 1, 3.
    obstacle.Disable();
    obstacle.Enable();
    street.Frames(3);
    obstacle.Enable();
    street.Frames(10);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 1, 3));
}

// For each part of an item that has a look for each part of town, the part of town whose look it shows.
std::vector<std::string> LooksShown(const Item& item) {
    constexpr std::array<const char*, 3> kThemes{"Downtown", "Seaside", "OldTown"};
    // Some parts name their looks after the part of town, others are bodies with the part of town
    // as a suffix. Both are reported under the name from kThemes, so callers need not tell them
    // apart.
    constexpr std::array<std::array<const char*, 3>, 2> kNames{kThemes, {"Body", "BodySeaside", "BodyOldTown"}};
    std::vector<std::string> shown;
    for (const Object* part : item.Owner().Subtree()) {
        for (const auto& names : kNames) {
            // The second name marks a part as having looks. The first would not do, since a plain
            // Body says nothing of the others. A part that passes is expected to have all three
            // children, which are then used without a check.
            if (!part->Child(names[1])) continue;
            for (int theme = 0; theme < 3; ++theme) {
                if (part->Child(names[theme])->IsActive()) shown.push_back(kThemes[theme]);
            }
        }
    }
    return shown;
}

// Items with parts that look as the part of town they are laid in, and how many such parts each has.
constexpr std::array<std::pair<const char*, int>, 8> kThemedItems{{{"obstacles/parked_bus", 1},
                                                                   {"obstacles/oncoming_bus", 1},
                                                                   {"obstacles/ramp_buses", 2},
                                                                   {"tunnels/three_lanes_entrance", 2},
                                                                   {"tunnels/left_lanes_corridor", 1},
                                                                   {"tunnels/right_lanes_exit", 1},
                                                                   {"tunnels/entrance_wall", 1},
                                                                   {"tunnels/exit_wall", 1}}};

TEST(Scenery, WearsTheLookOfThePartOfTownItIsLaidIn) {
    Street street;
    for (const auto& [theme, look] : {std::pair{0, "Downtown"}, {1, "Seaside"}, {2, "OldTown"}}) {
        // The theme must be set before the item is laid, as that is when the look is chosen.
        street.Set("PatternSystem.theme", std::to_string(theme));
        for (const auto& [name, parts] : kThemedItems) {
            // The whole list is compared, so a part showing no look or two looks at once fails.
            // For ramp_buses in theme 1 it must be Seaside twice.
            EXPECT_EQ(LooksShown(street.Lay(name, {0, 0, 40})), std::vector<std::string>(parts, look))
                << name << " in theme " << theme;
        }
    }
}

// A part of town added to the patterns must also be given a tunnel lining and a bus body, borrowed or its own:
// without them its tunnels are bare arches and its buses wheels alone.
TEST(Scenery, EveryPartOfTownLinesItsTunnelsAndPaintsItsBuses) {
    // The number of themes is read from the game's own data and not from the test tables. The Game
    // lives only inside this lambda, so it is gone before the Street is built.
    const int themes = [] {
        const Game shipped;
        return PatternSystem::Instance()->GetNumThemes();
    }();
    ASSERT_GE(themes, 3);
    Street street;
    for (int theme = 0; theme < themes; ++theme) {
        street.Set("PatternSystem.theme", std::to_string(theme));
        for (const auto& [name, parts] : kThemedItems) {
            // Only the number is checked, since a theme may borrow a look. LooksShown knows three
            // names, so a look under a new child name counts only after being added there.
            EXPECT_EQ(LooksShown(street.Lay(name, {0, 0, 40})).size(), parts) << name << " in theme " << theme;
        }
    }
}

TEST(Ramps, ThrowTheCarOntoTheRoadOrARoofAndScoreTheLanding) {
    Street street;
    // The flight must fit the ramps at both speeds, so the heights are checked after a distance
    // and not after a time.
    for (const float speed : {5.0f, 12.0f}) {
        SCOPED_TRACE(speed);
        street.Record().speed = speed;
        const auto heightAfter = [&](float distance) {
            EXPECT_TRUE(street.Drive(distance));
            return street.Car().y;
        };

        street.Lay("obstacles/ramp", {0, 0, 5});
        EXPECT_NEAR(heightAfter(8), 1, 0.3f);
        // The score appears on landing, so waiting for it also brings the car down before the next
        // ramp is laid.
        EXPECT_TRUE(street.RunUntil([&] { return street.ShowsText("RAMP\n+50"); }, 2));

        street.Lay("obstacles/ramp_buses", {0, 0, 5});
        EXPECT_NEAR(heightAfter(19), 2, 0.15f);
        EXPECT_TRUE(street.RunUntil([&] { return street.ShowsText("RAMP BUS\n+100"); }, 3));

        street.Lay("obstacles/ramp_tall", {0, 0, 5});
        // Containers 6 apart make a roof behind the ramp. After 25 the car is still up on it at
        // about 1.5, and the fall from its end is scored separately.
        for (const float ahead : {10.0f, 16.0f, 22.0f}) street.Lay("obstacles/container", {0, 0, ahead});
        EXPECT_NEAR(heightAfter(25), 1.5f, 0.1f);
        EXPECT_TRUE(street.RunUntil([&] { return street.ShowsText("FALL\n+100"); }, 3));
        EXPECT_LT(heightAfter(5), 0.2f);
    }
}

TEST(Ramps, HoweverTheCarIsDrivenOverThemItEndsLevelOnTheRoad) {
    Street street;
    // The fixed seed makes the same swipes and speeds come in every run, so a failing attempt can
    // be repeated.
    RandomGenerator hands(7);
    constexpr std::array kSwipes{Gesture::SwipeLeft, Gesture::SwipeRight, Gesture::SwipeUp};
    for (int attempt = 0; attempt < 100; ++attempt) {
        SCOPED_TRACE(attempt);
        // Enough lives and side hits that no crash cuts an attempt short.
        street.Record().life = street.Record().sideHit = 1000;
        street.Record().speed = hands.Float(5, 27);
        std::vector<Item*> laid{
            &street.Lay("obstacles/ramp", {-1.8f, 0, 9}), &street.Lay("obstacles/ramp_buses", {0, 0, 6}),
            &street.Lay("obstacles/ramp_tall", {1.8f, 0, 6}), &street.Lay("obstacles/container", {1.8f, 0, 11}),
            &street.Lay("obstacles/container", {1.8f, 0, 17})};
        const float end = street.Car().z + 25;
        float highest = 0;
        // quietFrames grows by one for each frame the car spends past the end, and by nothing
        // before that. The swipes stop as soon as it leaves 0, so the car has 200 frames to come
        // to rest before it is judged.
        for (int quietFrames = 0; quietFrames<200; quietFrames += street.Car().z> end) {
            if (quietFrames == 0 && hands.Int(0, 25) == 0) street.Perform(kSwipes[hands.Int(0, 3)]);
            street.Frames(1);
            // Side hits slow the car, and without this floor of 5 it might take very long to get
            // past the end.
            street.Record().speed = std::max(street.Record().speed, 5.0f);
            ASSERT_GT(street.Car().y, -0.5f);
            highest = std::max(highest, street.Car().y);
        }
        EXPECT_LT(highest, 8);
        ASSERT_NEAR(street.Car().y, 0, 0.25f);
        ASSERT_FALSE(street.Player().IsRamp() || street.Player().isJump);
        ASSERT_LT(AngleBetween(street.Player().Owner().Rotation(), kNoRotation), 1);
        // Cleared away, so that the next attempt starts with only its own five items on the road.
        for (Item* item : laid) item->Disable();
    }
}

TEST(Ramps, OneThatKilledHasItsGroundAgainWhenItIsNextLaid) {
    Street street;
    auto& ramp = street.Lay<Obstacle>("obstacles/ramp_buses", {-1.8f, 0, -1});
    const Ramp& deck = *ramp.Owner().Child("Deck")->Get<Ramp>();
    EXPECT_FLOAT_EQ(deck.GetPlatformHeight(), 1.9f);
    // One side hit is now enough to kill, and the ramp stands beside the car as in Scrape.
    street.Record().sideHit = 1;
    street.Perform(Gesture::SwipeLeft);
    ASSERT_FALSE(street.Drive(5));
    // The crash switches off the collider of the deck. Laying the ramp again must switch it on, or
    // the next car would have nothing to drive on.
    EXPECT_FALSE(deck.Get<BoxCollider>()->IsEnabled());

    ramp.Disable();
    ramp.Enable();
    EXPECT_TRUE(deck.Get<BoxCollider>()->IsEnabled());
}

TEST(Tunnels, AWallKillsOnlyFromOutsideAndUnprotected) {
    Street street;
    // The tunnel takes in the left lanes only, so the car, steered to the right one, runs into the
    // entrance wall. The pieces follow at 15, 47 and 79, 32 apart.
    const auto layNarrowing = [&] {
        street.SteerTo(1);
        street.Lay("tunnels/left_lanes_entrance", {0, 0, 15});
        street.Lay("tunnels/entrance_wall", {1.8f, 0, 10});
        street.Lay("tunnels/left_lanes_corridor", {0, 0, 47});
        street.Lay("tunnels/corridor_wall", {1.8f, 0, 32});
        street.Lay("tunnels/left_lanes_exit", {0, 0, 79});
        street.Lay("tunnels/exit_wall", {1.8f, 0, 64});
    };
    street.Run().raceShieldHits = 2;
    street.Player().StartShield();
    layNarrowing();
    ASSERT_TRUE(street.Drive(20));
    // The wall has used up one of two hits, and the car has been moved to the middle lane, inside
    // the tunnel.
    EXPECT_EQ(street.Run().raceShieldHits, 1);
    EXPECT_EQ(street.Car().x, 0);
    EXPECT_TRUE(street.Player().IsTunnel());
    // Takes the last shield hit, so that the bumps below are met without protection.
    street.Player().DecreaseShieldHits();

    // Inside, the wall only turns the car away.
    for (const float stretch : {20.0f, 25.0f}) {
        street.Perform(Gesture::SwipeRight);
        ASSERT_TRUE(street.Drive(stretch));
        EXPECT_EQ(street.Car().x, 0);
        // The side hit is made good within each stretch, so the second bump is again a first one
        // and does not kill.
        EXPECT_TRUE(street.Record().SideHitRestored());
    }
    street.Drive(35);
    EXPECT_FALSE(street.Player().IsTunnel());

    // The same approach, now with no shield left: the entrance wall kills, and it is reported as a
    // front hit.
    layNarrowing();
    EXPECT_FALSE(street.Drive(20));
    EXPECT_EQ(street.Traced("analytics Dead_1|FrontHit|P*_TunnelWall"), 1);
    EXPECT_EQ(street.Traced("sound Hit"), 0);
}

TEST(Throwables, FlyOffAndNeverHurt) {
    Street street;
    const Item& cone = street.Lay("obstacles/cone", {0, 0, 4});
    ASSERT_TRUE(street.Drive(4));
    EXPECT_TRUE(IsParked(cone));
    EXPECT_EQ(street.Traced("sound HitThrowObj"), 1);
    ASSERT_EQ(FlyingCopies().size(), 1u);
    EXPECT_GT(FlyingCopies()[0]->Position().y, 0.8f);
    // The cone also goes sideways, out of the lane it stood in.
    EXPECT_NE(FlyingCopies()[0]->Position().x, 0);
    street.Seconds(5);
    EXPECT_TRUE(FlyingCopies().empty());
}

TEST(FallingItems, ShowOnlyWhenTheRaceClockAllows) {
    Street street;
    const auto shows = [&](const std::string& name, float raceTime) {
        street.Run().raceTime = raceTime;
        return street.Lay(name, {0, 0, 80}).IsItemActive();
    };
    // Cases build on each other, since a showing starts a wait. After 60 the crate is refused at
    // 75 and shown at 76. Late in the race the wait is far shorter: after 181 it is refused at the
    // same moment and shown again 0.5 later.
    for (const auto& [raceTime, shown] :
         {std::pair(59.0f, false), {60, true}, {75, false}, {76, true}, {181, true}, {181, false}, {181.5f, true}}) {
        EXPECT_EQ(shows("obstacles/crate", raceTime), shown) << raceTime;
    }
    // The bag has a wait of its own: it shows at 70 although the crate was last shown at 181.5, is
    // refused 60 later and shown 61 later.
    for (const auto& [raceTime, shown] : {std::pair(69.0f, false), {70, true}, {130, false}, {131, true}}) {
        EXPECT_EQ(shows("obstacles/coin_bag", raceTime), shown) << raceTime;
    }
    // These are the four crates that were shown, at 60, 76, 181 and 181.5. Refused items and coin
    // bags are not among them.
    EXPECT_EQ(street.Patterns().GetActiveObstacles().size(), 4u);
}

TEST(FallingItems, ACrateHangsThenLandsInTimeToBeDodgedAtTopSpeed) {
    Street street;
    street.Run().raceTime = 100;
    street.Record().speed = street.Run().speedMax;
    auto& crate = street.Lay<VerticalObstacle>("obstacles/crate", {1.8f, 0, 80});
    street.Drive(34);
    // Though laid at height 0, the crate hangs at 50 while the car is still 46 away.
    EXPECT_EQ(crate.Owner().Position().y, 50);

    const auto* trail = crate.particlesVerticalFalling->Get<ParticleSystem>();
    // The trail is stopped by hand, so that finding it playing after 5 more units shows that the
    // fall has started it.
    crate.PauseFallingParticles();
    EXPECT_TRUE(trail->IsPaused());
    street.Drive(5);
    EXPECT_TRUE(trail->IsPlaying());

    ASSERT_TRUE(street.RunUntil([&] { return crate.textureVerticalCrashing->IsActive(); }, 3));
    EXPECT_EQ(crate.Owner().Position().y, 0);
    // The room left to dodge at top speed, measured as the crate lands.
    EXPECT_GT(crate.Owner().Position().z - street.Car().z, 18);
    EXPECT_TRUE(crate.particlesVerticalCrashing->IsActive());
    EXPECT_FALSE(trail->emission);
    EXPECT_EQ(street.Traced("sound ObstacleFallingCrash"), 1);
}

TEST(FallingItems, ACoinBagLandsAndPaysWithTheMultiplier) {
    Street street;
    street.Run().raceTime = 100;
    street.Record().speed = street.Run().speedMax;
    street.Run().coinMultiplyValue = 10;
    const auto& bag = street.Lay<VerticalCoins>("obstacles/coin_bag", {0, 0, 60});
    ASSERT_TRUE(street.Drive(62));
    // A multiplier of 10 pays 20 times the bag's value, because its coins count double as single
    // ones do. The value is read from the bag, so a change in the data does not break the test.
    EXPECT_EQ(street.Record().coin, 20 * bag.itemValue);
    EXPECT_TRUE(street.ShowsText("COINS\n+" + std::to_string(20 * bag.itemValue)));
    EXPECT_EQ(street.Traced("sound CoinsFallingCrash"), 1);
    EXPECT_TRUE(IsParked(bag));
}

}  // namespace
}  // namespace test
