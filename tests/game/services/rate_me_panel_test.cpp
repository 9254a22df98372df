/*
 * Plays the game through its menus to find out when the rating prompt appears, what its answers
 * lead to and when it comes back. The helpers raise the event of an opened box and click through
 * the two questions, while the tests move the clock and restart the game on a shared profile.
 * Saved values, opened addresses and analytics lines show the outcome.
 */
#include "game/services/rate_me_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/widgets/inspection.h"
#include "game/gui/gui_controller.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

constexpr int kDay = 86400;
constexpr const char* kStorePage = "open https://store.example.com/apps/details?id=com.example.breakawaydash";

class RatingPrompt : public testing::Test {
protected:
    // First played 27 hours before the game's clock starts.
    static Profile Regular() { return Veteran().With("RateMeFirstPlayDate", "2029-12-31 09:00:00"); }

    // The first frames let the game start up before the event is raised, and the second afterwards
    // gives the prompt time to appear. That second also counts towards the play time the tests
    // measure.
    static bool AsksAfterABox(Game& game) {
        game.Frames(3);
        GUIController::Instance()->OnPlayerOpenedBox.Raise();
        game.Seconds(1);
        return game.Shows("RateMe");
    }

    // Clicks through both questions. Each must show exactly two buttons and labels that fit, and
    // after the second answer the prompt must be gone.
    static void Answer(Game& game, const std::string& first, const std::string& second) {
        for (const std::string& handler : {first, second}) {
            EXPECT_TRUE(IllFittingLabels().empty());
            EXPECT_EQ(game.Buttons().size(), 2) << "only one question at a time";
            game.Click(handler);
            game.Seconds(1);
        }
        EXPECT_FALSE(game.Shows("RateMe"));
    }

    TimeZone zone{"UTC"};
};

TEST_F(RatingPrompt, OnTheFirstDayNeedsASecondStartAndFourMinutes) {
    const Profile profile = Veteran();
    {
        Game first(profile);
        // 300 seconds are more than the four minutes needed, so it is the missing second start
        // that holds the prompt back.
        first.MoveClock(300);
        EXPECT_FALSE(AsksAfterABox(first));
        EXPECT_EQ(first.Saved("RateNumSessions"), 1);
    }
    Game second(profile);
    // The box opens about 231 seconds into this start, short of 240. Moving on by 10 passes the
    // limit, but only a new box brings the prompt.
    second.MoveClock(230);
    EXPECT_FALSE(AsksAfterABox(second));
    second.MoveClock(10);
    second.Seconds(1);
    EXPECT_FALSE(second.Shows("RateMe")) << "the early box is forgotten";
    EXPECT_TRUE(AsksAfterABox(second));
}

TEST_F(RatingPrompt, OneStartIsEnoughOnceTheFirstDayIsOverOrItsDateIsUnreadable) {
    {
        Game game;
        game.Frames(3);
        game.MoveClock(kDay);
        EXPECT_TRUE(AsksAfterABox(game));
    }
    Game game(Veteran().With("RateMeFirstPlayDate", "once upon a time"));
    EXPECT_TRUE(AsksAfterABox(game));
    // A date that cannot be read is saved as the earliest possible one, so the first day is long
    // over and no count of starts is needed.
    EXPECT_EQ(game.SavedText("RateMeFirstPlayDate"), "0001-01-01 00:00:00");
    EXPECT_EQ(game.Saved("RateNumSessions"), 0);
}

TEST_F(RatingPrompt, AHighScoreMustBeWorthItAndWaitsForTheScoreScreen) {
    Game game(Regular());
    for (const int score : {14000, 15000}) {
        game.StartRun();
        game.Set("GameAttribute.distance", std::to_string(score));
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_FALSE(game.Shows("RateMe"));
        game.Seconds(0.5f);
        // Only the higher score leads to the prompt, and only half a second after the run is
        // finished, not at once.
        EXPECT_EQ(game.Shows("RateMe"), score == 15000);
    }
    game.Seconds(0.5f);
    Answer(game, "OpenRatingPanel", "CloseRatingPanel");
    // The number before the 3 counts how often the player has been asked; the next test follows it
    // from 1 to 3.
    EXPECT_EQ(game.Traced("analytics PopUpRating|Yes_No|NewHighScore_1_3"), 1);
}

TEST_F(RatingPrompt, ReturnsTwoDaysAfterAnyAnswerButARating) {
    const Profile profile = Regular().WithLanguage("es");
    {
        Game game(profile);
        ASSERT_TRUE(AsksAfterABox(game));
        Answer(game, "OpenFeedbackPanel", "Feedback");
        EXPECT_EQ(game.Traced("open mailto:support@pelmora.example?subject="), 1);
        EXPECT_EQ(game.Traced("analytics PopUpRating|No_Yes|MagicBox_1_3"), 1);

        // The check itself takes about a second, so it still ends within the two days. The 10
        // seconds added below carry the clock past them.
        game.MoveClock(2 * kDay - 10);
        EXPECT_FALSE(AsksAfterABox(game));
        game.MoveClock(10);
        ASSERT_TRUE(AsksAfterABox(game));
        Answer(game, "OpenFeedbackPanel", "CloseFeedbackPanel");
        EXPECT_EQ(game.Traced("analytics PopUpRating|No_No|MagicBox_2_3"), 1);
    }
    {
        // The copied profile leads to the same saved data. The last answer fell shortly after noon
        // on 3 January, so at 11:00 on the 5th about an hour is missing, and 3700 seconds cover
        // it.
        Game game(Profile(profile).At("2030-01-05T11:00:00Z"));
        EXPECT_FALSE(AsksAfterABox(game));
        game.MoveClock(3700);
        ASSERT_TRUE(AsksAfterABox(game));
        Answer(game, "OpenRatingPanel", "Rate");
        EXPECT_EQ(game.Traced(kStorePage), 1);
        EXPECT_EQ(game.Traced("analytics PopUpRating|Yes_Yes|MagicBox_3_3"), 1);
    }
    // Almost a year later the prompt still stays away, because the last answer was a rating.
    Game game(Profile(profile).At("2031-01-01T12:00:00Z"));
    EXPECT_FALSE(AsksAfterABox(game));
}

TEST_F(RatingPrompt, TheOptionsButtonOpensTheStoreToo) {
    Game game;
    game.Click("OnClickOpenOptions");
    game.Click("RateFromSettings");
    EXPECT_EQ(game.Traced(kStorePage), 1);
    EXPECT_EQ(game.Traced("analytics RatingButton|1|Yes"), 1);
}

}  // namespace
}  // namespace test
