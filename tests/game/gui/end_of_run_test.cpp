/*
 * Plays runs to their end and checks what follows: the offer to go on, the popups and the results
 * with their counting totals. Each test sets up a saved profile, crashes, and then moves on by
 * clicks, taps or simulated time while it reads the panels, the saved values and the traced
 * analytics. Scores and takings are written straight into Record(), which the panels then read.
 * Traces add up over the whole life of a game object, so their counts cover the earlier runs of a
 * test too.
 */
#include "game/foundation/purchases_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/screens.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

// The totals are written after the crash, so they replace whatever the run had picked up by then,
// also with the default zeros.
void CrashWith(Game& game, float score, int coins = 0, int bills = 0) {
    game.CrashHeadOn();
    Record().distance = score;
    Record().coin = coins;
    Record().bill = bills;
}

// The index follows the order of Vehicles() and isn't checked, and the vehicle must have a model.
Object& DisplayModel(int vehicle) {
    return *Purchases::PurchasesManager::Instance()->Vehicles()[vehicle].ShopInfo().Model();
}

TEST(SaveMePanel, TheFirstIsFreeAndAloneThenItCostsTwoBesideTheVideo) {
    OpenRoad game(Veteran().With("Bill", 9));
    game.CrashHeadOn();
    game.Seconds(1.5f);
    // Half the bar after 1.5 s makes the whole offer last about 3 s.
    EXPECT_NEAR(Gui().saveMeCountDown->fillAmount, 0.5f, 0.05f);
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPSaveMe"));
    EXPECT_EQ(Gui().saveMeCostBills->Text(), "FREE");
    // With no video button beside it, the button stands in the middle of the screen.
    EXPECT_NEAR(Gui().saveMeBucksButtons->WorldCenter().x, 0, 0.002f);
    game.Click("OnClickGPSaveMe");
    EXPECT_EQ(game.Traced("analytics SaveMe_1_Free|Level1|Bucks_0_0_NR_0"), 1);
    // A free revival must not be reported as a change of the balance.
    EXPECT_EQ(game.Traced("analytics BucksBalanceChange"), 0);

    game.CrashHeadOn();
    game.Seconds(0.5f);
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPSaveMe", "OnClickGPSaveMeVideo"));
    EXPECT_EQ(Gui().saveMeCostBills->Text(), "2");
    game.Click("OnClickGPSaveMe");
    EXPECT_EQ(game.Traced("analytics SaveMe_2|Level1|Bucks_2_0_NR_0"), 1);
    // The last number is the balance afterwards: 9 - 2 = 7.
    EXPECT_EQ(game.Traced("analytics BucksBalanceChange|SaveMe-2|7"), 1);
    EXPECT_THAT(game.Panels(), ElementsAre("Play"));
}

TEST(SaveMePanel, TakesTheStoredBillsFirstAndNothingWhenBothFallShort) {
    struct Case {
        int stored, run, storedAfter, runAfter;
        bool revived;
    };
    // With the free revival already used, the first crash has a price.
    OpenRoad game(Veteran().With("UsedSaveMe", "True"));
    // The price is 5 in these cases. From 3 stored and 4 of the run it takes 3 and then 2, leaving
    // 0 and 2; from 7 stored it takes all 5 and leaves the run's 4 alone. 1 and 1 make only 2, so
    // neither is touched. That case leaves the panel open and so has to come last.
    for (const Case& each : {Case{3, 4, 0, 2, true}, Case{7, 4, 2, 4, true}, Case{1, 1, 1, 1, false}}) {
        GameData::SaveBill(each.stored);
        Record().bill = each.run;
        // Set anew for each case, as the price depends on the count and would otherwise change
        // from one crash to the next.
        Record().saveMeCount = 4;
        game.CrashHeadOn();
        EXPECT_EQ(Gui().saveMeTotalBills->Text(), std::to_string(each.stored + each.run));
        game.Click("OnClickGPSaveMe");
        EXPECT_EQ(GameData::LoadBill(), each.storedAfter);
        EXPECT_EQ(Record().bill, each.runAfter);
        EXPECT_EQ(game.Shows("SaveMe"), !each.revived);
    }
}

