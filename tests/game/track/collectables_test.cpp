/*
 * Lays pickups on a test street, drives the car into them and reads the outcome from the run's
 * record, the traced sounds and analytics, and whether an item was parked. Distances ahead are
 * counted from where the car is when an item is laid, so a test can lay, drive and lay again.
 * Odds, race clock and tutorial flag are set by hand on the run before laying, because they decide
 * whether a rare pickup shows at all. Some tests skip the driving and call the item's own methods,
 * to catch a moment that a drive would rarely hit.
 */
#include "game/track/collectables.h"

#include "engine/render/particle_system.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/booster.h"
#include "game/shop/collect_mission.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;

TEST(Coins, PayDoubleAndClimbInPitchOffARamp) {
    Street street;
    const Item& low = street.Lay("pickups/coin", {0, 0.6f, 3});
    const Item& beside = street.Lay("pickups/coin", {1.8f, 0.6f, 3});
    street.Lay("obstacles/ramp", {0, 0, 6});
    street.Lay("pickups/coin", {0, 1.8f, 10});
    street.Drive(5);
    // Only the coin in the car's lane is taken, and it adds 2; the other lies a lane away.
    EXPECT_EQ(street.Record().coin, 2);
    EXPECT_TRUE(IsParked(low));
    EXPECT_FALSE(IsParked(beside));
    EXPECT_EQ(street.Traced("sound GetCoinPitch"), 0);
    // The ramp lifts the car to the coin at height 1.8. That makes 4 in all, and this is the only
    // coin for which the pitch is asked.
    street.Drive(6);
    EXPECT_EQ(street.Record().coin, 4);
    EXPECT_EQ(street.Traced("sound GetCoinPitch"), 1);
}

TEST(Coins, EachPaysOnceUnderAMagnet) {
    Street street;
    street.Player().Magnet(100);
    int laid = 0;
    // The total runs on over the three speeds: 15 coins each time make 30, 60 and 90. A coin paid
    // twice or missed would upset the later sums too.
    for (const float speed : {5.0f, 11.0f, 20.0f}) {
        street.Record().speed = speed;
        for (int i = 0; i < 15; ++i, ++laid) {
            street.Lay("pickups/coin", {1.8f * static_cast<float>(i % 3 - 1), 0.6f, 20 + 1.3f * static_cast<float>(i)});
        }
        street.Drive(70);
        EXPECT_EQ(street.Record().coin, 2 * laid) << "at speed " << speed;
    }

    // It arrives, and is touched before it has been put away.
    auto& coin = street.Lay<Coin>("pickups/coin", {0, 0.6f, 0});
    // The flight is started by hand and the touch follows before any frame has run, so both ways
    // of paying meet on one coin. It must add 2, not 4.
    coin.StartRoutine(coin.UseAbsorb(&street.Player()));
    street.Player().GetItem(coin);
    EXPECT_EQ(street.Record().coin, 2 * (laid + 1));
    EXPECT_TRUE(IsParked(coin));
}

TEST(Coins, OneClearedInFlightIsAnOrdinaryCoinWhenNextLaid) {
    Street street;
    auto& coin = street.Lay<Coin>("pickups/coin", {1.8f, 0.6f, 30});
    coin.StartRoutine(coin.UseAbsorb(&street.Player()));
    // HideObj does not park a coin that is in flight. Disable and Enable, as when an item is laid
    // anew, must end that state, or the next HideObj would leave the coin lying too.
    coin.HideObj();
    EXPECT_FALSE(IsParked(coin));

    coin.Disable();
    coin.Enable();
    coin.HideObj();
    EXPECT_TRUE(IsParked(coin));
}

TEST(Coins, PoliceCarsTakeThoseInSightAndNothingElse) {
    Street street;
    street.Set("EnemyManager.maxRandomEnemies", "1");
    ASSERT_TRUE(street.RunUntil([&] { return !street.Run().GetActiveEnemies().empty(); }));
    Controller& police = *street.Run().GetActiveEnemies()[0];
    // Both lie at x 30, away from the lanes, so that only the direct ItemGet calls below can bring
    // them and the police car together.
    Item& coin = street.Lay("pickups/coin", {30, 0, 0});
    Item& nitro = street.Lay("pickups/nitro", {30, 0, 0});

    coin.ItemGet(police);
    EXPECT_FALSE(IsParked(coin));
    // The same call that did nothing before takes the coin once the police car is less than 49
    // ahead of the player. The nitro stays even then.
    street.RunUntil([&] { return police.Owner().Position().z - street.Car().z < 49; });
    coin.ItemGet(police);
    nitro.ItemGet(police);
    EXPECT_TRUE(IsParked(coin));
    EXPECT_FALSE(IsParked(nitro));

    auto& pulled = street.Lay<Coin>("pickups/coin", {0, 0.6f, 45});
    pulled.StartRoutine(pulled.UseAbsorb(&police));
    EXPECT_TRUE(street.RunUntil([&] { return IsParked(pulled); }, 3));
    EXPECT_EQ(street.Record().coin, 0);
}

TEST(Coins, ShowTheirOtherModelWhileAMultiplierRuns) {
    Street street;
    const auto& early = street.Lay<Coin>("pickups/coin", {1.8f, 0.6f, 20});
    street.Lay("pickups/coin_x2", {0, 0.6f, 2});
    street.Drive(3);
    // One coin was laid before the multiplier was picked up and one after; both must show the
    // other model.
    const auto& late = street.Lay<Coin>("pickups/coin", {1.8f, 0.6f, 20});
    street.Frames(1);
    for (const Coin* coin : {&early, &late})
        EXPECT_TRUE(coin->multiplierCoin->IsActive() && !coin->standardCoin->IsActive());

    street.RunUntil([&] { return !street.Player().IsCoinMultiplyActive(); });
    EXPECT_TRUE(early.standardCoin->IsActive() && !early.multiplierCoin->IsActive());
}

