/*
 * Starts the game from its loading screen and checks that the bar fills gradually before the play
 * scene opens, and that an install is reported once in the life of a saved record.
 */
#include <gmock/gmock.h>

#include "engine/widgets/sprite.h"
#include "support/game.h"

namespace test {
namespace {

TEST(Loader, FillsItsBarInStepsAndThenOpensThePlayScene) {
    const Profile profile = Veteran();
    drive::Driver game(profile.Prepare());
    std::vector<float> values;
    const auto hasOpened = [&values] {
        // Tested before the bar is looked up, because at(0) throws if the new scene has no
        // progress bar.
        if (engine::CurrentSceneName() == "GamePlay") return true;
        values.push_back(engine::FindAll<engine::ProgressBar>().at(0)->Value());
        return false;
    };
    ASSERT_TRUE(game.RunUntil(hasOpened, 10));
    EXPECT_TRUE(std::ranges::is_sorted(values));
    // One value strictly between 0 and 0.5 rules out a bar that jumps straight to the end.
    EXPECT_THAT(values, testing::Contains(testing::AllOf(testing::Gt(0.0f), testing::Lt(0.5f))));
    EXPECT_EQ(values.back(), 1);
}

TEST(Loader, ReportsTheInstallOnTheFirstStartOnly) {
    const Profile profile = Newcomer();
    {
        Game game(profile);
        game.Seconds(1);
        EXPECT_EQ(game.Traced("analytics Install|_|_"), 1);
        EXPECT_EQ(game.Traced("analytics LoadScreen|Start|Start_ftue"), 1);
    }
    // The block above has ended the first game, so this one starts on the record it left in the
    // same profile.
    Game game(profile);
    EXPECT_EQ(game.Traced("analytics Install"), 0);
    EXPECT_EQ(game.Traced("analytics LoadScreen|Start|Start"), 1);
    EXPECT_EQ(game.Traced("analytics LoadScreen|Start|Start_ftue"), 0);
}

}  // namespace
}  // namespace test
