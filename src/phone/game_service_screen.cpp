/*
 * Shows the game service's leaderboard and achievements by asking GameService for them after a
 * frame, so neither component keeps a copy that could go stale. ShowScreen opens the leaderboard
 * layout and then hands it the board; a row finds its achievement by the id in its layout.
 */
#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "phone/game_service.h"
#include "phone/screen.h"

namespace phone {

using namespace engine;

namespace {

// Both follow the service frame by frame, because the screen can open before a sign-in's sync is through.
class LeaderboardScreen final : public Screen {
public:
    std::optional<std::string> leaderboard;

    void Describe(Fields& fields) override {
        Screen::Describe(fields);
        FIELD(score);
        FIELD(noScore);
        HANDLER(SignOut);
    }

private:
    void AfterFrame() override {
        const std::optional<std::int64_t> best = GameService::Instance().BestScore(leaderboard);
        // An empty optional means no score. A best of 0 is still a score: it shows "0" and hides
        // noScore.
        score->SetText(best ? std::to_string(*best) : "");
        noScore->SetActive(!best);
    }

    void SignOut() {
        GameService::Instance().Disconnect();
        Close();
    }

    Ref<Label> score;
    Ref<Object> noScore;
};

class AchievementRow final : public Component {
public:
    void Describe(Fields& fields) override {
        FIELD(id);
        FIELD(unlocked);
        FIELD(locked);
    }

private:
    void AfterFrame() override {
        const bool isUnlocked = GameService::Instance().IsUnlocked(id);
        unlocked->SetActive(isUnlocked);
        locked->SetActive(!isUnlocked);
    }

    std::string id;
    Ref<Object> unlocked, locked;
};

}  // namespace

REGISTER_COMPONENT(LeaderboardScreen);
REGISTER_COMPONENT(AchievementRow);

void GameService::ShowScreen(std::optional<std::string> leaderboard) {
    // With a leaderboard already open the call does nothing, and that screen keeps the board it
    // was given.
    if (!FindAll<LeaderboardScreen>().empty()) return;
    Screen::Open<LeaderboardScreen>("leaderboard").leaderboard = std::move(leaderboard);
}

}  // namespace phone
