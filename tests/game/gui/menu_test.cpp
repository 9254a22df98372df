/*
 * Plays the game through its menus and checks what results: the panels on show, the reported
 * screen name, the visible texts and buttons, and the traced events. Tests build a Game, often
 * from an edited Profile, press buttons by handler name and let frames or seconds pass before they
 * look. Gui() dereferences a singleton, so the tests that use it construct their Game first. Trace
 * counts add up over the life of a Game, which is why a later check in a test may expect 2 where
 * an earlier one expected 1.
 */
#include "engine/audio/audio_source.h"
#include "engine/widgets/inspection.h"
#include "engine/widgets/tween.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_wait.h"
#include "game/gui/panel.h"
#include "game/gui/pause_effects.h"
#include "game/gui/screens.h"
#include "game/services/app_event_handler_data.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The message is built only when the check fails, and it dereferences Parent(), so the object
// needs a parent for a failure to be reported.
template <class Kind>
void ExpectTween(Object& object) {
    EXPECT_TRUE(object.Get<Kind>()) << object.Parent()->Name() << "/" << object.Name();
}

// Forwards to the owner, because a tween is looked up on the object. With both overloads, a list
// of GUI fields may mix objects and components.
template <class Kind>
void ExpectTween(Component& component) {
    ExpectTween<Kind>(component.Owner());
}

TEST(Screens, EachOpensFromTheMenuAndLeadsBack) {
    Game game;
    // Each inner list is one trip from the menu: the first handler opens a section and the rest
    // press its tabs. Player is visited twice because the first trip leaves it on the skins; the
    // second shows that it opens on the cars again.
    const std::vector<std::vector<std::pair<std::string, std::string>>> visits{
        {{"OnClickOpenOptions", "Options"}},
        {{"OnClickOpenPlayer", "PlayerCars"},
         {"OnClickOpenPlayerUpgrades", "PlayerUpgrades"},
         {"OnClickOpenPlayerCar", "PlayerCars"},
         {"OnClickOpenPlayerSkin", "PlayerSkins"}},
        {{"OnClickOpenPlayer", "PlayerCars"}},
        {{"OnClickOpenMission", "ScoreMultiplierMissions"},
         {"OnClickOpenMissionDaily", "DailyMission"},
         {"OnClickOpenMissionCollect", "WeeklyMissions"},
         {"OnClickOpenMissionGP", "ScoreMultiplierMissions"}},
        {{"OnClickOpenShop", "ShopConsumables"},
         {"OnClickOpenShopBox", "ShopBox"},
         {"OnClickOpenShopConsum", "ShopConsumables"}},
    };
    for (const auto& visit : visits) {
        for (const auto& [handler, name] : visit) {
            game.Click(handler);
            // A change of screen that follows another too closely is ignored, so the next tap must
            // wait.
            game.Seconds(0.4f);
            EXPECT_EQ(Gui().GetActivePanelName(), name);
        }
        // ElementsAre is exact: the menu must be the one panel left, with no tab page or section
        // still active behind it.
        game.Click("OnClickOpenIni");
        EXPECT_THAT(game.Panels(), ElementsAre("Ini"));
    }
    Gui().HideAll();
    EXPECT_EQ(Gui().GetActivePanelName(), "Unknown");
}

