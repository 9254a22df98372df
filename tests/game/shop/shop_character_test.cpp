/*
 * Checks the shop's money, its consumables, the mystery box and the free box with its timer, by
 * playing a game and comparing the stored record, the trace and the screen. The tests reach the
 * shop through its instance or by clicking its buttons. Restart tests run a first game in an inner
 * block and open a second on the same profile, so whatever the second one knows came from disk.
 * Waits are passed by moving the game's clock, which takes seconds, while the shop's own periods
 * are in minutes and hours.
 */
#include "game/shop/shop_character.h"

#include <climits>

#include <gtest/gtest.h>

#include "game/foundation/game_data.h"
#include "game/run/game_controller.h"
#include "game/shop/menu_labels.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using Purchases::CurrencyType;
using BoxItem = ShopCharacter::BoxItem;

ShopCharacter& Shop() {
    return *ShopCharacter::Instance();
}

// The price of 500.9 is cut to 500, so exactly 500 coins are enough. With 499 coins the whole
// price moves to bills, 600 - 500 = 100, and the coins stay untouched. A price in bills has no
// such way out: 900 coins don't help 499 bills.
TEST(Wallet, PaysInCoinsElseInAsManyBills) {
    struct Case {
        CurrencyType currency;
        int coins, bills;
        bool paid;
        int coinsLeft, billsLeft;
    };
    Game game;
    for (const Case& each :
         {Case{CurrencyType::Coin, 500, 600, true, 0, 600}, Case{CurrencyType::Coin, 499, 600, true, 499, 100},
          Case{CurrencyType::Coin, 499, 499, false, 499, 499}, Case{CurrencyType::Buck, 900, 499, false, 900, 499},
          Case{CurrencyType::Buck, 900, 500, true, 900, 0}}) {
        SCOPED_TRACE(testing::Message() << each.coins << " coins, " << each.bills << " bills");
        // One game serves all the cases, so each sets both balances before it buys.
        GameData::SaveCoin(each.coins);
        GameData::SaveBill(each.bills);
        GameData::SaveToDisk();
        EXPECT_EQ(Shop().BuyProduct(each.currency, 500.9f, "Thing") == ShopCharacter::InGamePurchaseState::Purchased,
                  each.paid);
        EXPECT_EQ(game.Saved("Coin"), each.coinsLeft);
        EXPECT_EQ(game.Saved("Bill"), each.billsLeft);
    }
    EXPECT_EQ(game.Traced("analytics BucksBalanceChange|Thing-500|100"), 1);
}

// Adding 500 to INT_MAX - 1 stops at INT_MAX instead of wrapping round to a negative amount. The
// trace still names the full 500 that was asked for.
TEST(Wallet, StopsAtTheLargestAmount) {
    Game game(Veteran().With("Coin", INT_MAX - 1).With("Shield", INT_MAX));
    game.Frames(1);
    Shop().AddCoins(500, "Safe");
    Shop().AddShields(5);
    EXPECT_EQ(game.Saved("Coin"), INT_MAX);
    EXPECT_EQ(game.Saved("Shield"), INT_MAX);
    EXPECT_EQ(game.Traced("analytics CoinsBalanceChange|Safe+500|"), 1);
}