TEST(SaveMePanel, AVideoRevivesForNothing) {
    OpenRoad game(Veteran().With("UsedSaveMe", "True").With("Bill", 3).WithSettings("phone: {platform: desktop}"));
    game.CrashHeadOn();
    game.Click("OnClickGPSaveMeVideo");
    game.Frames(2);
    EXPECT_TRUE(Race().PlayerIsRunning());
    // The three bills would have covered the first price of 2, but the video leaves them alone.
    EXPECT_EQ(GameData::LoadBill(), 3);
    EXPECT_EQ(game.Traced("analytics SaveMe_1|Level1|Video_0_0_NR_0"), 1);
}

TEST(Results, ATieIsARecordThoughOnlyABetterScoreIsHintedAt) {
    struct Case {
        float score;
        bool hinted, record;
    };
    OpenRoad game(Veteran().With("Highscore", 500));
    // The order matters: a tie leaves the record at 500 for the next case, while 501 raises it.
    for (const Case& each : {Case{500, false, true}, Case{499.9f, false, false}, Case{501, true, true}}) {
        SCOPED_TRACE(each.score);
        Record().life = 0;
        Record().distance = each.score;
        game.Until("SaveMe");
        EXPECT_EQ(IsShown(Gui().saveMeHighscore), each.hinted);
        // Nothing is clicked, so the offer runs out by itself and the run really ends.
        game.RunUntil([&] { return !game.Shows("SaveMe"); });
        EXPECT_EQ(game.Shows("InfoRecord"), each.record);
        game.FinishRun();
        game.Seconds(0.5f);
        EXPECT_EQ(game.ShowsText(Translate("RESULTS/RECORD_STAMP")), each.record);
        // After 499.9 the 500 can only be the standing record, since a score loses its fraction
        // and would read 499.
        EXPECT_TRUE(game.ShowsText(each.hinted ? "501" : "500"));
        game.StartRun();
    }
    // The tie counts too, so two of the three runs are saved as records.
    EXPECT_EQ(game.Saved("Records"), 2);
}

TEST(Results, CountUpEndsExactlyThoughTheScoreHasAFraction) {
    // The high score is out of reach, which keeps the record popup from coming before the results.
    OpenRoad game(Veteran().With("Coin", 1000).With("Highscore", 9999));
    CrashWith(game, 300.7f, 250, 0);
    game.Until("Score");
    game.Frames(10);
    // 30 coins in ten frames is 3 a frame, and the total of 1000 grows along with them. At that
    // pace 250 takes 84 frames, which the next 100 cover.
    EXPECT_EQ(Gui().finalCoins->Text(), "30");
    EXPECT_EQ(Gui().totalCoins[0]->Text(), "1030");

    game.Frames(100);
    EXPECT_EQ(Gui().finalScore->Text(), "300");
    EXPECT_EQ(Gui().finalCoins->Text(), "250");
    EXPECT_EQ(Gui().finalBills->Text(), "0");
    EXPECT_EQ(Gui().totalCoins[0]->Text(), "1250");
    // The counting sound has to end with the count.
    EXPECT_FALSE(SoundManager::Instance()->GetAudioWithName("Score")->IsPlaying());
}

TEST(Results, LeavingDuringTheCountUpShowsTheTrueTotals) {
    for (const auto& [handler, panel] : {std::pair("OnClickGPBack", "Ini"), std::pair("OnClickOpenShop", "Shop")}) {
        OpenRoad game(Veteran().With("Highscore", 9999));
        CrashWith(game, 900, 90, 5);
        game.Until("Score");
        game.Click(handler);
        game.Frames(2);
        EXPECT_TRUE(game.Shows(panel));
        EXPECT_FALSE(Race().IsPlaying());
        // Leaving cuts the count short, so the full 90 must be there without the frames that would
        // have counted up to it.
        EXPECT_EQ(Gui().totalCoins[0]->Text(), "90");
        EXPECT_FALSE(SoundManager::Instance()->GetAudioWithName("Score")->IsPlaying());
    }
}

