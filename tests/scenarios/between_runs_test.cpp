// Spending and waiting between runs, by touches alone, and what a restart finds of it.

#include <map>

#include "game/gui/screens.h"

namespace test {
namespace {

using namespace game;
using Purchases::Upgrade;

constexpr int kPurse = 20'000;
constexpr double kHour = 3600;
// Summer time begins on 31 March 2030 at 02:00, and ends on 27 October at 03:00.
constexpr const char* kMadrid = "CET-1CEST,M3.5.0,M10.5.0/3";

ShopCharacter& Shop() {
    return *ShopCharacter::Instance();
}

// Each click is followed by 0.6 seconds of play, which lets a page come up before its buttons are
// wanted.
void ClickThrough(Game& game, const std::vector<std::string>& handlers) {
    for (const std::string& handler : handlers) {
        game.Click(handler);
        game.Seconds(0.6f);
    }
}

// All that a box can hold, as the running game has it.
std::map<std::string, int> Belongings() {
    return {{"coins", GameData::LoadCoin()},
            {"bills", GameData::LoadBill()},
            {"nitro", Shop().GetImpulsesOwned()},
            {"shields", Shop().GetShieldsOwned()},
            {"multipliers", Shop().GetFullMultiplysOwned()}};
}

TEST(BetweenRuns, EachUpgradeButtonRaisesItsOwnLevelForGood) {
    // The levels are those of nitro, shield and multiplier, in that order, after the purchase.
    // They start at 1, 2 and 1, so the shield button must give 1, 3, 1.
    struct Case {
        const char* button;
        Upgrade upgrade;
        std::vector<int> levels;
    };
    for (const Case& each :
         {Case{"BuyNitroUpgrade", Upgrade::Nitro, {2, 2, 1}}, Case{"BuyShieldUpgrade", Upgrade::Shield, {1, 3, 1}},
          Case{"BuyMultiplierUpgrade", Upgrade::ScoreMultiplier, {1, 2, 2}}}) {
        SCOPED_TRACE(each.button);
        const Profile profile = Veteran().With("Coin", kPurse).With("Shield_0", 2);
        {
            // The first game must be gone before the second one opens the same profile; what the
            // second shows was therefore saved.
            Game game(profile);
            ClickThrough(game, {"OnClickOpenPlayer", "OnClickOpenPlayerUpgrades", each.button});
            game.Quit();
        }
        Game game(profile);
        game.Frames(1);
        const auto& vehicle = Shop().SelectedVehicleData();
        EXPECT_EQ((std::vector{vehicle.NitroLevel(), vehicle.ShieldLevel(), vehicle.ScoreMultiplierLevel()}),
                  each.levels);
        // The price depends on the level held before the purchase, which for the shield is the 2
        // written into the profile.
        const int formerLevel = each.upgrade == Upgrade::Shield ? 2 : 1;
        EXPECT_EQ(GameData::LoadCoin(), kPurse - Shop().PriceOfUpgrade(each.upgrade, formerLevel).price);
    }
}

TEST(BetweenRuns, EachPowerUpCanStillBeBoughtAsTheRunStarts) {
    OpenRoad game(Veteran().With("Coin", kPurse));
    game.Click("OnClickGPOpenConsumibles");
    int coins = kPurse;
    for (const auto& [button, price] :
         {std::pair("OnClickGPBuyImpulse", Shop().impulse.price), std::pair("OnClickGPBuyShield", Shop().shield.price),
          std::pair("OnClickGPBuyFullMultiply", Shop().fullMultiply.price)}) {
        game.Click(button);
        coins -= price;
        EXPECT_EQ(game.Saved("Coin"), coins) << button;
    }
    game.Click("OnClickGPCloseConsumibles");
    game.Frames(4);
    EXPECT_EQ(Race().raceTapTurbo, 1);
    EXPECT_EQ(Race().raceShieldHits, 1);
    EXPECT_EQ(Race().raceMultiplyValue, 2);
}

TEST(BetweenRuns, ABoxCostsItsPriceAndItsPrizeComesWithThePaymentAndIsKept) {
    struct Case {
        std::vector<std::string> buttons;
        bool isFree;
    };
    for (const Case& each : {Case{{"OnClickOpenShop", "OnClickOpenShopBox", "OnClickMMBuyBox"}, false},
                             Case{{"OnClickMMFreeBox"}, true}}) {
        SCOPED_TRACE(each.buttons.back());
        // Off a phone the free box comes without a video.
        const Profile profile = Veteran().With("Coin", kPurse).WithSettings("phone: {platform: desktop}");
        std::map<std::string, int> won;
        {
            Game game(profile);
            game.Frames(1);
            auto paid = Belongings();
            // The price is taken off before comparing, so that a prize in coins also counts as a
            // gain, even one smaller than the price.
            paid.at("coins") -= each.isFree ? 0 : Shop().box.price;
            ClickThrough(game, each.buttons);
            // Taken before the tap that opens the box: the prize must already be credited and
            // saved, and the tap must not credit it again.
            won = Belongings();
            EXPECT_EQ(std::ranges::count_if(won, [&](const auto& kind) { return kind.second > paid.at(kind.first); }),
                      1);
            EXPECT_EQ(game.Saved("Coin"), won.at("coins"));
            TapMiddle(game);
            game.Seconds(1.2f);
            EXPECT_EQ(Belongings(), won) << "opening the box grants nothing more";
        }
        Game game(profile);
        game.Frames(1);
        EXPECT_EQ(Belongings(), won);
        game.Click("OnClickMMFreeBox");
        // After the bought box the free one is still to be had and shows its reward; after the
        // free box the wait is still running.
        EXPECT_EQ(game.Shows("Reward"), !each.isFree) << "a restart doesn't end the wait for a free box";
    }
}

TEST(BetweenRuns, TheMissionPagesTurnAtThreeOnThePlayersClock) {
    struct Case {
        const char* noonUtc;
        double hoursToNextDay;
        double hoursToNextWeek;
    };
    const TimeZone zone(kMadrid);
    // Each case starts at noon in Madrid and turns at 3:00 the next morning. That takes 15 hours
    // as a rule, 14 when the clock skips an hour in that night and 16 when it repeats one. The
    // week turns six days after that: 15 + 6 * 24 = 159.
    for (const Case& each : {Case{"2030-01-01T11:00:00Z", 15, 159}, Case{"2030-03-30T11:00:00Z", 14, 158},
                             Case{"2030-10-26T10:00:00Z", 16, 160}}) {
        SCOPED_TRACE(each.noonUtc);
        Game game(Veteran().At(each.noonUtc));
        game.Frames(1);
        CompleteDailyCode();
        CollectMission::Instance()->Collect();
        // The page is opened anew on each visit and left again, so the widgets read afterwards
        // show the state at that visit.
        const auto visitAfter = [&game](double seconds, const char* page) {
            game.MoveClock(seconds);
            ClickThrough(game, {"OnClickOpenMission", page, "OnClickOpenIni"});
        };

        // One minute short of the turn nothing may have changed; the next 60 seconds reach it.
        visitAfter(each.hoursToNextDay * kHour - 60, "OnClickOpenMissionDaily");
        EXPECT_EQ(Gui().dayDM[0]->Text(), "Today");
        EXPECT_TRUE(Gui().symbolDMComplete1->IsActiveSelf());
        visitAfter(60, "OnClickOpenMissionDaily");
        EXPECT_EQ(Gui().dayDM[1]->Text(), "Today");
        EXPECT_FALSE(Gui().symbolDMComplete1->IsActiveSelf());

        // The clock already stands at the day's turn, so the rest is added: 159 - 15 = 144 hours,
        // less a minute.
        visitAfter((each.hoursToNextWeek - each.hoursToNextDay) * kHour - 60, "OnClickOpenMissionCollect");
        EXPECT_EQ(Gui().amountCL[0]->Text(), GemProgress(1));
        visitAfter(60, "OnClickOpenMissionCollect");
        // The hunt left unfinished is marked so, and the arrow moves on to the second place.
        EXPECT_TRUE(Gui().incompleteCL[0]->IsActiveSelf());
        EXPECT_EQ(Gui().arrowCL[1]->SpriteName(), Gui().arrowCLgreen);
    }
}

}  // namespace
}  // namespace test
