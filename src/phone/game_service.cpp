/*
 * Keeps the player's state in memory, reads it from one JSON file at the start and writes the
 * whole file again after a change. Results go out as events through the activity's next frame, so
 * a caller can still add its handler after the call.
 */
#include "phone/game_service.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "phone/activity.h"

namespace phone {

namespace fs = std::filesystem;

GameService::GameService() : file(engine::App().folders.saved / "game-service.json") {
    std::error_code error;
    // No file is the normal first start: nothing is connected, scored or unlocked.
    if (!fs::exists(file, error)) return;
    try {
        Read();
    } catch (const std::exception& problem) {
        engine::LogWarning("{} can't be read and is set aside: {}", file.string(), problem.what());
        fs::path aside;
        // Takes the first free number: with "unreadable-1" there, the file becomes "unreadable-2".
        // The empty path lets the first round in.
        for (int n = 1; aside.empty() || fs::exists(aside, error); ++n) {
            aside = fmt::format("{}.unreadable-{}", file.string(), n);
        }
        fs::rename(file, aside, error);
        // If the file can't be moved away, Write refuses from here on, so its content isn't
        // overwritten.
        usable = !error;
    }
}

void GameService::Read() {
    std::ifstream stream(file);
    const auto json = nlohmann::json::parse(stream);
    // All three are read before any is assigned, so a missing or mistyped member throws and leaves
    // the defaults.
    std::tie(connected, scores, achievements) =
        std::tuple(json.at("signedIn").get<bool>(), json.at("scores").get<decltype(scores)>(),
                   json.at("achievements").get<decltype(achievements)>());
}

// Through a second file, so that a failure leaves the old one whole.
bool GameService::Write() const {
    if (!usable) return false;
    const nlohmann::json json{{"signedIn", connected}, {"scores", scores}, {"achievements", achievements}};
    const fs::path draft = file.string() + ".new";
    std::ofstream stream(draft);
    stream << json.dump(2) << '\n';
    // Closing writes out what is still buffered, so a full disk shows in the stream's state before
    // the draft replaces the file.
    stream.close();
    std::error_code error;
    if (stream) fs::rename(draft, file, error);
    if (stream && !error) return true;
    engine::LogWarning("{} can't be written", file.string());
    return false;
}

void GameService::Connect() {
    // Set before Write, which saves the flag, and taken back if that fails. When already
    // connected, nothing is written and the answer is a success.
    if (!std::exchange(connected, true)) connected = Write();
    // The result is captured now, so a Disconnect in the same frame doesn't alter it.
    Activity::Current().RunNextFrame([this, succeeded = connected] { OnConnectionResult.Raise(succeeded); });
}

void GameService::Disconnect() {
    connected = false;
    Write();
    Activity::Current().RunNextFrame([this] { OnPlayerDisconnected.Raise(); });
}

void GameService::LoadPlayerScore(const std::string& leaderboard) {
    // The score is looked up when the event is raised, so one submitted later in this frame
    // counts.
    Activity::Current().RunNextFrame([this, leaderboard] { OnScoreLoaded.Raise({usable, BestScore(leaderboard)}); });
}

void GameService::SubmitScore(const std::string& leaderboard, std::int64_t score) {
    // An empty optional is less than any number, so a first score is kept even if it is 0 or
    // negative. An equal one isn't written again.
    if (BestScore(leaderboard) >= score) return;
    scores[leaderboard] = score;
    Write();
}

void GameService::UnlockAchievement(const std::string& id) {
    if (achievements.insert(id).second) Write();
}

std::optional<std::int64_t> GameService::BestScore(const std::optional<std::string>& leaderboard) const {
    std::optional<std::int64_t> best;
    for (const auto& [id, score] : scores) {
        if ((!leaderboard || id == leaderboard) && best < score) best = score;
    }
    return best;
}

}  // namespace phone