TEST(Results, ShowOnlyTheSelectedVehicleEvenAfterARewardHidIt) {
    OpenRoad game(Veteran().With("Highscore", 9999));
    // Vehicle 0 comes twice, so the second round meets a model that the first has already shown
    // and put away; the third comes after a change of vehicle.
    for (int vehicle : {0, 0, 1}) {
        // One box per run brings a reward before the results, which hides the vehicle's model.
        Race().magicBoxCount = 1;
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_EQ(DisplayModel(vehicle).Parent(), Gui().skinScore3D);
        EXPECT_TRUE(DisplayModel(vehicle).IsActive());
        // Counts the active children as well, since the right model could be shown together with a
        // leftover one.
        EXPECT_EQ(std::ranges::count_if(Gui().skinScore3D->Children(), &Object::IsActive), 1);
        game.Click("OnClickGPBack");
        // The trace counts from the start of the game, so this holds only after the second
        // results, and vehicle 1 is chosen for the third round.
        if (game.Traced("screen Score") == 2) ShopCharacter::Instance()->SelectCar(1);
        game.StartRun();
    }
}

TEST(Results, PopupsComeOneAfterAnother) {
    OpenRoad game;
    Race().magicBoxCount = 2;
    CompleteDailyCode();
    // Collects until the hunt reports itself done, so the test doesn't depend on how many gems it
    // asks for.
    CollectMission& hunt = *CollectMission::Instance();
    while (!hunt.IsCollectMissionDone()) hunt.Collect();
    for (int mission = 0; mission < 3; ++mission) GameData::SaveMissionDone(mission, 1);
    game.CrashHeadOn();
    const auto next = [&game] {
        // A tap closes the popup in front; the wait lets the next one come up.
        TapMiddle(game);
        game.Seconds(1.2f);
    };

    game.Until("InfoRecord");
    next();
    EXPECT_TRUE(game.ShowsText(Translate("TEXTOS/TEXTO_62")));
    // Two steps lead from the first box to the daily reward, as the run brought two boxes.
    next();
    next();
    EXPECT_TRUE(game.ShowsText(std::to_string(DailyMission::Instance()->rewards[0].amount) + " COINS"));
    next();
    EXPECT_TRUE(game.ShowsText(std::to_string(hunt.GetReward().amount) + " COINS"));
    EXPECT_TRUE(game.ShowsText(GemProgress(hunt.GetMissionAmount())));
    next();

    EXPECT_THAT(game.Panels(), ElementsAre("InfoMission"));
    // The panel first shows the old multiplier with a full bar, then moves to X3 and an empty bar
    // for the next group.
    EXPECT_EQ(Gui().rewardInfoMissions->Text(), "X2");
    EXPECT_EQ(Gui().progressBarInfoMissions->Value(), 1);
    game.Seconds(1.5f);
    EXPECT_EQ(Gui().rewardInfoMissions->Text(), "X3");
    EXPECT_EQ(Gui().progressBarInfoMissions->Value(), 0);
    // No tap here: the mission panel leaves by itself.
    game.Until("Score", 2.1f);
    EXPECT_EQ(game.Traced("analytics Safe|Ingame|"), 1);
}

TEST(Results, SharingTellsTheScoreAndTheGame) {
    OpenRoad game;
    CrashWith(game, 777.7f);
    game.FinishRun();
    game.Click("OnClickGPShare");
    // 777.7 is told as 777, without rounding up. Only the end of the text is compared, so its
    // beginning may vary.
    EXPECT_THAT(game.Clipboard(), testing::EndsWith("777 points! Can you beat that? #BreakawayDash"));
}

}  // namespace
}  // namespace test
