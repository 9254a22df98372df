#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/event.h"
#include "engine/core/shared.h"

namespace phone {

// Leaderboards and achievements for one local player, in game-service.json beside the player's record. Every call
// works without a Connect, as for a player whom the phone remembers. Answers are raised in the next frame.
class GameService {
public:
    struct ScoreResult {
        bool succeeded = false;
        std::optional<std::int64_t> score;  // none until one is submitted
    };

    engine::Event<bool> OnConnectionResult;
    engine::Event<> OnPlayerDisconnected;
    engine::Event<const ScoreResult&> OnScoreLoaded;

    GameService();
    static GameService& Instance() { return engine::Shared<GameService>(); }

    // Fails when the file can't be written.
    void Connect();
    void Disconnect();
    bool IsConnected() const { return connected; }

    void LoadPlayerScore(const std::string& leaderboard);
    // A leaderboard keeps the best.
    void SubmitScore(const std::string& leaderboard, std::int64_t score);
    void UnlockAchievement(const std::string& id);
    // Without a leaderboard, the best on any.
    std::optional<std::int64_t> BestScore(const std::optional<std::string>& leaderboard) const;
    bool IsUnlocked(const std::string& id) const { return achievements.contains(id); }

    // One screen shows a leaderboard's best score and the achievements.
    static void ShowScreen(std::optional<std::string> leaderboard = {});

private:
    void Read();
    bool Write() const;

    std::filesystem::path file;
    bool usable = true;  // false while a file that could not be read is in the way
    bool connected = false;
    std::map<std::string, std::int64_t> scores;
    std::set<std::string> achievements;
};

}  // namespace phone
