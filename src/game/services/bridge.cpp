#include "game/services/bridge.h"

#include "engine/core/application.h"

namespace game::Vantor::Bridge {

void logEventGoogleAnalytics(const std::string& category, const std::string& action, const std::string& label) {
    engine::Trace("analytics " + category + "|" + action + "|" + label);
}

void logScreenGoogleAnalytics(const std::string& title) {
    engine::Trace("screen " + title);
}

}  // namespace game::Vantor::Bridge
