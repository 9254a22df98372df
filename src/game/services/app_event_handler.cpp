#include "game/services/app_event_handler.h"

#include "game/foundation/game_data.h"
#include "game/services/app_event_handler_data.h"

namespace game {

bool AppEventHandler::FirstTimeNewVersion() {
    const std::string lastVersion = GameData::LoadBundleVersion();
    return !lastVersion.empty() && lastVersion != AppEventHandlerData::Instance()->BundleVersion();
}

bool AppEventHandler::IsPlayerGameCenterAuthenticated() {
    return GameData::LoadPlayerConnected();
}

}  // namespace game
