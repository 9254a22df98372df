// Long play, random input and a spoilt record. These are short by default; scripts/soak sets BREAKAWAY_SOAK to
// stretch them, and runs them under the sanitizers.

#include <array>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "drive/situations.h"
#include "engine/core/random.h"
#include "engine/widgets/inspection.h"
#include "support/game.h"

namespace test {
namespace {

using namespace engine;

// Multiplies the length of the loops below. An unset variable gives 1, and so do 0, a negative
// number or plain text, which atoi reads as 0; a factor below 1 would leave the loops empty.
int Stretch() {
    const char* factor = std::getenv("BREAKAWAY_SOAK");
    return factor ? std::max(std::atoi(factor), 1) : 1;
}

// The point (1, 1, 1) takes up rotation and scale besides position, so a bad number in any of them
// reaches the sum. ASSERT leaves this function alone, not the caller; a test that is to stop there
// wraps the call in ASSERT_NO_FATAL_FAILURE.
void ExpectAllFinite() {
    for (Object* root : RootObjects()) {
        for (const Object* object : root->Subtree(Inactive::Skip)) {
            const Vec4 corner = object->WorldMatrix() * Vec4(1);
            ASSERT_TRUE(std::isfinite(corner.x + corner.y + corner.z))
                << object->Path() << " at frame " << FrameCount();
        }
    }
}

std::size_t CountObjects() {
    std::size_t count = 0;
    for (Object* root : RootObjects()) count += root->Subtree().size();
    return count;
}

// What a player must always be able to do, whatever went before.
void ExpectPlayable(Game& game) {
    // The game may be anywhere, in a run or under a dialog, so the way begins at the menu. The
    // autopilot stays on afterwards.
    drive::ReachMenu(game);
    game.StartRun();
    const float start = game.Car().z;
    game.SetAutopilot(true);
    game.Seconds(5);
    EXPECT_GT(game.Car().z, start + 15);
    ExpectAllFinite();
}

// Plays at random from one generator, so a seed gives the same acts again as long as the game
// answers alike. It keeps a reference to the game, which must outlive it.
class Monkey {
public:
    Monkey(Game& game, int seed) : game(game), random(seed) {}

    void Act() {
        // The upper bound is left out, so choice runs from 0 to 99 and the limits read as
        // percentages: 40 in 100 tap a button, 12 drag, and the last 13 merely wait.
        const int choice = random.Int(0, 100);
        if (choice < 40) {
            TapAButton();
        } else if (choice < 50) {
            game.Tap(Anywhere());
        } else if (choice < 62) {
            game.Drag(Anywhere(), Anywhere(), random.Int(1, 12));
        } else if (choice < 70) {
            game.Perform(static_cast<Gesture>(random.Int(0, 4)));
        } else if (choice < 76) {
            game.Press(static_cast<Key>(random.Int(0, 5)));
        } else if (choice < 80) {
            // Single phases come without their partners: a touch may end that didn't begin, or
            // begin and stay down.
            game.Touch(static_cast<TouchPhase>(random.Int(0, 4)), Anywhere());
        } else if (choice < 84) {
            game.SetBackground(true);
            game.MoveClock(random.Int(0, 600));
            game.SetBackground(false);
        } else if (choice < 87) {
            // From three days back to just under nine ahead: -3 to 8 whole days plus part of one.
            game.MoveClock(random.Int(-3, 9) * 86400 + random.Int(0, 86400));
        } else {
            game.Frames(random.Int(1, 400));
        }
        game.Frames(random.Int(0, 20));
    }

private:
    // Reaches 20 past each edge of a 1080 by 1920 screen, so some touches miss it.
    Vec2 Anywhere() { return {random.Float(-20, 1100), random.Float(-20, 1940)}; }

    // Covered buttons too: an overlay must keep the tap from them.
    void TapAButton() {
        const auto buttons = VisibleButtons();
        if (!buttons.empty()) game.Tap(buttons[random.Int(0, static_cast<int>(buttons.size()))].point);
    }