TEST(RarePickups, ShowByTheirOddsAndTheRaceClock) {
    Street street;
    GameController& run = street.Run();
    for (const auto& [name, odds] : {std::pair("pickups/bill", &run.billOdds),
                                     {"pickups/magic_box", &run.magicBoxOdds},
                                     {"pickups/collectable", &run.collectOdds}}) {
        // The order matters, as a showing starts a wait: after 21 the item is refused at 81, 60
        // later, and shown at 82, 61 later. The next kind starts again at 20 and still shows at
        // 21, so one kind does not hold back another.
        for (const auto& [percent, raceTime, shown] :
             {std::tuple(100.0f, 20.0f, false), {0, 21, false}, {100, 21, true}, {100, 81, false}, {100, 82, true}}) {
            *odds = percent;
            run.raceTime = raceTime;
            EXPECT_EQ(street.Lay(name, {0, 0, 80}).IsItemActive(), shown) << name << " at " << raceTime;
        }
    }

    // At 500 the wait is long over and the odds are still 100, so the refusals come from the
    // finished mission and the magic box already counted. The tutorial overrides that count.
    run.raceTime = 500;
    run.magicBoxCount = 1;
    CollectMission::Instance()->currentAmount = CollectMission::Instance()->GetMissionAmount();
    EXPECT_FALSE(street.Lay("pickups/collectable", {0, 0, 80}).IsItemActive());
    EXPECT_FALSE(street.Lay("pickups/magic_box", {0, 0, 80}).IsItemActive());
    run.SetTutorial(true);
    EXPECT_TRUE(street.Lay("pickups/magic_box", {0, 0, 80}).IsItemActive());
}

TEST(RarePickups, PayTheirOwnWay) {
    Street street(StreetTables().Over(Veteran().With("Bill", 10)));
    GameController& run = street.Run();
    run.raceTime = 100;
    run.billOdds = run.magicBoxOdds = run.collectOdds = 100;
    run.billMultiplyValue = 3;
    street.Lay<Bill>("pickups/bill", {0, 0.8f, 2}).value = 2;
    street.Lay("pickups/collectable", {0, 0.8f, 4});
    street.Lay("pickups/magic_box", {0, 0.8f, 6});
    street.Drive(7);

    // A value of 2 times the multiplier 3 gives 6; with the 10 bills in the save the balance
    // reported is 16.
    EXPECT_EQ(street.Record().bill, 6);
    EXPECT_EQ(street.Traced("analytics BucksBalanceChange|Gameplay+6|16"), 1);
    EXPECT_EQ(street.Saved("CollectAmount"), 1);
    EXPECT_EQ(run.magicBoxCount, 1);
    EXPECT_TRUE(street.ShowsText("MAGIC BOX"));
}

TEST(Collectables, StartToMoveAsTheyComeIntoViewAndRestWhenCleared) {
    Street street;
    street.Run().SetTutorial(true);
    auto& box = street.Lay<MagicBox>("pickups/magic_box", {1.8f, 0.8f, 80});
    street.Drive(5);
    EXPECT_EQ(box.model->Rotation(), kNoRotation);

    // The box was laid 80 ahead: after 5 it is still at rest, and after 40 in all it turns.
    street.Drive(35);
    EXPECT_GT(AngleBetween(box.model->Rotation(), kNoRotation), 10);
    EXPECT_GT(AngleBetween(box.back->Rotation(), kNoRotation), 10);
    ASSERT_TRUE(street.RunUntil([&] { return box.back->LocalScale().y < 0.34f; }, 2));
    ASSERT_TRUE(street.RunUntil([&] { return box.back->LocalScale().y > 0.99f; }, 1));
    street.Seconds(0.7f);

    // Clearing the box must undo both the turning and the squeezing of its back, or it would be
    // laid next time askew or flattened.
    box.Disable();
    box.Enable();
    street.Seconds(0.5f);
    // It was noticed less than ten seconds ago, so it stays at rest.
    EXPECT_EQ(box.model->Rotation(), kNoRotation);
    EXPECT_EQ(box.back->LocalScale(), Vec3(1));
}

TEST(Items, SwitchTheirParticlesAndABoxedOneTakesItsBoxAlong) {
    Street street;
    Object& box = street.Make(R"(
Booster: {}
children:
  - name: Inner
    Item: {}
    children: [{name: Sparks, active: false, ParticleSystem: {material: bag_gleam}}])");
    Item& inner = *box.Child("Inner")->Get<Item>();
    const Object& sparks = *box.Child("Inner/Sparks");
    inner.Enable();
    EXPECT_TRUE(sparks.IsActive());
    EXPECT_EQ(inner.GetBoxSize(), Vec3(0));

    // Inside a Booster, HideObj parks the parent and leaves the particles on. Once the item has no
    // parent, the same call switches them off.
    inner.HideObj();
    EXPECT_EQ(box.Position(), kParkingPlace);
    EXPECT_TRUE(sparks.IsActive());
    inner.Owner().SetParent(nullptr);
    inner.HideObj();
    EXPECT_FALSE(sparks.IsActive());
}

}  // namespace
}  // namespace test