// A credits popup from the options, made as the screen recipe says: a layout, its texts and a button, and no code.
Profile WithCredits() {
    // The button's handler doesn't say where it leads; the PanelLink beside it does. Thus one
    // handler serves both the way into this panel and the way back to Options.
    const std::string panel = R"(
- name: PanelCredits
  Panel: {name: Credits, screenName: Credits, blurred: true}
  active: false
  WidgetPanel: {}
  children:
    - {name: Shade, template: kit/shade, with: {color: "#10163a70"}}
    - name: Window
      template: kit/popup
      with: {term: CREDITS/TITLE, size: [900, 900]}
      children:
        - {name: Team, at: [0, 150], Label: {term: CREDITS/TEAM, size: [780, 200], fontSize: 48, color: "#22357a"}}
        - {name: Trophy, at: [0, -90], Sprite: {sprite: icon_trophy, size: 160}}
        - name: Back
          template: kit/button
          with: {term: MENU/DONE, onClick: OnClickOpenPanel}
          at: [0, -330]
          PanelLink: {panel: Options}
)";
    // Each edit replaces a piece of existing text with itself plus the addition, so the quoted
    // pieces must match the data files to the letter. The new button goes in before Controls,
    // which is switched off in the same edit. The two terms go in before MENU/PLAY.
    return Veteran()
        .WithData("scenes/gameplay/gui/credits.yaml", panel)
        .WithDataEdit("scenes/gameplay/gui.yaml", "    - include: scenes/gameplay/gui/options.yaml\n",
                      "    - include: scenes/gameplay/gui/options.yaml\n"
                      "    - include: scenes/gameplay/gui/credits.yaml\n")
        .WithDataEdit(
            "scenes/gameplay/gui/options.yaml", "    - name: Controls\n",
            "    - {name: Credits, template: kit/button, with: {term: CREDITS/TITLE, onClick: OnClickOpenPanel, "
            "color: yellow}, at: [0, -210], PanelLink: {panel: Credits}}\n"
            "    - name: Controls\n      active: false\n")
        .WithDataEdit(
            "texts/en.po", "\nmsgctxt \"MENU/PLAY\"",
            "\nmsgctxt \"CREDITS/TITLE\"\nmsgid \"CREDITS\"\nmsgstr \"\"\n\n"
            "msgctxt \"CREDITS/TEAM\"\nmsgid \"Driven by the getaway crew\"\nmsgstr \"\"\n\nmsgctxt \"MENU/PLAY\"");
}

// Asks the blur component itself, not Gui().IsBlurEnabled(), so the check doesn't depend on what
// the controller reports.
bool IsStreetBlurred() {
    return FindAll<BlurController>().at(0)->IsBlurEnabled();
}

TEST(Screens, OneMadeInDataAloneOpensAndLeadsBackBlurredNamedAndListed) {
    Game game(WithCredits());
    EXPECT_THAT(Gui().PanelsMadeInData(), ElementsAre(Gui().FindPanel("Credits")));
    game.Click("OnClickOpenOptions");
    game.Seconds(0.4f);
    // Clears the trace so that the count below covers the opening of Credits alone.
    game.ForgetTrace();
    game.Click("OnClickOpenPanel");
    game.Frames(2);
    EXPECT_THAT(game.Panels(), ElementsAre("Credits"));
    EXPECT_EQ(Gui().GetActivePanelName(), "Credits");
    EXPECT_EQ(game.Traced("screen Credits"), 1);
    EXPECT_TRUE(game.ShowsText("Driven by the getaway crew"));
    EXPECT_TRUE(IsStreetBlurred());

    // Credits is now the one panel on show, so this handler belongs to its Back button, whose link
    // names Options.
    game.Click("OnClickOpenPanel");
    game.Seconds(0.4f);
    EXPECT_THAT(game.Panels(), ElementsAre("Options"));
    game.Click("OnClickOpenIni");
    game.Frames(2);
    EXPECT_THAT(game.Panels(), ElementsAre("Ini"));
    EXPECT_FALSE(IsStreetBlurred());

    // HideAll has to reach panels made in data too, not just those the controller has a method
    // for.
    Gui().OpenPanel("Credits");
    Gui().HideAll();
    EXPECT_THAT(game.Panels(), testing::IsEmpty());
}

