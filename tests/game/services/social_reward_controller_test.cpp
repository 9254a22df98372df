/*
 * Taps the social network buttons of the main menu and checks when a reward is claimed, paid and
 * thanked for. A tap opens a page outside the game, and the thanks wait for the player's return,
 * so the tests compare the saved coins before and after that return. Connection, platform,
 * installed apps and language come from the profile and decide which buttons appear and whether a
 * tap pays.
 */
#include "game/services/social_reward_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/widgets/widget.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;
using testing::Not;

// The extra text goes inside the braces of the phone's settings, so it must be a further "key:
// value" entry or nothing.
Profile Online(const std::string& more = "") {
    return Veteran().WithSettings("phone: {online: true, " + more + "}");
}

TEST(SocialReward, IsClaimedAndPaidTogetherAtTheTapAndThankedOnTheReturn) {
    const Profile profile = Online();
    {
        Game game(profile);
        game.Seconds(1);
        EXPECT_THAT(game.Texts(), Contains("200").Times(2));
        game.Click("OnClickFacebookButton");
        EXPECT_EQ(game.Traced("open https://friends.example.com/pelmora"), 1);
        // Claim and coins are both saved at the tap, before the player is back, so leaving the
        // game for good in between loses neither.
        EXPECT_EQ(game.SavedText("FacebookButton"), "True");
        EXPECT_EQ(game.Saved("Coin"), 200);

        game.Until("Dialog", 1);
        EXPECT_EQ(game.Saved("Coin"), 200);
        game.Click("OnDialogDone");
        EXPECT_NE(FindObject("Claimed"), nullptr);
        // A second trip to the background must not pay or thank again.
        game.SetBackground(true);
        game.SetBackground(false);
        EXPECT_EQ(game.Saved("Coin"), 200);
    }
    Game restarted(profile);
    restarted.Seconds(1);
    EXPECT_THAT(restarted.Buttons(), Not(Contains("OnClickFacebookButton")));
    EXPECT_THAT(restarted.Buttons(), Contains("OnClickTwitterButton"));
}

TEST(SocialReward, TwoTapsBeforeTheReturnPayTwiceAndAnInstalledAppIsPreferred) {
    Game game(Online("installed: [com.twitter.android]"));
    game.Seconds(1);
    game.Click("OnClickFacebookButton");
    game.Click("OnClickTwitterButton");
    game.Until("Dialog", 1);
    // Both taps pay their 200 although the player returns only once.
    EXPECT_EQ(game.Saved("Coin"), 400);
    EXPECT_EQ(game.Traced("open https://friends."), 1);
    // With the network's app installed, its button opens a different address from the ordinary
    // page.
    EXPECT_EQ(game.Traced("open https://app.chirp."), 1);
}

TEST(SocialReward, OfflineThePageOpensButNothingIsClaimed) {
    Game game(Veteran().WithSettings("phone: {online: false}"));
    game.Seconds(1);
    game.Click("OnClickTwitterButton");
    game.Seconds(1);
    // The page still opens without a connection, but the button stays unclaimed and can be used
    // again later.
    EXPECT_EQ(game.Traced("open "), 1);
    EXPECT_EQ(game.Saved("Coin"), 0);
    EXPECT_THAT(game.Buttons(), Contains("OnClickTwitterButton"));
}

TEST(SocialReward, IsNotPaidAgainWhereTheClaimedButtonComesBack) {
    // On this platform the button is shown although its claim is saved, so the claim has to be
    // checked again at the tap.
    Game game(Online("platform: desktop").With("TwitterButton", "True"));
    game.Seconds(1);
    game.Click("OnClickTwitterButton");
    game.Seconds(1);
    EXPECT_EQ(game.Saved("Coin"), 0);
}

TEST(SocialReward, ChinesePlayersAreOfferedOtherNetworks) {
    for (const bool traditional : {false, true}) {
        const std::string name = traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
        // The Spanish texts are only a carrier: changing the language name inside them makes the
        // game take the player for a Chinese one.
        Game game(Online().WithLanguage("es").WithDataEdit("texts/es.po", "X-Language-Name: Spanish",
                                                           "X-Language-Name: " + name));
        game.Seconds(1);
        EXPECT_THAT(game.Buttons(), Contains("OnClickFacebookButton").Times(traditional ? 1 : 0));
        EXPECT_THAT(game.Buttons(), Not(Contains("OnClickTwitterButton")));
        EXPECT_EQ(game.Traced("service CheckIsPackageInstalled"), 0);

        // The layout is called directly on a button made here, so its anchors can be checked
        // without running on an iPhone.
        SocialRewardController& social = *FindAll<SocialRewardController>().at(0);
        Widget& weibo = Object::Create("Weibo", FindObject("PanelIni")).Add<Widget>();
        weibo.SetSize({148, 195});
        social.socialNetworkButtons["Weibo"] = &weibo.Owner();
        social.LayOutForChineseOnIPhone(traditional);
        EXPECT_EQ(weibo.rightAnchor.absolute, -45);
        // Only the traditional layout hangs the other button from this one.
        EXPECT_EQ(social.socialNetworkButtons["Facebook"]->Get<Widget>()->topAnchor.target == &weibo.Owner(),
                  traditional);
    }
}

}  // namespace
}  // namespace test
