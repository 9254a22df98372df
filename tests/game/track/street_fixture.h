#pragma once

#include <string>

#include <gmock/gmock.h>

#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/pattern_system.h"
#include "support/game.h"

namespace test {

// The tables of a street of a test's own, as YAML. By default it is an empty road of one theme.
struct StreetTables {
    // Entries beside "clear", an empty pattern of level 0 that is also the fallback. The legend has o (coin),
    // # (low barrier), / (ramp), and the tunnel pieces as the shipped one has them.
    std::string patterns;
    // The legend has b (an empty building) and X (a crossing).
    std::string buildings = "{theme: 0, left: b, right: b}";
    std::string tutorial;
    std::string boss = "{difficulty: 1, pattern: clear, probability: 100}";
    // More fields of the pattern system, each followed by a comma.
    std::string fields;

    // Every kind of tunnel piece at levels 0 and 1, named "T0", "q1" and so on.
    static std::string TunnelPatterns();
    std::string Scene() const;
    Profile Over(Profile profile = Veteran()) const;
};

// A run with no police and no boss, at a speed that stays as it is set.
class Street : public Game {
public:
    explicit Street(const Profile& profile = StreetTables().Over());
    explicit Street(const StreetTables& tables) : Street(tables.Over()) {}

    game::GameController& Run() const { return *game::GameController::Instance(); }
    game::GameAttribute& Record() const { return *game::GameAttribute::Instance(); }
    game::PatternSystem& Patterns() const { return *game::PatternSystem::Instance(); }
    game::Controller& Player() const { return *Run().GetPlayerController(); }

    // A copy of a template, that far to the right of the middle of the road, above it, and ahead of the car.
    engine::Object& Spawn(const std::string& name, engine::Vec3 place) const;
    // The same, enabled as the conveyor enables an item.
    template <class T = game::Item>
    T& Lay(const std::string& name, engine::Vec3 place) const {
        T& item = *Spawn(name, place).Get<T>();
        item.Enable();
        return item;
    }
    // An object given as YAML, likewise.
    engine::Object& Make(const std::string& yaml, engine::Vec3 place = engine::Vec3(0));

    // Runs until the car is that much farther on, or has crashed. False for a crash.
    bool Drive(float distance);
    // Runs until the car is in that lane: -1, 0 or 1.
    void SteerTo(int lane);
    bool IsAlive() const { return Record().life > 0; }

private:
    Profile files;
    int made = 0;
};

bool IsParked(const engine::Component& component);

}  // namespace test
