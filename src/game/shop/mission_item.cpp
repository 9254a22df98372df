/*
 * Shows a digit of the daily mission in the street only while the mission still lacks it and more
 * than a minimum race time has gone by since the last one shown, and marks it as completed on
 * pickup.
 */
#include "game/shop/mission_item.h"

#include "game/foundation/sound_manager.h"
#include "game/run/game_controller.h"
#include "game/shop/daily_mission.h"

namespace game {

REGISTER_COMPONENT(MissionItem);

void MissionItem::Enable() {
    GameController* game = GameController::Instance();
    if (game && CanSpawnMissionItem() && game->raceTime - game->missionSymbolTime > game->missionSymbolMinTime) {
        CollectableType::Enable();
        // Only a digit that gets shown restarts the wait, which all the digits share.
        game->missionSymbolTime = game->raceTime;
    } else {
        CollectableType::Disable();
    }
}

bool MissionItem::CanSpawnMissionItem() const {
    const DailyMission* daily = DailyMission::Instance();
    return daily && !daily->ExeededTimeDailyMission() && daily->IsSymbolInMission(Digit()) &&
           !daily->IsSymbolCompleted(Digit());
}

void MissionItem::ItemGet(Controller& controller) {
    if (!CanBePickedBy(controller)) return;
    ShowItemEffect(controller);
    HitMissionSymbol();
    SoundManager::Instance()->Play("GetItem");
}

void MissionItem::HitMissionSymbol() {
    DailyMission::Instance()->CompleteSymbol(Digit());
    HideObj();
}

}  // namespace game
