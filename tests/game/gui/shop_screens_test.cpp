/*
 * Buys, opens and skips things on the reward, shop, garage and mission screens, and compares what
 * the widgets show with the state of the shop and the missions. Some tests press buttons through
 * Game::Click; others call the controller directly to reach a state without the taps before it.
 * After a direct change to the data a screen has to be opened or updated again before its labels
 * are read.
 */
#include "engine/render/camera.h"
#include "engine/widgets/inspection.h"
#include "game/gui/gui_grid.h"
#include "game/gui/screens.h"

namespace test {
namespace {

using namespace game;

TEST(RewardPanel, ABoxOpensOnATapPaysAfterASecondAndClosesByItself) {
    Game game(Veteran().With("Coin", 100'000));
    int closings = 0;
    Gui().OnPlayerOpenedBox.Add([&closings] { ++closings; });
    game.Click("OnClickOpenShop");
    game.Click("OnClickOpenShopBox");
    game.Click("OnClickMMBuyBox");
    EXPECT_FALSE(Gui().box3D->IsActive());
    // Nothing happens by itself before the first tap: after 13 seconds the panel is still waiting.
    game.Seconds(13);
    ASSERT_TRUE(Gui().IsPanelReward());

    TapMiddle(game);
    game.Seconds(0.5f);
    // A second tap this soon neither opens the box again nor cuts the show short, so the opening
    // sound stays at one.
    TapMiddle(game);
    EXPECT_EQ(game.Traced("sound BoxOpen"), 1);
    EXPECT_EQ(game.Traced("analytics Safe|"), 0);
    game.Seconds(10.5f);
    EXPECT_EQ(game.Traced("analytics Safe|Buy|"), 1);
    EXPECT_EQ(game.Traced("sound BoxReward"), 1);
    EXPECT_FALSE(Gui().box->IsActive());
    EXPECT_TRUE(IsShown(Gui().textBoxItem) && IsShown(Gui().textBoxClose));

    // The reward was still on show about 11 seconds after the first tap, and by about 12.1 the
    // panel has closed without another one. Closing also switches off the item camera, brings back
    // the shop's own box and notifies the listener once.
    game.Seconds(1.1f);
    EXPECT_FALSE(Gui().IsPanelReward() || Gui().cameraItemBox->IsActive());
    EXPECT_TRUE(Gui().box3D->IsActive());
    EXPECT_EQ(closings, 1);
}

TEST(RewardPanel, NamesAndShowsTheCollectReward) {
    using Kind = CollectMission::RewardType;
    Game game;
    const std::vector<std::tuple<Kind, int, std::string, Object*>> cases{
        {Kind::Shield, 1, "1 SHIELD", Gui().boxShield},
        {Kind::Shield, 2, "2 SHIELDS", Gui().boxShield},
        {Kind::Bill, 1, "1 BILL", Gui().boxBill},
        {Kind::Bill, 5, "5 BILLS", Gui().boxBill},
        {Kind::Impulse, 3, "3 NITRO", Gui().boxImpulse}};
    for (const auto& [kind, amount, text, model] : cases) {
        // Overwrites the reward of the first mission, which the panel reads when it opens. Shields
        // and bills have a singular and a plural, while NITRO stays the same for any amount.
        CollectMission::Instance()->missions[0].reward = {kind, amount};
        Gui().OpenPanelReward(GUIController::RewardType::Collect);
        EXPECT_EQ(Gui().textRewardClItem->Text(), text);
        EXPECT_TRUE(model->IsActive());
        game.Seconds(0.3f);
        TapMiddle(game);
        EXPECT_FALSE(Gui().IsPanelReward());
    }
}

TEST(ShopScreen, ShowsPricesInTheirCurrencyAndFollowsTheStock) {
    Game game(Veteran().With("Bill", 2).With("Impulse", 3));
    ShopCharacter& shop = *ShopCharacter::Instance();
    // The coins added match the prices of the impulse and the multiplier, and the two bills pay
    // for the shield. The box at the end therefore finds too little money, and no reward opens.
    shop.AddCoins(shop.impulse.price + shop.fullMultiply.price, "Gift");
    shop.shield = {2, Purchases::CurrencyType::Buck};
    game.Click("OnClickOpenShop");
    EXPECT_EQ(Gui().shieldPrice->Text(), "2");
    EXPECT_TRUE(Gui().shieldBillPrice->Owner().IsActive() && Gui().impulseCoinPrice->Owner().IsActive());
    EXPECT_FALSE(Gui().shieldCoinPrice->Owner().IsActive() || Gui().impulseBillPrice->Owner().IsActive());

    for (const char* handler : {"OnClickMMBuyShield", "OnClickMMBuyImpulse", "OnClickMMBuyFullMultiply"}) {
        game.Click(handler);
    }
    EXPECT_EQ(Gui().impulseAmount->Text(), "You have 4");
    EXPECT_EQ(Gui().shieldAmount->Text(), "You have 1");
    EXPECT_EQ(Gui().fullMultiplyAmount->Text(), "You have 1");
    game.Click("OnClickOpenShopBox");
    game.Click("OnClickMMBuyBox");
    EXPECT_FALSE(Gui().IsPanelReward());
}

TEST(ShopScreen, EveryPageIsReachedByTouchAndFitsEveryLanguage) {
    for (const std::string& language : ShippedLanguages()) {
        Game game(Veteran().WithLanguage(language).With("Coin", 9'999'999).With("Shield", 9999));
        for (const char* handler :
             {"OnClickOpenShop", "OnClickOpenShopBox", "OnClickMMOpenBoxInfo", "OnClickMMCloseBoxInfo",
              "OnClickMMBuyBox", "OnClickMMOpenBoxInfo", "OnClickMMCloseBoxInfo", "OnPlayerTapsBoxRewardPanel",
              "OnPlayerTapsBoxRewardPanel"}) {
            // The contents page is opened once before the box is bought and once after, so it has
            // to work over the waiting reward too.
            game.Click(handler);
            game.Seconds(2);
            for (const IllFittingLabel& each : IllFittingLabels()) ADD_FAILURE() << language << ": " << each.path;
            // Leaving the shop now would lose the box that was paid for.
            if (Gui().IsPanelReward()) {
                EXPECT_THAT(game.Buttons(), testing::Not(testing::Contains(testing::StartsWith("OnClickOpen"))));
            }
        }
        // The second tap comes two seconds after the first and brings the end forward, so the
        // panel is already gone here. Even so, the box must have been paid out exactly once.
        EXPECT_EQ(game.Traced("analytics Safe|Buy|"), 1);
        EXPECT_THAT(game.Panels(), testing::ElementsAre("Shop", "BuyBox"));
    }
}

TEST(ShopScreen, TheStreetComesBackHoweverTheContentsPageIsLeft) {
    Game game;
    // The reference is taken while the street is being drawn, so every check below is about the
    // same camera.
    const Camera& street = *Camera::Main();
    // The contents page turns the street camera off, so each way out has to turn it on again,
    // including those that jump to another screen. The list's type is deduced, so all the methods
    // in it need the same signature.
    for (auto leave : {&GUIController::ClosePanelBuyBoxInfo, &GUIController::OpenPanelIni,
                       &GUIController::OpenPanelBuyConsum, &GUIController::ClosePanelRewardBox}) {
        Gui().OpenPanelBuyBox();
        Gui().OpenPanelBuyBoxInfo();
        EXPECT_FALSE(street.IsEnabled());
        (Gui().*leave)();
        EXPECT_TRUE(street.IsEnabled());
        EXPECT_FALSE(Gui().IsPanelBuyBoxInfo());
    }
}

TEST(ShopScreen, TheBoxIsScaledForTheLayoutPreset) {
    for (const auto& [preset, scale] : {std::pair("iPhone4", 300), std::pair("iPhone5", 400), std::pair("iPad", 250)}) {
        // The preset is read from the layout when the Game loads, so each one needs a Game of its
        // own.
        Game game(Veteran().WithDataEdit("scenes/gameplay/gui.yaml", "name: Phone", std::string("name: ") + preset));
        Gui().OpenPanelBuyBox();
        EXPECT_EQ(Gui().box3D->LocalScale().x, scale);
    }
}

TEST(GarageScreen, BuyButtonsTakeTheFocusOfTheirGridAndDoNothingWithoutOne) {
    Game game(Veteran().WithData("templates/choices.yaml", R"(
children:
  - {name: Stray, Widget: {}, Button: {}}
  - name: Grid
    GUIGrid: {}
    children:
      - {name: Near, Widget: {}, Button: {}}
      - {name: Second, children: [{name: Deep, Widget: {}, Button: {}}]}
)"));
    const Object& choices = Instantiate(*Template::Load("choices"));
    // A template can't name a camera of the running scene, so the grid gets it here, before its
    // first frames.
    choices.Child("Grid")->Get<GUIGrid>()->guiCamera = Gui().cameraGUI;
    game.Frames(2);
    const auto click = [&choices](const char* path, const char* handler) {
        Button& button = *choices.Child(path)->Get<Button>();
        button.onClick = Handler(GUICallbacks::Instance(), handler);
        button.Click();
        return std::pair(ShopCharacter::Instance()->GetSelectedCar(), ShopCharacter::Instance()->GetSelectedSkin());
    };
    // Outside a grid there is no focus to buy, so nothing changes.
    EXPECT_EQ(click("Stray", "OnClickMMBuyCar"), std::pair(0, 0));
    // What is bought is the entry in focus, not the button pressed. Deep belongs to the second
    // entry, yet its first click still takes skin 0. By the next click the focus has reached that
    // entry and car 1 is taken. Near, the first entry, then takes skin 1, because the focus hasn't
    // come back yet.
    EXPECT_EQ(click("Grid/Second/Deep", "OnClickMMBuySkin"), std::pair(0, 0));
    EXPECT_EQ(click("Grid/Second/Deep", "OnClickMMBuyCar"), std::pair(1, 0));
    EXPECT_EQ(click("Grid/Near", "OnClickMMBuySkin"), std::pair(1, 1));
}

TEST(MissionsScreen, ShowsAPartlyDoneGroupAndMovesOnWhenItsLastIsSkipped) {
    Game game(WithMissionsDone(Veteran(), 2).With("Coin", 100'000));
    game.Click("OnClickOpenMission");
    // Missions 0 and 1 are done, so two thirds of the group are filled. Row 2 is the only one with
    // a skip button left, so the click below needs no row number.
    EXPECT_NEAR(Gui().progressBarMissionsMM->Value(), 2.0f / 3, 1e-5);
    EXPECT_EQ(Gui().rewardMissionsMM->Text(), "X2");
    EXPECT_EQ(Gui().arrowMissionsMM[1]->SpriteName(), Gui().arrowCompleteSprite);
    EXPECT_EQ(Gui().arrowMissionsMM[2]->SpriteName(), Gui().arrowIncompleteSprite);
    EXPECT_FALSE(Gui().buyMissionButtons[1]->Owner().IsActive());
    EXPECT_EQ(Gui().buyMissionPrices[2]->Text(), std::to_string(ShopCharacter::Instance()->missionPrice[2]));

    game.Seconds(0.5f);  // the rows pop in
    game.Click("OnClickMMBuyMission");
    game.Seconds(1.5f);
    EXPECT_EQ(game.Saved("Mission2"), 1);
    EXPECT_EQ(Gui().rewardMissionsMM->Text(), "X3");
    EXPECT_EQ(Gui().progressBarMissionsMM->Value(), 0);
    // The row shrinks and grows as the groups change, and must end at full size. The change of
    // group must not count as opening the screen again.
    EXPECT_EQ(Gui().backMissionMM[2]->Owner().LocalScale().x, 1);
    EXPECT_EQ(game.Traced("screen Gameplay Missions"), 1);
}

TEST(MissionsScreen, EachSkipButtonBuysItsOwnRowAndTheThirdRaisesTheMultiplier) {
    Game game(Veteran().With("Coin", 5000));
    const int price = ShopCharacter::Instance()->missionPrice[0];
    game.Click("OnClickOpenMission");
    // Goes from the last row up. A bought row loses its button, and in this order the buttons
    // before it keep their numbers.
    for (int row : {2, 1, 0}) {
        game.Seconds(0.5f);
        // Holds before each purchase, the third included: two missions out of three don't raise
        // the multiplier yet.
        EXPECT_EQ(Missions::Instance()->GetScoreMultiplyReward(), 1);
        EXPECT_FALSE(IsShown(Gui().completeMissionsMM[row]));
        game.Click("OnClickMMBuyMission", row + 1);
        EXPECT_EQ(game.Saved("Mission" + std::to_string(row)), 1);
    }
    game.Seconds(1);
    EXPECT_EQ(Missions::Instance()->GetScoreMultiplyReward(), 2);
    EXPECT_TRUE(game.ShowsText("X3"));
    // Takes the price of the first row three times, so it relies on the three rows costing the
    // same.
    EXPECT_TRUE(game.ShowsText(std::to_string(5000 - 3 * price)));
    // Key 3 is the first mission of the next group, counted from zero.
    EXPECT_TRUE(game.ShowsText(Translate(Missions::Instance()->GetKey(3))));
}

TEST(MissionsScreen, KeepsTheLastGroupOnShowWhenAllAreDone) {
    // More than there are missions, so all of them are done whatever their number.
    Game game(WithMissionsDone(Veteran(), 99));
    game.Seconds(1);
    game.Click("OnClickOpenMission");
    const int count = Missions::Instance()->MissionCount();
    // Each full group of three adds one to the starting multiplier of 1: 30 missions would give
    // X11.
    EXPECT_EQ(Gui().rewardMissionsMM->Text(), "X" + std::to_string(count / 3 + 1));
    EXPECT_EQ(Gui().progressBarMissionsMM->Value(), 1);
    EXPECT_EQ(Gui().buyMissionLabelsMM[2]->Text(), Translate(Missions::Instance()->GetKey(count - 1)));
    for (const Button* skip : Gui().buyMissionButtons) EXPECT_FALSE(skip->Owner().IsActive());
    EXPECT_THAT(Gui().missionTitleText2MM->Text(), testing::StartsWith("Every mission is done."));
}

TEST(MissionsScreen, TheLadderAndThePauseViewFollowTheDay) {
    Game game;
    // Stores the step and whether its reward was given, then refreshes. The update must come last,
    // as it draws what is stored.
    const auto show = [](int step, bool given) {
        GameData::SaveDailyMissionReward(step);
        GameData::SaveDailyMissionRewardDone(given);
        Gui().UpdateDailyMission();
    };
    // Steps count from zero: 2 is the third day, shown as "Today". Days 0 and 1 are ticked off,
    // and the later ones are neither done nor current.
    show(2, false);
    EXPECT_EQ(Gui().dayDM[1]->Text(), "Day 2:");
    EXPECT_EQ(Gui().dayDM[2]->Text(), "Today");
    EXPECT_EQ(Gui().dayDM[6]->Text(), "Day 7+");
    EXPECT_EQ(Gui().rewardDM[6]->Text(), Translate("TEXTOS/TEXTO_95"));
    for (int step = 0; step < 7; ++step) {
        EXPECT_EQ(Gui().doneDM[step]->IsActiveSelf(), step < 2);
        EXPECT_EQ(Gui().currentDM[step]->IsActiveSelf(), step == 2);
    }
    EXPECT_EQ(Gui().amountDMpause->Text(), std::to_string(DailyMission::Instance()->rewards[2].amount));

    CompleteDailyCode();
    show(2, false);
    EXPECT_FALSE(Gui().timeDM->Owner().IsActiveSelf());
    EXPECT_TRUE(Gui().symbolDM2Complete4->IsActiveSelf());

    // Once the reward is given, the day is over: its mark goes, and the pause view already offers
    // the next one, rewards[3].
    show(2, true);
    EXPECT_EQ(Gui().symbolDMLabel1->Text(), "0");
    EXPECT_FALSE(Gui().symbolDM2Complete4->IsActiveSelf() || Gui().currentDM[2]->IsActiveSelf());
    EXPECT_EQ(Gui().amountDMpause->Text(), std::to_string(DailyMission::Instance()->rewards[3].amount));
    // Past the last day the ladder stays on its final step. After 5 comes 6, "Day 7+", and 6 or
    // even 1000 remain there. That step has no amount, so the text is empty and a model stands in
    // for it.
    for (int step : {5, 6, 1000}) {
        show(step, true);
        EXPECT_EQ(Gui().amountDMpause->Text(), "");
        EXPECT_TRUE(Gui().reward23D->IsActiveSelf());
    }
}

TEST(MissionsScreen, CollectRowsArePastCurrentOrStillToCome) {
    Game game;
    for (int gem = 0; gem < 3; ++gem) CollectMission::Instance()->Collect();
    // Eight days are more than a week, so the first mission is past and the second becomes
    // current.
    game.MoveClock(8 * 24 * 3600);
    game.Click("OnClickOpenMission");
    game.Click("OnClickOpenMissionCollect");
    CollectMission::Instance()->Collect();
    // The gem was collected with the screen already open, so the rows need an update to show it.
    Gui().UpdateCollectMission();

    // The past row reads zero despite the three gems collected for it, and its reward is blank.
    // The row still to come already shows its reward.
    EXPECT_EQ(Gui().amountCL[0]->Text(), GemProgress(0, 0));
    EXPECT_EQ(Gui().amountCL[1]->Text(), GemProgress(1, 1));
    EXPECT_EQ(Gui().amountRewardCL[0]->Text(), "");
    EXPECT_EQ(Gui().amountRewardCL[2]->Text(),
              "X" + std::to_string(CollectMission::Instance()->missions[2].reward.amount));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Gui().incompleteCL[row]->IsActiveSelf(), row == 0);
        EXPECT_FALSE(Gui().completeCL[row]->IsActiveSelf());
        EXPECT_EQ(Gui().arrowCL[row]->SpriteName(), row == 1 ? Gui().arrowCLgreen : Gui().arrowCLgray);
    }
}

}  // namespace
}  // namespace test
