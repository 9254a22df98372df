/*
 * Scores and achievements go in through one service object and come out through another on the
 * same sandbox profile, which shows what reached game-service.json. Score answers are gathered
 * from an event while the sandbox runs frames, and the score screen is judged by its visible
 * texts. Each test sets up its sandbox before it touches the service.
 */
#include "phone/game_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "support/phone_sandbox.h"

namespace test {
namespace {

using phone::GameService;
using testing::Contains;
using testing::ElementsAre;

TEST(GameService, AnswersInALaterFrameAndTellsNoScoreFromZero) {
    PhoneSandbox sandbox;
    GameService& service = GameService::Instance();
    std::vector<std::optional<std::int64_t>> answers;
    service.OnScoreLoaded.Add([&answers](const GameService::ScoreResult& result) { answers.push_back(result.score); });

    service.SubmitScore("played", 0);
    service.LoadPlayerScore("played");
    service.LoadPlayerScore("unplayed");
    // Loading mustn't call back at once; both answers follow within two frames, in the order of
    // asking.
    EXPECT_TRUE(answers.empty());
    sandbox.Frames(2);
    EXPECT_THAT(answers, ElementsAre(0, std::nullopt));
}

TEST(GameService, KeepsTheBestScoreAndTheAchievementsOnDisk) {
    const PhoneSandbox sandbox;
    GameService service;
    // The best score comes second of three, so keeping the first or the last one would fail.
    for (const int score : {500, 900, 700}) service.SubmitScore("board", score);
    service.UnlockAchievement("fast");

    const GameService restarted;
    EXPECT_EQ(restarted.BestScore("board"), 900);
    EXPECT_TRUE(restarted.IsUnlocked("fast"));
    EXPECT_FALSE(restarted.IsUnlocked("slow"));
}

TEST(GameService, SetsAnUnreadableFileAside) {
    const PhoneSandbox sandbox;
    // The first text breaks off inside a value; the second parses as JSON but holds a word where a
    // score belongs.
    for (const char* rubbish :
         {"{\"signedIn\": tr", R"({"signedIn": true, "scores": {"a": "b"}, "achievements": []})"}) {
        sandbox.profile.Write("game-service.json", rubbish);
        GameService service;
        EXPECT_FALSE(service.IsConnected());
        service.SubmitScore("board", 1);
        EXPECT_EQ(GameService().BestScore("board"), 1);
    }
    // Each file set aside gets its own number, so the second doesn't overwrite the first.
    EXPECT_TRUE(exists(sandbox.profile.Path() / "game-service.json.unreadable-1"));
    EXPECT_TRUE(exists(sandbox.profile.Path() / "game-service.json.unreadable-2"));
}

TEST(GameService, ScreenFollowsTheScoreAndFitsEveryLanguage) {
    PhoneSandbox sandbox;
    GameService::ShowScreen("board");
    sandbox.Frames(30);
    EXPECT_THAT(engine::VisibleTexts(), Contains("No score yet"));
    const engine::Object& fast = *engine::FindObject("Fast");
    EXPECT_TRUE(fast.Child("Locked")->IsActive());

    // The largest 32-bit integer has ten digits and tries the width of the labels in each
    // language.
    GameService::Instance().SubmitScore("board", 2147483647);
    GameService::Instance().UnlockAchievement("achievement_fast_skarve");
    for (const std::string& language : engine::Localization::Instance().Languages()) {
        engine::Localization::Instance().SetCurrentLanguage(language);
        sandbox.Frames();
        EXPECT_TRUE(engine::IllFittingLabels().empty());
    }
    EXPECT_THAT(engine::VisibleTexts(), Contains("2147483647"));
    EXPECT_FALSE(fast.Child("Locked")->IsActive());
    sandbox.Click("Close");
    EXPECT_FALSE(engine::IsInterrupted());
}

}  // namespace
}  // namespace test
