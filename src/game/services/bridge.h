#pragma once

#include <cstdint>
#include <string>

// The game's one door to the phone's native services.
namespace game::Vantor::Bridge {

// Analytics go nowhere; they are only shown to a tool that watches the game.
void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label);
void logScreenGoogleAnalytics(const std::string& title);

void reportScore(std::int64_t score, const std::string& leaderboardId);

}  // namespace game::Vantor::Bridge
