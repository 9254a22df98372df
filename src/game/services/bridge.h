#pragma once

#include <string>

// The game's one door to the phone's native services.
namespace game::Vantor::Bridge {

// Analytics go nowhere; they are only shown to a tool that watches the game.
void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label);
void logScreenGoogleAnalytics(const std::string& title);

}  // namespace game::Vantor::Bridge