// Both faults must stop the Game from being constructed, with a message that names the culprit,
// rather than show up when a button is pressed.
TEST(Screens, ALinkToAMissingPanelOrTwoPanelsOfOneNameAreRefused) {
    const struct {
        const char* text;
        const char* replacement;
        // The first case misspells the target of the Back button. The second renames the panel but
        // not its object, so the message can still tell PanelOptions from PanelCredits. That
        // rename also leaves the Credits button linked to a name that is gone, so the expected
        // text requires the duplicate to be reported before the dead link.
        const char* complaint;
    } cases[] = {
        {"{panel: Options}", "{panel: Optoins}", "opens the panel 'Optoins', which the scene lacks"},
        {"{name: Credits,", "{name: Options,", "two panels are named 'Options': GUI/PanelOptions and GUI/PanelCredits"},
    };
    for (const auto& [text, replacement, complaint] : cases) {
        const Profile profile = WithCredits().WithDataEdit("scenes/gameplay/gui/credits.yaml", text, replacement);
        EXPECT_THAT([&profile] { Game game(profile); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr(complaint)));
    }
}

TEST(Screens, TheUppermostOfTheShownPanelsNamesTheScreen) {
    Game game;
    // Play keeps naming the screen under Dialog or Consumibles, while SaveMe, Wait and News take
    // the name over. With both pages of Player active the cars win, and Mission without a page
    // gives "Unknown".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Play", "Dialog"}, "Gameplay"},
        {{"Play", "Consumibles"}, "Gameplay"},
        {{"Play", "SaveMe"}, "SaveMe"},
        {{"Reward", "Wait"}, "Waiting"},
        {{"Score", "InfoRecord", "Reward"}, "NewRecord"},
        {{"Ini", "News", "Dialog"}, "News"},
        {{"Shop", "BuyBox", "BuyBoxInfo"}, "BoxInfoRewards"},
        {{"Player", "Car", "Skin"}, "PlayerCars"},
        {{"Mission"}, "Unknown"},
    };
    for (const auto& [shown, name] : cases) {
        Gui().HideAll();
        // Activates the objects directly, past the controller's open methods, so combinations
        // arise that those methods might not allow. The order within a case doesn't matter, as
        // panels are switched on in the order of Panels().
        for (Panel* panel : Gui().Panels()) {
            if (std::ranges::count(shown, panel->name) > 0) panel->Owner().SetActive(true);
        }
        EXPECT_EQ(Gui().GetActivePanelName(), name) << name;
    }
}

TEST(Screens, TabsIgnoreTheTapThatOpenedTheScreenAndTheOpenPage) {
    Game game;
    // Calling the callbacks directly lets no frame pass between them, so the skin tab counts as
    // part of the tap that opened the screen and the cars stay.
    GUICallbacks::Instance()->OnClickOpenPlayer();
    GUICallbacks::Instance()->OnClickOpenPlayerSkin();
    EXPECT_TRUE(Gui().IsPanelCar());
    game.Click("OnClickOpenPlayerSkin");
    // The skins are already open by now, so this click must not report the screen again: the count
    // below stays at 1.
    game.Click("OnClickOpenPlayerSkin");
    EXPECT_EQ(game.Traced("screen Skins"), 1);
    EXPECT_TRUE(Gui().buySkinBtt->Owner().Child("Active")->IsActive());
    EXPECT_FALSE(Gui().buyCarBtt->Owner().Child("Active")->IsActive());
}

TEST(Screens, AChangeClosesEveryOverlayWithoutAnsweringTheDialog) {
    Game game;
    bool answered = false;
    // Three overlays are stacked here, dialog, wait and reward, and opening Options has to clear
    // them all along with the blur. The dialog goes away unanswered, so its callback must not run,
    // not even with false.
    Dialog::Create("Title", "Message")->OnComplete.Add([&answered](bool) { answered = true; });
    Gui().OpenPanelWait();
    Gui().OpenPanelReward(GUIController::RewardType::Box);
    EXPECT_TRUE(Gui().IsBlurEnabled());
    Gui().OpenPanelOptions();
    EXPECT_THAT(game.Panels(), ElementsAre("Options"));
    EXPECT_FALSE(Gui().IsBlurEnabled());
    EXPECT_FALSE(answered);

    Gui().OpenPanelIni();
    // The menu was asked for in the same frame as Options, so the request is dropped. Seven frames
    // later the same call is obeyed.
    EXPECT_TRUE(Gui().IsPanelOptions());
    game.Frames(7);
    Gui().OpenPanelIni();
    EXPECT_TRUE(Gui().IsPanelIni());
}

