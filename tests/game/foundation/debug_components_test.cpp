/*
 * Covers the frame rate meter and what depends on it, the small housekeeping components, and the
 * debug panel. The component tests load a few objects from inline YAML into a sandbox and step it
 * frame by frame, with the length of a picture set by hand. The panel tests play the whole game
 * instead and press the panel's buttons, so they also show that the game still works after the
 * tutorial is skipped and the scene reloaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/widgets/text_overlay.h"
#include "game/foundation/debug_controller.h"
#include "game/foundation/frame_rate.h"
#include "support/game.h"
#include "support/phone_sandbox.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;

// The controller is looked up among inactive objects too, because it may be switched off until
// this call activates it. The half second lets the panel open before a test clicks its buttons.
void OpenDebugPanel(Game& game) {
    FindAll<DebugController>(Inactive::Include).at(0)->Owner().SetActive(true);
    game.Click("TogglePanel");
    game.Seconds(0.5f);
}

TEST(FrameRate, MeasuresPicturesAndHidesExtrasBelowTheTarget) {
    Sandbox sandbox;
    sandbox.Load(R"(
- {name: Meter, FrameRateController: {}, FPSDisplay: {}, SetFPS: {fpsTarget: 45}}
- {name: Effect, DisableWhenUnderTargetFps: {targetFps: 32, objectsThatWillBeDisabled: [Extra]}}
- {name: Extra}
)");
    EXPECT_FALSE(sandbox["Extra"].IsActive()) << "nothing is measured yet";
    // Both rates are powers of two, so the picture times add up without rounding. Half a second
    // takes 16 pictures at 32 a second and 8 at 16, and one more frame is run each time.
    for (const int rate : {32, 16}) {
        Shared<GameClock>().pictureSeconds = 1.0f / static_cast<float>(rate);
        sandbox.Frames(rate / 2 + 1);
        // Switching the effect off and on makes it judge the rate afresh, after the new
        // measurement. The target is 32, so a rate of exactly 32 keeps the extra and 16 hides it.
        sandbox["Effect"].SetActive(false);
        sandbox["Effect"].SetActive(true);
        EXPECT_EQ(sandbox["Extra"].IsActive(), rate == 32);
        EXPECT_EQ(OverlayTexts().at(0).text, std::to_string(rate) + " fps");
        EXPECT_EQ(OverlayTexts().at(0).color.g, rate == 32 ? 1 : 0);
    }
    EXPECT_EQ(App().targetFrameRate, 45);
}

TEST(FrameRate, ThirtyExactlyIsPoorAndWithoutAMeterNothingIsHidden) {
    {
        Sandbox sandbox;
        sandbox.Load("[{name: Meter, FrameRateController: {}, FPSDisplay: {}}]");
        // 14 pictures of 1/32 s and one of 1/16 s fill the half second: 15 pictures, so 30 a second exactly.
        Shared<GameClock>().pictureSeconds = 1.0f / 32;
        sandbox.Frames(14);
        Shared<GameClock>().pictureSeconds = 1.0f / 16;
        sandbox.Frames(2);
        ASSERT_EQ(FrameRateController::Instance()->CurrentFrameRate(), 30);
        EXPECT_EQ(OverlayTexts().at(0).text, "30 fps");
        EXPECT_EQ(OverlayTexts().at(0).color.r, 1);
        EXPECT_EQ(OverlayTexts().at(0).color.g, 0);
    }
    // The block above has already ended the sandbox with the meter, so none is running here. The
    // extra starts inactive and has to be switched on, which shows that an unknown rate counts as
    // good enough.
    Sandbox sandbox;
    sandbox.Load(R"(
- {name: Effect, DisableWhenUnderTargetFps: {objectsThatWillBeDisabled: [Extra]}}
- {name: Extra, active: false}
)");
    EXPECT_TRUE(sandbox["Extra"].IsActive());
}

TEST(Housekeeping, ReleasesUnusedAssetsEveryFiveSeconds) {
    struct Asset {
        static std::shared_ptr<Asset> Load(const std::string&) { return std::make_shared<Asset>(); }
    };
    Sandbox sandbox;
    sandbox.Load("[{name: Sweeper, FreeMemoryAtStartUp: {}}]");
    sandbox.Frames(5);
    // Only a weak pointer is kept, so the test itself does not count as a user of the asset.
    const std::weak_ptr<Asset> unused = LoadAsset<Asset>("unused");
    // At 60 frames a second, five seconds are 300 frames. The count stands at 295 after this step
    // and at 305 after the next, so the sweep falls between the two checks.
    sandbox.Frames(290);
    EXPECT_FALSE(unused.expired());
    sandbox.Frames(10);
    EXPECT_TRUE(unused.expired());
}

TEST(Housekeeping, DisablesAnObjectOnAndroidAlone) {
    for (const std::string platform : {"android", "iphone"}) {
        PhoneSandbox sandbox("phone: {platform: " + platform + "}");
        sandbox.Load("[{name: Extra, DisableOnAndroid: {}}]");
        sandbox.Frames();
        EXPECT_EQ(sandbox["Extra"].IsActive(), platform == "iphone");
    }
}

// The inactive child is listed with its atlas and name, while the sprite that has no atlas is
// passed over.
TEST(DebugUIRoot, ListsTheButtonSpritesHiddenOnesToo) {
    Sandbox sandbox;
    const LogCapture log;
    sandbox.Load(R"(
- name: Root
  DebugUIRoot: {}
  children:
    - {name: Hidden, active: false, Sprite: {atlas: Botones2}}
    - {name: Plain, Sprite: {}}
)");
    sandbox.Frames();
    EXPECT_TRUE(log.Has("Botones2 Hidden"));
    EXPECT_FALSE(log.Has("Plain"));
}

TEST(DebugPanel, IsWithinReachOnlyInADebugBuild) {
    const Profile profile = Veteran();
    drive::Driver driver(profile.Prepare());
    driver.Until("Ini");
    EXPECT_THAT(driver.Buttons(), Contains("TogglePanel").Times(kIsDebugBuild ? 1 : 0));
}

TEST(DebugPanel, StepsThroughTheLanguagesAndTriesTheAdverts) {
    const LogCapture log;
    Game game;
    OpenDebugPanel(game);
    // Round them all, and back to the first.
    const std::vector<std::string> languages = engine::Localization::Instance().Languages();
    // Starts at 1 because the first click leaves the language at index 0. With three languages the
    // clicks show indices 1, 2 and 0.
    for (std::size_t step = 1; step <= languages.size(); ++step) {
        game.Click("ChangeLanguage");
        EXPECT_TRUE(game.ShowsText(languages[step % languages.size()]));
    }
    game.Click("ShowQuendaInter");
    EXPECT_TRUE(log.Has("El interstitial no esta ready"));
    game.Click("ShowQuendaRewarded");
    game.Click("CloseAdvert");
    EXPECT_EQ(game.Traced("ad showRewardedVideo test-reward"), 1);
    game.Click("OpenAdTest");
    game.Seconds(0.5f);
    EXPECT_TRUE(game.ShowsText("banner: not loaded\nrewardedvideo: loaded"));
}

TEST(DebugPanel, SkipsTheTutorialAndReloadsIntoAWorkingGame) {
    Game game(Newcomer());
    game.Seconds(4);
    OpenDebugPanel(game);
    game.Click("SkipTutorial");
    EXPECT_EQ(game.SavedText("Tutorial"), "False");

    game.Click("Reload");
    // Going on to open the free box and start a run proves that the reloaded scene is playable,
    // not merely shown.
    game.Until("Ini", 10);
    game.Click("OnClickMMFreeBox");
    game.Click("CloseAdvert");
    game.StartRun();
    game.Seconds(2);

    OpenDebugPanel(game);
    game.Click("ResetData");
    // The key must be gone altogether, not just set back to its starting value.
    EXPECT_FALSE(Prefs().Has("Tutorial"));
}

}  // namespace
}  // namespace test