// Buying stops at 9999. From 9998 the first impulse is sold and the second refused, which is why
// its price is taken off once and traced once.
TEST(Consumables, AreBoughtUpToTheCapAndSurviveARestart) {
    const Profile profile = Veteran().With("Coin", 100'000).With("Impulse", 9998);
    {
        Game game(profile);
        game.Click("OnClickOpenShop");
        for (const char* button :
             {"OnClickMMBuyImpulse", "OnClickMMBuyImpulse", "OnClickMMBuyShield", "OnClickMMBuyFullMultiply"}) {
            game.Click(button);
        }
        EXPECT_EQ(game.Saved("Coin"), 100'000 - Shop().impulse.price - Shop().shield.price - Shop().fullMultiply.price);
        EXPECT_EQ(game.Traced("analytics pur_Item_SpeedBoost|"), 1);
    }
    Game game(profile);
    game.Frames(1);
    EXPECT_EQ(Shop().GetImpulsesOwned(), 9999);
    EXPECT_EQ(Shop().GetShieldsOwned(), 1);
    EXPECT_EQ(Shop().GetFullMultiplysOwned(), 1);
}

// While the panel is open a use changes the count in memory alone: 1 there, still 2 on disk, and
// nothing traced. Closing the panel lets the run go on, and a few frames later the use is stored,
// traced and in effect.
TEST(Consumables, AUseIsStoredOnceTheRunGoesOn) {
    Game game(Veteran().With("Impulse", 2).With("Shield", 1));
    game.StartRun();
    for (const char* button : {"OnClickGPOpenConsumibles", "OnClickGPUseImpulse", "OnClickGPUseShield"})
        game.Click(button);
    game.Seconds(1);
    EXPECT_EQ(Shop().GetImpulsesOwned(), 1);
    EXPECT_EQ(game.Saved("Impulse"), 2);
    EXPECT_EQ(game.Traced("analytics ItemUsed"), 0);

    game.Click("OnClickGPCloseConsumibles");
    game.Frames(8);
    EXPECT_EQ(game.Saved("Impulse"), 1);
    EXPECT_EQ(game.Saved("Shield"), 0);
    EXPECT_EQ(game.Traced("analytics ItemUsed|Shield|Owned_0"), 1);
    EXPECT_EQ(GameController::Instance()->raceTapTurbo, 1);
    EXPECT_FALSE(Shop().IsUsingImpulse() || Shop().IsUsingShield());
}

TEST(Consumables, AUseWithNoneInStockIsRefused) {
    Game game;
    game.StartRun();
    // The routines are started on the shop itself, so the refusal checked here is their own and
    // not that of a button.
    Shop().StartRoutine(Shop().UseImpulse());
    Shop().StartRoutine(Shop().UseShield());
    Shop().StartRoutine(Shop().UseFullMultiply());
    game.Frames(5);
    const GameController& run = *GameController::Instance();
    // Nothing took effect: no turbo, no shield hits, and a multiplier at its neutral 1.
    EXPECT_EQ(run.raceTapTurbo + run.raceShieldHits, 0);
    EXPECT_EQ(run.raceMultiplyValue, 1);
    EXPECT_EQ(game.Traced("analytics ItemUsed"), 0);
}

// The first number picks the kind of prize and the second its amount. At 23.9 the prize is a
// shield and at 24 already an impulse; sizes 35 and 36 give one and two.
TEST(MysteryBox, GrantsThePrizeOfEachDraw) {
    struct Case {
        float luck;
        int size;
        BoxItem item;
        int amount;
        const char* key;
    };
    Game game;
    game.Frames(1);
    const auto expect = [&game](const Case& each) {
        SCOPED_TRACE(testing::Message() << each.luck << ", " << each.size);
        const int before = game.Saved(each.key);
        const ShopCharacter::BoxItemInfo prize = Shop().GrantBoxPrize(each.luck, each.size);
        EXPECT_EQ(prize.item, each.item);
        EXPECT_EQ(prize.amount, each.amount);
        EXPECT_EQ(game.Saved(each.key), before + each.amount);
    };
    expect({23.9f, 35, BoxItem::Shield, 1, "Shield"});
    expect({24, 36, BoxItem::Impulse, 2, "Impulse"});
    expect({48, 59, BoxItem::FullMultiply, 3, "FullMultiply"});
    expect({72, 91, BoxItem::Coin, 2500, "Coin"});
    expect({90.5f, 92, BoxItem::Bill, 10, "Bill"});
    expect({99.5f, 0, BoxItem::Superpack_Coins, 50'000, "Coin"});
    expect({99.8f, 100, BoxItem::Superpack_Bills, 100, "Bill"});

    // Brings the stock to 9998, one below the cap. The next prize of five is still given in full
    // and takes it to 10,003, past what can be bought. With impulses full, the same luck of 30
    // then falls through to the next kind.
    Shop().AddImpulses(9998 - Shop().GetImpulsesOwned());
    expect({30, 100, BoxItem::Impulse, 5, "Impulse"});
    expect({30, 0, BoxItem::FullMultiply, 1, "FullMultiply"});
}

// Off a phone the box comes without a video.
Profile AtADesk() {
    return Veteran().WithSettings("phone: {platform: desktop}");
}

// Taps the reward away once a second, giving up after 20 so that a stuck screen can't hang the
// test. Callers check the count to know that the box was given.
void TakeFreeBox(Game& game) {
    game.Click("OnClickMMFreeBox");
    game.Until("Reward", 1);
    for (int second = 0; second < 20 && game.Shows("Reward"); ++second) {
        game.Tap({540, 960});
        game.Seconds(1);
    }
}

// After the last box the usual wait has passed too, yet none is offered: the cap holds, and the
// countdown now runs to the end of the period.
TEST(FreeBox, ComesAfterEachWaitUntilThePeriodsCap) {
    Profile profile = AtADesk();
    {
        Game game(profile);
        for (int taken = 1; taken <= Shop().maxFreeBoxes; ++taken) {
            TakeFreeBox(game);
            EXPECT_EQ(game.Saved("FreeBoxCount"), taken);
            EXPECT_FALSE(Shop().IsFreeBoxAvailable());
            game.MoveClock(Shop().freeBoxWaitPeriod * 60);
        }
        game.Frames(1);
        EXPECT_FALSE(Shop().IsFreeBoxAvailable());
        EXPECT_TRUE(
            game.ShowsText(BoxTimer::CountdownText((Shop().GetNextFreeBoxResetTime() - UtcNow()) / kTicksPerSecond)));

        // The next period only begins when the menu opens again.
        game.MoveClock(Shop().freeBoxResetPeriod * 3600);
        game.Frames(1);
        EXPECT_TRUE(game.ShowsText("00:00"));
        EXPECT_FALSE(game.ShowsText("-"));
    }
    Game game(profile.At("2030-01-03T12:00:00Z"));
    game.Frames(1);
    EXPECT_TRUE(Shop().IsFreeBoxAvailable());
}

// The year taken off the clock isn't added to the wait. From the new, earlier time a single
// ordinary wait is enough.
TEST(FreeBox, AClockSetBackCostsOneWaitAtMost) {
    Game game(AtADesk());
    TakeFreeBox(game);
    game.MoveClock(-365 * 24 * 3600.0);
    game.Frames(1);
    EXPECT_FALSE(Shop().IsFreeBoxAvailable());
    game.MoveClock(Shop().freeBoxWaitPeriod * 60);
    game.Frames(1);
    EXPECT_TRUE(Shop().IsFreeBoxAvailable());
}

// A time already past reads as zero. Hours aren't folded into days: 100,000 seconds are 27 hours,
// 46 minutes and 40 seconds.
TEST(FreeBox, CountdownShowsHoursOnlyWhenThereAreSome) {
    for (const auto& [seconds, text] : std::map<int, std::string>{{-70, "00:00"},
                                                                  {59, "00:59"},
                                                                  {600, "10:00"},
                                                                  {3599, "59:59"},
                                                                  {3725, "01:02:05"},
                                                                  {100'000, "27:46:40"}}) {
        EXPECT_EQ(BoxTimer::CountdownText(seconds), text);
    }
}

// The check is made while the game starts, so it is the constructor that throws.
TEST(Prices, ATableShorterThanAVehiclesLevelsIsRefused) {
    EXPECT_THROW(Game(Veteran().WithData("assets/upgrade_prices.yaml", "[{price: 1}]")), DataError);
}

}  // namespace
}  // namespace test