// The screens pass over a missing tween, so a layout that lost one would simply stand still.
TEST(Screens, WhatTheyAnimateCarriesItsTween) {
    Game game;
    const GUIController& gui = Gui();
    // Unfolds into one check for each argument, and the type of each picks the ExpectTween
    // overload. The arguments are dereferenced, so a null field would crash here rather than fail.
    const auto expectSlides = [](const auto&... parts) { (ExpectTween<TweenPosition>(*parts), ...); };
    const auto expectGrows = [](const auto&... parts) { (ExpectTween<TweenScale>(*parts), ...); };
    expectSlides(gui.mailButton, gui.facebookButton, gui.twitterButton, gui.googlePlusButton, gui.playLabel,
                 gui.soundOptions, gui.rankingOptions, gui.rateUsOptions, gui.textBoxOpen);
    expectSlides(gui.buyCarBtt, gui.buySkinBtt, gui.buyUpgradeBtt, gui.buyMissionGpBtt, gui.buyMissionDailyBtt,
                 gui.buyMissionCollectBtt, gui.buyConsumBtt, gui.buyBoxBtt);
    expectSlides(gui.carSpark, gui.skinSpark, gui.upgradeSpark, gui.gpSpark, gui.dailySpark, gui.weeklySpark,
                 gui.consumSpark, gui.boxSpark, gui.impulseSpark, gui.shieldSpark, gui.fullmultSpark);
    expectSlides(gui.missionRewardHub, gui.dailyMissionHub, gui.rewardHubSpark, gui.dailyHubSpark, gui.billIconSpark,
                 gui.collectIconSpark);

    expectGrows(gui.missionTitleMM, gui.missionTitleTextMM, gui.missionTitleText2MM, gui.missionTitleTextGP,
                gui.missionTitleText2GP, gui.infoMissionTitleText, gui.infoMissionTitleText2, gui.boxTitle,
                gui.boxTitleText);
    expectGrows(gui.titleDMText, gui.timeDM, gui.rewardDM1_Back, gui.rewardDM2_Back, gui.titleDM2Text, gui.timeDM2,
                gui.titleIconCL, gui.titleTextCL, gui.titleText2CL, gui.timeCL, gui.titleDescCL);
    for (const auto& list : {gui.missionStarsMM, gui.backMissionMM, gui.backMissionGP, gui.backInfoMission}) {
        for (Sprite* sprite : list) expectGrows(sprite);
    }
    // For these labels the tween sits on the parent, which grows with all it holds. The first and
    // last day stand for the whole row.
    for (Label* text : {gui.symbolDMLabel1, gui.symbolDM2Label1, gui.dayDM.front(), gui.dayDM.back()})
        expectGrows(text->Owner().Parent());
    for (Object* mark : gui.completeCL) expectGrows(mark->Parent());
}

TEST(Screens, AMissionListThatLacksARowIsRefused) {
    Profile profile = Veteran();
    // Cutting the last entry leaves this list one short of the rows it has to match, which must be
    // refused at load.
    profile.WithDataEdit("scenes/gameplay/gui/bindings/missions.yaml", ", Week3/Rays]", "]");
    EXPECT_THAT([&profile] { Game game(profile); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("the collect missions needs one entry per row")));
}

