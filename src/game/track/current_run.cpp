/*
 * Answers questions about the run from two singletons, GameController for vehicles and race time
 * and GameAttribute for the state of play. Each is looked up anew on every call and may be absent,
 * in which case the answer is null, empty, zero, false or infinite.
 */
#include "game/track/current_run.h"

#include <limits>

#include "game/foundation/sound_manager.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game::current_run {

Controller* Player() {
    const GameController* game = GameController::Instance();
    return game ? game->GetPlayerController() : nullptr;
}

std::vector<Controller*> PlayerAndRandomPolice() {
    const GameController* game = GameController::Instance();
    if (!game) return {};
    std::vector<Controller*> vehicles{game->GetPlayerController()};
    for (ControllerEnemyRandom* police : game->RandomEnemiesAndXL()) vehicles.push_back(police);
    // The player's entry is null before there is a car, so nulls are dropped here and callers can
    // use each pointer unchecked.
    std::erase(vehicles, nullptr);
    return vehicles;
}

// Negative once the player has passed the object. The infinite fallback makes tests for being near
// fail and tests for being far succeed.
float DistanceAhead(const Object& object) {
    const Controller* player = Player();
    return player ? object.Position().z - player->Owner().Position().z : std::numeric_limits<float>::infinity();
}

bool IsWithinEarshot(const Object& object) {
    const Controller* player = Player();
    return player && glm::distance(object.Position(), player->Owner().Position()) <
                         SoundManager::Instance()->MaxAudibleEnemyDistance();
}

float RaceTime() {
    const GameController* game = GameController::Instance();
    return game ? game->raceTime : 0;
}

bool InTutorial() {
    const GameController* game = GameController::Instance();
    return game && game->IsDoingTutorial();
}

bool IsPlaying() {
    const GameAttribute* record = GameAttribute::Instance();
    return record && record->isPlaying;
}

bool IsPaused() {
    const GameAttribute* record = GameAttribute::Instance();
    return record && record->pause;
}

bool IsPlayerAlive() {
    const GameAttribute* record = GameAttribute::Instance();
    return record && record->life > 0;
}

bool HasUsedSaveMe() {
    const GameAttribute* record = GameAttribute::Instance();
    return record && record->saveMeCount > 0;
}

// Tests before it waits, so a run already in play costs no frame.
Routine WaitUntilPlaying() {
    while (!IsPlaying()) co_await NextFrame();
}

}  // namespace game::current_run
