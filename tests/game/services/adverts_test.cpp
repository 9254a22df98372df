/*
 * Checks rewarded videos, interstitials and the banner through what the player meets: panels,
 * buttons, sound and the position of the car. Tests crash or leave the app to bring up an advert,
 * then either let it play out or close it, and count the calls in the trace by their prefix. Video
 * results reach the game through the event handler, which revives the player, opens a box or pays
 * coins depending on the situation. Adverts must also stop the run and its countdowns while they
 * are on screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/widgets/widget.h"
#include "game/gui/gui_callbacks.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler.h"
#include "game/shop/shop_character.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;
using testing::Not;

// How long a video takes to play out. Tests wait half a second less to look at it running, or half
// a second more to see its reward.
constexpr float kVideoSeconds = 5;

// The video is offered only once the free save-me is spent.
Profile Spender() {
    return Veteran().With("UsedSaveMe", "True");
}

// Returns with the video just started, so the caller's waits count from there. The profile must
// have spent its free save-me, or the video is not on offer.
void CrashAndAskForVideo(Game& game) {
    game.StartRun();
    game.CrashHeadOn();
    game.Click("OnClickGPSaveMeVideo");
}

// Asks the listener as a whole, which is paused both by a running video and by the player's sound
// setting.
bool IsSilenced() {
    return AudioListener::IsPaused();
}

TEST(RewardedVideo, HoldsTheCountdownAndRevivesThenALaterSkipEndsTheRun) {
    Game game(Spender());
    CrashAndAskForVideo(game);
    game.Seconds(kVideoSeconds - 0.5f);
    // Without a video playing, the panel is gone in under four seconds, as the next test shows.
    // Still being there after 4.5 means that the countdown stands still.
    EXPECT_TRUE(game.Shows("SaveMe"));
    EXPECT_TRUE(IsSilenced());

    game.Until("Play", 1);
    game.Seconds(1);
    EXPECT_TRUE(GameController::Instance()->PlayerIsRunning());
    EXPECT_FALSE(IsSilenced());

    game.CrashHeadOn();
    game.Click("OnClickGPSaveMeVideo");
    // Closing the video before its end earns no revival: the panel goes and the run is over.
    game.Click("CloseAdvert");
    game.Seconds(0.5f);
    EXPECT_FALSE(game.Shows("SaveMe"));
    EXPECT_FALSE(GameAttribute::Instance()->isPlaying);
    game.FinishRun();
    // A run that ends right after a rewarded video is not followed by an interstitial.
    EXPECT_EQ(game.Traced("ad showInterstitial"), 0);
}

TEST(RewardedVideo, ThatFailsShowsTheDialogAndLetsTheCountdownGoOn) {
    Game game(Spender().WithDataEdit("adverts.yaml", "by-time: 5", "save-me: 0"));
    CrashAndAskForVideo(game);
    game.Until("Dialog", 0.2f);
    EXPECT_TRUE(game.ShowsText("no video"));
    game.Seconds(1);
    EXPECT_TRUE(game.Shows("SaveMe"));
    // Together with the second above this uses up the countdown, which neither started afresh nor
    // stayed held after the failure.
    game.Seconds(2.5f);
    EXPECT_FALSE(game.Shows("SaveMe"));
    EXPECT_FALSE(GameAttribute::Instance()->isPlaying);
}

TEST(RewardedVideo, OpensTheFreeBoxOnTheMenuOnlyWhenWatchedOut) {
    Game game;
    game.Click("OnClickMMFreeBox");
    game.Seconds(1);
    // Leaves the video after one of its five seconds. No reward panel may open, and the menu's
    // buttons must be within reach again.
    game.Press(Key::Back);
    game.Seconds(1);
    EXPECT_THAT(game.Panels(), testing::ElementsAre("Ini"));
    EXPECT_THAT(game.Buttons(), Contains("OnClickMail"));

    game.Click("OnClickMMFreeBox");
    game.Until("Reward", kVideoSeconds + 0.5f);
    // The abandoned video counts as shown too.
    EXPECT_EQ(game.Traced("ad showRewardedVideo free-box"), 2);
}

TEST(RewardedVideo, PaysCoinsOnAnyOtherScreenWhateverItsZone) {
    Game game(Veteran().With("Sound", "False"));
    game.Click("OnClickOpenPlayer");
    // The zone names the menu's free box, but the player's screen is open, and it is the screen
    // that decides on coins.
    VantorMediation::ShowVideoRewardedWithZone("free-box");
    game.Seconds(kVideoSeconds + 0.5f);
    EXPECT_EQ(game.Saved("Coin"), ShopCharacter::Instance()->freeCoins);
    EXPECT_EQ(game.Traced("analytics CoinsBalanceChange|FreeCoins"), 1);
    // The end of a video must bring back the player's own setting, not simply turn the sound on.
    EXPECT_TRUE(IsSilenced()) << "the player had switched the sound off";
}

TEST(RewardedVideo, IsSkippedOffAPhone) {
    Game game(Spender().WithSettings("phone: {platform: desktop}"));
    CrashAndAskForVideo(game);
    // The revival comes at once, far sooner than a video could have played, and the trace holds no
    // advert call.
    game.Until("Play", 0.2f);
    EXPECT_EQ(game.Traced("ad "), 0);
}

TEST(RewardedVideo, CanAlsoBeReportedAsText) {
    Game game(Spender());
    AppEventHandler& handler = *AppEventHandler::Instance();
    game.StartRun();
    game.CrashHeadOn();
    // Goes straight to the handler with no video shown, so the text alone has to revive the
    // player. The incomplete result below ends the run in the same way.
    handler.IncentivizedAdDisplayListener("incentivized_result_complete", "");
    game.Until("Play", 0.2f);
    game.CrashHeadOn();
    handler.IncentivizedAdDisplayListener("incentivized_result_incomplete", "");
    game.Seconds(0.5f);
    EXPECT_FALSE(GameAttribute::Instance()->isPlaying);
}

TEST(Interstitial, GreetsOnceThenFollowsOnlyAReturnFromElsewhere) {
    Game game(Veteran().WithSettings("ads: {interstitial: true}"));
    game.Seconds(1);
    EXPECT_THAT(game.Buttons(), Not(Contains("OnClickPlay")));
    game.Click("CloseAdvert");
    game.Seconds(1);
    EXPECT_EQ(game.Traced("ad showInterstitial enter-game"), 1);
    // The shorter prefix matches interstitials of whatever placement, so a count of 1 shows that
    // the greeting was the sole one.
    EXPECT_EQ(game.Traced("ad showInterstitial"), 1);

    game.StartRun();
    game.SetBackground(true);
    game.SetBackground(false);
    // Gives the advert time to appear before the car's position is taken as the mark.
    game.Frames(3);
    const float z = game.Car().z;
    game.Seconds(10);
    EXPECT_EQ(game.Car().z, z) << "the run went on behind the advert";
    game.Click("CloseAdvert");
    // Closing the advert does not set the car off at once; the wait leaves room for the count-down
    // to resume.
    game.Seconds(4.5f);
    EXPECT_GT(game.Car().z, z);
    EXPECT_EQ(game.Traced("ad showInterstitial back-to-game-from-background"), 1);
}

TEST(Interstitial, HoldsTheSaveMeCountdownUntilItCloses) {
    Game game(Veteran().WithSettings("ads: {interstitial: true}"));
    game.Seconds(1);
    // The greeting has to go first, as it would cover the menu's play button.
    game.Click("CloseAdvert");
    game.StartRun();
    game.CrashHeadOn();
    game.SetBackground(true);
    game.SetBackground(false);
    game.Seconds(10);
    EXPECT_TRUE(game.Shows("SaveMe")) << "the offer ran out behind the advert";
    game.Click("CloseAdvert");
    // Checked again after the closing because the countdown must go on with the time it had,
    // rather than expire at once. The later wait then runs it out.
    game.Seconds(1);
    EXPECT_TRUE(game.Shows("SaveMe"));
    game.Seconds(2.5f);
    EXPECT_FALSE(game.Shows("SaveMe"));
    EXPECT_FALSE(GameAttribute::Instance()->isPlaying);
    EXPECT_EQ(game.Traced("ad showInterstitial back-to-game-from-background"), 1);
}

TEST(Interstitial, HoldsBackANewcomersFirstRun) {
    Game game(Newcomer().WithSettings("ads: {interstitial: true}"));
    // The newcomer's run is held from the start, so no hint can pass by behind the advert.
    game.Seconds(8);
    EXPECT_TRUE(GameAttribute::Instance()->suspended);
    game.Click("CloseAdvert");
    EXPECT_TRUE(game.RunUntil([&game] { return game.ShowsText("Change lane"); }, 20));
}

TEST(Banner, ARunLeftForTheMenuWhileSuspendedIsNotResumedThere) {
    Game game;
    game.StartRun();
    // As just after a tap on the banner, when the window still takes touches.
    GUICallbacks::Instance()->OnClickGPSuspend();
    game.Click("OnClickGPPause");
    game.Click("OnClickGPHome");
    game.Until("Ini");
    // Coming back to the app resumes a suspended run. Here the run was given up, so the menu must
    // stay the only panel.
    game.SetBackground(true);
    game.SetBackground(false);
    game.Seconds(1);
    EXPECT_EQ(game.Panels(), std::vector<std::string>{"Ini"});
}

TEST(Banner, MovesTheGamesCamerasUpAndButtonsStillHit) {
    Game game(Veteran().WithSettings("ads: {banner: true}"));
    game.Seconds(1);
    EXPECT_EQ(game.Traced("ad showBanner banner-whole-game"), 1);
    EXPECT_FALSE(IsSilenced());
    for (const Camera* camera : Camera::All()) {
        // The banner is 150 high on a screen of 1920, so the game's cameras start that fraction
        // up. The black camera keeps the full screen and fills the strip left free.
        const float bottom = camera->Owner().HasTag("BlackCamera") ? 0 : 150 / 1920.0f;
        EXPECT_EQ(camera->viewport, (Rect{0, bottom, 1, 1})) << camera->Owner().Name();
    }
    // The interface keeps its height of 1920 units in 1770 pixels, so the full width of 1080
    // pixels now spans about 1172 units.
    EXPECT_NEAR(FindObject("GUI")->Get<Widget>()->Size().x, 1080 * 1920 / 1770.0f, 1) << "shades must reach the sides";

    const auto& carousel = *FindObject("PanelIni")->Child("Carousel/Portrait");
    // Half the carousel's width plus half the visible width is the nearest a centred panel can be
    // without showing an edge.
    EXPECT_GE(carousel.LocalPosition().x, (carousel.Get<Widget>()->Size().x + 1080 * 1920 / 1770.0f) / 2)
        << "the parked carousel must stay out of sight";

    game.Tap({200, 75});
    EXPECT_TRUE(game.Shows("Ini")) << "the garage's tab lay here before";
    // A point once at height 75 now lies at 150 + 75 x 1770 / 1920, about 219, so this tap hits
    // the tab and the one before falls into the banner's strip.
    game.Tap({200, 225});
    EXPECT_TRUE(game.Shows("Player"));

    // This rectangle leaves the cameras raised, while an empty one puts them back at the bottom.
    AppEventHandler::Instance()->ChangeCamerasRect({0, 0, 0, -1});
    EXPECT_GT(Camera::Main()->viewport.y, 0);
    AppEventHandler::Instance()->ChangeCamerasRect({});
    EXPECT_EQ(Camera::Main()->viewport.y, 0);
}

}  // namespace
}  // namespace test
