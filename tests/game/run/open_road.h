#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/police/boss_manager.h"
#include "game/track/street_fixture.h"

namespace test {

inline game::GameController& Race() {
    return *game::GameController::Instance();
}

inline game::GameAttribute& Record() {
    return *game::GameAttribute::Instance();
}

inline game::Controller& Player() {
    return *Race().player;
}

// A run under the shipped rules, opening chase and speed growth included, on a street that holds only what the test
// puts there.
class OpenRoad : public Game {
public:
    explicit OpenRoad(const Profile& profile = Veteran()) : Game(StreetTables().Over(profile)) {
        Race().newEnemyOdds = 0;
        StartRun();
        game::BossManager::Instance()->SetBossAppearanceProbability(0);
    }

    // The offset is from the middle of the road, level with the car.
    engine::Object& Put(const std::string& name, engine::Vec3 offset) {
        const engine::Vec3 at = engine::Vec3(0, 0, Car().z) + offset;
        engine::Object& object = engine::Instantiate(*engine::Template::Load(name), at, engine::kNoRotation);
        object.Get<game::Item>()->Enable();
        return object;
    }

    void Collect(const std::string& pickup) {
        Put("pickups/" + pickup, {Car().x, 0.6f, 0.5f});
        Frames(3);
    }

    bool DriveTo(float z) {
        return RunUntil([&] { return Car().z > z || Record().life <= 0; }) && Record().life > 0;
    }

    // Ends the chase that opens the run, so that a side hit is no longer fatal.
    void ShakeOffPursuer() {
        Record().sideHitCounterReset = Record().sideHitCounterSlow = 0;
        RunUntil([] { return Record().SideHitRestored(); });
    }

    void GoHome() {
        Click("OnClickGPPause");
        Click("OnClickGPHome");
        Until("Ini");
    }
};

}  // namespace test
