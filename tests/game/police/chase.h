#pragma once

#include <string>
#include <vector>

#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/street_fixture.h"

namespace test {

// A run on an empty street, where no police car or boss comes unless the test calls it.
class Chase : public Game {
public:
    using Lane = game::Controller::Position;

    explicit Chase(const Profile& profile = Veteran(), const StreetTables& street = {});

    static game::GameController& Run() { return *game::GameController::Instance(); }
    static game::GameAttribute& Record() { return *game::GameAttribute::Instance(); }
    static game::Controller& Player() { return *Run().GetPlayerController(); }
    static game::ControllerEnemyFollow& Pursuer() { return *Run().GetEnemyFollowController(); }
    // Of the player's car, along the street.
    static float Ahead(const engine::Component& thing);

    // Sends a police car, and moves it to that lane and that far ahead of the player.
    static game::ControllerEnemyRandom& Send(game::ControllerEnemyRandom& car, Lane lane, float ahead);
    static game::ControllerEnemyRandom& Cruiser() { return *Run().GetEnemyRandomController()[0]; }
    static game::ControllerEnemyRandom& SecondCruiser() { return *Run().GetEnemyRandomController()[2]; }
    static game::ControllerEnemyRandom& Truck() { return *Run().GetEnemyRandomControllerXL(); }
    // Lays a track object with its origin at that z.
    static engine::Object& Lay(const std::string& name, Lane lane, float z);

    // As if the run had got this fast by itself.
    static void SetPace(float speed);
    void EndOpeningChase();
    void GoHome();
};

}  // namespace test