TEST(Screens, EveryTextFitsInEveryLanguage) {
    for (const std::string& language : ShippedLanguages()) {
        // The amounts are long on purpose: a text that fits with 9,999,999 coins also has room for
        // fewer digits.
        OpenRoad game(Veteran()
                          .WithLanguage(language)
                          .With("Coin", 9'999'999)
                          .With("Bill", 99'999)
                          .With("Impulse", 9999)
                          .With("UsedSaveMe", "True"));
        // The wait lets panels finish moving and growing before they are measured. ADD_FAILURE
        // doesn't end the test, so a single run lists every text that doesn't fit, in each
        // language.
        const auto look = [&game, language] {
            game.Seconds(0.7f);
            for (const IllFittingLabel& each : IllFittingLabels()) {
                ADD_FAILURE() << language << ": " << each.path << " \"" << each.text << "\" at " << each.fontSize;
            }
        };
        const auto visit = [&](std::initializer_list<const char*> handlers) {
            for (const char* handler : handlers) {
                game.Click(handler);
                look();
            }
        };
        visit({"OnClickGPOpenConsumibles", "OnClickGPCloseConsumibles"});
        Gui().EnableTutorial();
        for (const GameController::TutorialStep& step : Race().tutorialSteps) {
            // A step without a text leaves the previous one standing, and it is measured again.
            if (!step.text.empty()) Gui().EnableTutorialText(Translate(step.text));
            look();
        }
        Gui().DisableTutorial();
        for (int kind = 0; kind < 3; ++kind) {
            // Exactly one of the three flags is true in each pass, so each kind of reward is shown
            // by itself.
            Gui().ShowRewardHud(kind == 0, kind == 1, kind == 2);
            look();
        }
        game.Seconds(3);
        Record().distance = 99'999'999;
        // Buys all three missions of the group on show. The run is then followed to its end
        // through the InfoRecord and InfoMission panels.
        for (int row = 0; row < 3; ++row) ShopCharacter::Instance()->BuyMission(row);
        visit({"OnClickGPPause", "OnClickGPResume"});
        game.Seconds(4);
        game.CrashHeadOn();
        look();
        game.Until("InfoRecord");
        look();
        TapMiddle(game);
        game.Until("InfoMission");
        look();
        game.FinishRun();
        game.Seconds(2);
        look();
        // While signed out, the leaderboard button opens the sign-in dialog instead of the
        // leaderboard. That gives the dialog's texts a turn, and OnDialogCancel a button to press.
        GameData::SavePlayerConnected(false);
        visit({"OnClickGPBack", "OnClickOpenOptions", "OnClickOMLeaderboard", "OnDialogCancel", "OnClickOpenIni"});
        visit({"OnClickOpenMission", "OnClickOpenMissionDaily", "OnClickOpenMissionCollect", "OnClickOpenMissionGP"});
        // The screen shows three missions at a time, so their texts can be seen only by skipping
        // forward. Each pass buys one mission, and the check stops the clicks once the rest are
        // done.
        for (int mission = 0; mission < Missions::Instance()->MissionCount(); ++mission) {
            if (!GameData::LoadMissionDone(mission)) visit({"OnClickMMBuyMission"});
        }
        // These panels have no handler of their own to list above, so they are opened by name. One
        // that is added in data later is measured without a change here.
        for (const Panel* panel : Gui().PanelsMadeInData()) {
            Gui().OpenPanel(panel->name);
            look();
        }
        visit({"OnClickOpenIni"});
        // An older stored version makes the game believe it was just updated, which brings up the
        // News panel on the menu.
        GameData::SaveBundleVersion("0.1");
        game.Until("News");
        look();
    }
}

TEST(MainMenu, ShowsTheHighScoreAndTheMoney) {
    // The three amounts share no digit. ShowsText accepts a part of a text, so one amount can't be
    // mistaken for a piece of another.
    Game game(Veteran().With("Highscore", 4321).With("Coin", 765).With("Bill", 98));
    game.Seconds(0.5f);
    for (const char* text : {"HIGH SCORE\n4321", "765", "98"}) EXPECT_TRUE(game.ShowsText(text)) << text;
}

TEST(MainMenu, TheFreeBoxWaitsAfterUseAndMeanwhileLeadsToTheShop) {
    Game game(Veteran().WithSettings("phone: {platform: desktop}"));
    EXPECT_TRUE(IsShown(Gui().freeBoxFirstText));
    game.Click("OnClickMMFreeBox");
    // One tap opens the box, and the one after the wait finishes it. The free box is traced as
    // Video, where a bought one is traced as Buy.
    TapMiddle(game);
    game.Seconds(1.2f);
    TapMiddle(game);
    EXPECT_EQ(game.Traced("analytics Safe|Video|"), 1);
    EXPECT_FALSE(IsShown(Gui().freeBoxFirstText) || IsShown(Gui().freeBoxText));

    // During the wait the same button leads to the shop's box page instead of giving a box.
    game.Click("OnClickMMFreeBox");
    EXPECT_TRUE(Gui().IsPanelBuyBox());
    game.Click("OnClickOpenIni");
    // The period is in minutes and the clock moves in seconds, hence the factor of 60. Once it has
    // passed, the offer returns with its regular text, as the first-time text is spent.
    game.MoveClock(ShopCharacter::Instance()->freeBoxWaitPeriod * 60);
    game.Frames(1);
    EXPECT_TRUE(IsShown(Gui().freeBoxText));
    EXPECT_FALSE(IsShown(Gui().freeBoxFirstText));
}

TEST(MainMenu, MailGoesToThePublishersAddress) {
    Game game(Veteran().WithSettings("support: {pelmora: help@pelmora.test}"));
    game.Seconds(1);
    game.Click("OnClickMail");
    // The subject is percent-encoded, with %20 for a space and %28 for an opening bracket. The
    // expected text stops after the version, since the start of a traced line is enough for a
    // match.
    EXPECT_EQ(game.Traced("open mailto:help@pelmora.test?subject=About%20Breakaway%20Dash%20%28ANDROID%20-%20V1.0.0"),
              1);
    // Without a store account there is no recipient, and the mail opens with the address left out.
    AppEventHandlerData::Instance()->accountAndroid = AppEventHandlerData::Account::None;
    game.Click("OnClickMail");
    EXPECT_EQ(game.Traced("open mailto:?"), 1);
}

TEST(News, ComesOnceAfterAnUpdateByItselfOrInPlaceOfARun) {
    for (const bool pressesPlay : {false, true}) {
        Game game(Veteran().With("BundleVersion", "0.9"));
        if (pressesPlay) game.Click("OnClickPlay");
        // With Play pressed the news must be up at once, in place of the run. Otherwise it comes
        // by itself within 3.2 seconds on the menu.
        game.Until("News", pressesPlay ? 0 : 3.2f);
        EXPECT_THAT(game.Buttons(), ElementsAre("OnClickMMCloseNews"));
        game.Click("OnClickMMCloseNews");
        // Longer than the 3.2 seconds the news may take, so a second showing would be caught.
        game.Seconds(4);
        EXPECT_THAT(game.Panels(), ElementsAre("Ini"));
        game.StartRun();
    }
    // A new player has had no update and gets no news, yet the current version is stored, so that
    // the next update can be told apart.
    Game fresh;
    fresh.Seconds(4);
    EXPECT_EQ(fresh.Traced("screen News"), 0);
    EXPECT_EQ(GameData::LoadBundleVersion(), AppEventHandlerData::Instance()->BundleVersion());
}

TEST(Options, TheSoundSwitchIsStoredAndSharedWithThePause) {
    Game game;
    game.Click("OnClickOpenOptions");
    game.Click("OnClickSound");
    EXPECT_EQ(game.SavedText("Sound"), "False");
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(game.ShowsText("SOUND OFF"));

    game.Seconds(0.2f);
    game.Click("OnClickOpenIni");
    game.StartRun();
    game.Click("OnClickGPPause");
    // The pause has its own switch, which must show the state chosen in the options and change the
    // same setting.
    EXPECT_TRUE(Gui().soundBttGP->Child("OFF")->IsActive());
    game.Click("OnClickSound");
    EXPECT_TRUE(Gui().soundBttGP->Child("ON")->IsActive());
    EXPECT_FALSE(AudioListener::IsPaused());
}

TEST(Options, TheLeaderboardAsksBeforeSigningIn) {
    Game game;
    game.Click("OnClickOpenOptions");
    game.Seconds(0.5f);
    game.Click("OnClickOMLeaderboard");
    EXPECT_EQ(game.Traced("service showLeaderboard"), 1);
    // The default profile is signed in, so the first click went straight to the leaderboard. From
    // here on the button has to ask.
    game.Click("SignOut");
    game.Seconds(0.5f);
    game.Click("OnClickOMLeaderboard");
    game.Click("OnDialogCancel");
    // Cancelling must also drop the remembered wish, or a later sign-in would open the leaderboard
    // unasked.
    EXPECT_FALSE(GameData::LoadShowingLeaderboard());
    game.Click("OnClickOMLeaderboard");
    game.Click("OnDialogDone");
    game.Seconds(1);
    // The count covers the whole test: one from before signing out, one after agreeing to sign in,
    // and none for the cancelled attempt.
    EXPECT_EQ(game.Traced("service showLeaderboard"), 2);
}

TEST(Dialog, HasOneCentredButtonOrTwoAndAnswersOnlyItsLatestCaller) {
    Game game;
    std::string answers;
    // The next Create takes the dialog over while this one is still open. Its callback must then
    // never run, so "dropped" may not turn up in the answers.
    Dialog::Create("Notice", "One button")->OnComplete.Add([&answers](bool) { answers += "dropped "; });
    game.Seconds(0.5f);
    EXPECT_THAT(game.Buttons(), ElementsAre("OnDialogDone"));
    EXPECT_NEAR(Gui().dialogYes->WorldCenter().x, 0, 0.002f);

    for (const char* handler : {"OnDialogCancel", "OnDialogDone"}) {
        Dialog::Create("Question", "Two buttons", "Aye", "Nay")->OnComplete.Add([&answers](bool yes) {
            answers += yes ? "yes " : "no ";
        });
        game.Seconds(0.5f);
        EXPECT_THAT(game.Buttons(), UnorderedElementsAre("OnDialogDone", "OnDialogCancel"));
        // A single button sits at x = 0; with two, the yes button moves to the right to make room
        // for the no button.
        EXPECT_GT(Gui().dialogYes->WorldCenter().x, 0.1f);
        game.Click(handler);
        EXPECT_FALSE(Gui().IsPanelDialog() || Gui().IsBlurEnabled());
    }
    // Follows the order of the handlers: Cancel answers false and Done answers true.
    EXPECT_EQ(answers, "no yes ");
}

TEST(WaitOverlay, SwallowsTapsWhileItsClockEmptiesAndRefills) {
    Game game;
    const Sprite& clock = *Gui().guiWait->clock;
    Gui().OpenPanelWait();
    // The figures fit a clock that takes about 120 frames each way. After 61 it is half empty.
    // After 211 it has turned at 120 and refilled for 91, about 0.75. After 271 it has turned
    // again at 240 and is emptying.
    game.Frames(61);
    EXPECT_THAT(game.Buttons(), ElementsAre());
    EXPECT_NEAR(clock.fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(clock.invert);
    game.Frames(150);
    EXPECT_NEAR(clock.fillAmount, 0.75f, 0.02f);
    EXPECT_TRUE(clock.invert);
    game.Frames(60);
    EXPECT_FALSE(clock.invert);
    Gui().ClosePanelWait();
    EXPECT_FALSE(Gui().IsPanelWait() || Gui().IsBlurEnabled());
}

}  // namespace
}  // namespace test
