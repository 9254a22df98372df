/*
 * Plays the main menu in a whole game against a sample cloud, pressing the promotion icon and
 * carousel as a player would. Each test builds a profile that may point at the cloud, starts a
 * game from it, waits for the buttons and then judges by the buttons shown and links opened.
 * "OnClick" belongs to the icon and "ShowView" and "HideView" to the carousel.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/widgets/inspection.h"
#include "support/cloud.h"
#include "support/game.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

class PromotionMenu : public testing::Test {
protected:
    PromotionMenu() { cloud.AddSample(); }

    // The extra settings are appended as text to the cloud's, so they must be whole top-level
    // entries.
    test::Profile Connected(const std::string& moreSettings = "") const {
        return test::Veteran().WithSettings(cloud.Settings() + moreSettings);
    }

    // The server is a real one, which on a busy machine can answer later than a frame of the game waits for it.
    static void AwaitPromotions(test::Game& game) {
        // The limit is in real time, while the loop steps the game 0.1 seconds per turn and sleeps
        // 20 milliseconds for the server's sake. Running out is not a failure here; the caller's
        // next click or check has to notice.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!testing::Value(game.Buttons(), IsSupersetOf({"OnClick", "ShowView"})) &&
               std::chrono::steady_clock::now() < giveUp) {
            game.Seconds(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static int Opened(test::Game& game, const std::string& id) {
        return game.Traced("open https://store.example.com/apps/details?id=com.example." + id);
    }

    test::Cloud cloud;
};

TEST_F(PromotionMenu, ShowsTheSampleAndStillDoesOnceTheServerIsGone) {
    // The installed game must not be offered, and the labels are measured in Spanish further down.
    test::Profile profile = Connected("phone: {installed: [com.example.rocketradish]}").WithLanguage("es");
    {
        test::Game game(profile);
        AwaitPromotions(game);
        game.Click("OnClick");
        EXPECT_EQ(Opened(game, "molemogul"), 1);
        game.Seconds(2);
        EXPECT_THAT(game.Buttons(), Not(Contains("HideView"))) << "whatever the options say, it never opens by itself";

        game.Click("ShowView");
        game.Seconds(0.5f);
        EXPECT_THAT(game.Buttons(), Not(Contains("OnClickPlay")));
        EXPECT_THAT(engine::IllFittingLabels(), testing::IsEmpty());
        // Dragging 300 to the left brings the next title to the middle, where the tap then opens a
        // different game from the icon's.
        game.Drag({700, 1000}, {400, 1000}, 5);
        game.Seconds(1);
        game.Tap({540, 1000});
        EXPECT_EQ(Opened(game, "pancakepileup"), 1);
        game.Click("HideView");
        game.StartRun();
        game.Quit();
    }
    // The first game has ended with its block, so what the second one shows can only come from
    // what the first left in the profile.
    cloud.Stop();
    test::Game game(profile.At("2030-02-01T12:00:00Z"));
    AwaitPromotions(game);
    EXPECT_THAT(game.Buttons(), IsSupersetOf({"OnClick", "ShowView"}));
}

TEST_F(PromotionMenu, ShowsNeitherWithoutAServer) {
    cloud.Stop();
    // Once without any cloud settings and once with the address of a stopped server.
    for (const test::Profile& profile : {test::Veteran(), Connected()}) {
        test::Game game(profile);
        game.Seconds(2);
        // Proves that the menu did come up, so that the missing buttons below mean something.
        EXPECT_THAT(game.Buttons(), Contains("OnClickPlay"));
        EXPECT_THAT(game.Buttons(), Not(Contains(testing::AnyOf("OnClick", "ShowView", "DownloadGame"))));
    }
}

TEST_F(PromotionMenu, ACarouselThatWasStillSlidingInDoesNotCoverTheNextScreen) {
    test::Game game(Connected());
    AwaitPromotions(game);
    game.Click("ShowView");
    // Tapped straight after the click, while the carousel is still moving.
    game.Tap({60, 100});
    game.Seconds(1);
    EXPECT_FALSE(game.Shows("Ini"));
    EXPECT_THAT(game.Buttons(), Not(Contains("HideView")));
    // A transition cut short must also clear its flag.
    EXPECT_FALSE(game.Get("CarouselPromotionsViewController.inMainPanelTransition").Bool());
}

}  // namespace