    Game& game;
    RandomGenerator random;
};

class Endurance : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Seeds, Endurance, testing::Range(1, 5));

TEST_P(Endurance, TheAutopilotDrivesOnAndNothingPilesUp) {
    Game game(Veteran().WithSeed(GetParam()));
    game.StartRun();
    drive::KeepDriving(game, 30);
    // Counted after some driving, when the street is already laid, so that the limit below
    // measures growth and not the first build-up.
    const std::size_t objects = CountObjects();
    for (int stretch = 0; stretch < 15 * Stretch(); ++stretch) {
        drive::KeepDriving(game, 10);
        ASSERT_NO_FATAL_FAILURE(ExpectAllFinite());
    }
    game.Picture();
    // Some flying copies and a boss's bombs may be about.
    EXPECT_LT(CountObjects(), objects + 200);
    ExpectPlayable(game);
}

TEST_P(Endurance, AMonkeyLeavesTheGamePlayable) {
    const int seed = GetParam();
    // Seed 1 plays as a newcomer, the even seeds with ads and in Spanish; the coins and bills let
    // the monkey buy.
    Profile profile = (seed == 1 ? Newcomer() : Veteran()).WithSeed(seed).With("Coin", 200000).With("Bill", 40);
    if (seed % 2 == 0) profile.WithSettings("ads: {interstitial: true, banner: true}").WithLanguage("es");

    std::optional<Game> game(profile);
    for (int round = 0; round < 8 * Stretch(); ++round) {
        // Each round has a sequence of its own: seed 2 in round 3 uses 200003.
        Monkey monkey(*game, seed * 100000 + round);
        try {
            for (int act = 0; act < 100; ++act) monkey.Act();
        } catch (const drive::DriveError&) {
            // A driver's error is accepted if an act has quit the game; in a running game it is a
            // failure and goes on up.
            if (!game->HasQuit()) throw;
        }
        // emplace destroys the old game before it builds the new one, so the two don't hold the
        // profile at once.
        if (game->HasQuit()) game.emplace(profile);
        ASSERT_NO_FATAL_FAILURE(ExpectAllFinite());
        if (round % 4 == 0) game->Picture();
        // After the even rounds play resumes from the menu, after the odd ones from wherever the
        // monkey got to.
        if (round % 2 == 0) drive::ReachMenu(*game);
    }
    ExpectPlayable(*game);
}

std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys{"Coin",
                                  "Bill",
                                  "Highscore",
                                  "Records",
                                  "Shield",
                                  "FullMultiply",
                                  "Impulse",
                                  "SelectPlayer",
                                  "SelectSkin",
                                  "Sound",
                                  "Tutorial",
                                  "FirstPlay",
                                  "UsedSaveMe",
                                  "IsFirstTimeUse",
                                  "BundleVersion",
                                  "Races",
                                  "UserId",
                                  "PlayerConnected",
                                  "PlayerConnectionAttemps",
                                  "PlayerAchievements",
                                  "TOTAL_DISTANCE",
                                  "TOTAL_POLICE_HIT",
                                  "USE_FULLMULTIPLY",
                                  "USE_IMPULSE",
                                  "USE_SHIELD",
                                  "USE_MAGIC_BOX",
                                  "DailyMissionTime",
                                  "DailyMissionReward",
                                  "DailyMissionRewardDone",
                                  "CollectMission",
                                  "CollectAmount",
                                  "CollectMissionTime",
                                  "CollectMissionRewardDone",
                                  "FreeBoxCount",
                                  "FreeBoxUsedTime",
                                  "FreeBoxResetTime",
                                  "FacebookButton",
                                  "TwitterButton",
                                  "RateMeFirstPlayDate",
                                  "RateMeLastShown",
                                  "RateNumSessions",
                                  "RateMePosponed",
                                  "RateMeCompleted",
                                  "RateMeNumberTimesPopUpShown",
                                  "SHOWED_ON_START_VERSION",
                                  "SHOW_ON_START_TIMES",
                                  "SHOW_ON_START_PROMOTIONS_HASH_KEY"};
    for (int index = 0; index < 60; ++index) {
        for (const char* prefix : {"Nitro_", "Shield_", "MultScore_", "Player_", "Skin_", "PlayerBox_", "SkinBox_",
                                   "Mission", "DailyMissionSymbol", "DailyMissionSymbolDone"}) {
            keys.push_back(prefix + std::to_string(index));
        }
        keys.push_back("CollectMission" + std::to_string(index) + "Succeed");
    }
    return keys;
}

// Numbers and texts are mixed so that keys meet values of the wrong type too. The two long ones
// are the limits of a 64-bit integer and overflow an int; another holds bytes that aren't valid
// UTF-8, besides format marks and a line break.
const std::array<std::variant<int, std::string>, 9> kRubbish{
    std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 1, "", "\xff\xfe{0}%s\n", "True",
    "9223372036854775807",           "-9223372036854775808"};

// Each kind of rubbish in every key at once, and then mixtures.
class SpoiltRecord : public testing::TestWithParam<int> {};
// The values 0 to 8 each pick one kind of rubbish for all keys; those from 9 on, three by default,
// draw a kind for each key.
INSTANTIATE_TEST_SUITE_P(Rubbish, SpoiltRecord, testing::Range(0, static_cast<int>(kRubbish.size()) + 3 * Stretch()));

TEST_P(SpoiltRecord, StillGivesAGameThatStartsAndPlays) {
    constexpr int kKinds = kRubbish.size();
    RandomGenerator random(GetParam());
    Profile profile;
    for (const std::string& key : StoredKeys()) {
        const auto& rubbish = kRubbish[GetParam() < kKinds ? GetParam() : random.Int(0, kKinds)];
        std::visit([&](const auto& value) { profile.With(key, value); }, rubbish);
    }
    Game game(profile);
    drive::ReachMenu(game);
    // An empty string stands for going back to the menu, from where the next page can be reached.
    for (const char* handler :
         {"OnClickOpenPlayer", "OnClickOpenPlayerSkin", "OnClickOpenPlayerUpgrades", "", "OnClickOpenMission",
          "OnClickOpenMissionDaily", "OnClickOpenMissionCollect", "", "OnClickOpenShop", "OnClickOpenShopBox"}) {
        *handler ? game.Click(handler) : drive::ReachMenu(game);
        game.Seconds(0.5f);
    }
    ExpectPlayable(game);
    // The record may have switched the tutorial on. The autopilot, left on by ExpectPlayable, gets
    // it done before the crash is tried.
    ASSERT_TRUE(drive::DriveUntil(
        game, [&] { return !game.Get("GameController.tutorial").Bool(); }, 120));
    game.SetAutopilot(false);
    game.CrashHeadOn();
    game.FinishRun();
    drive::ReachMenu(game);
}

}  // namespace
}  // namespace test
