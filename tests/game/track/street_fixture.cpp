/*
 * Builds small streets for tests and drives the car on them. StreetTables writes scene and
 * patterns as YAML, Over puts them into a Profile, and Street starts a run on it without random
 * enemies, bosses or a growing speed. Things are then placed relative to the car, and driving or
 * steering lets game time pass up to a limit.
 */
#include "game/track/street_fixture.h"

#include <fmt/format.h>

#include "engine/scene/template.h"
#include "game/police/boss_manager.h"

namespace test {

using namespace game;

std::string StreetTables::TunnelPatterns() {
    std::string patterns;
    for (const char piece : std::string("TUYqrsQWZ")) {
        // T, for instance, gives T0 for level 0 and T1 for level 1, each with the piece 16th in
        // the middle lane.
        for (const int level : {0, 1}) {
            patterns +=
                fmt::format("{{name: {0}{1}, level: {1}, lanes: ['', '...............{0}', '']}}, ", piece, level);
        }
    }
    return patterns;
}

std::string StreetTables::Scene() const {
    constexpr const char* kScene = R"(
- name: PatternSystemManager
  PatternSystem: {{
    {fields}
    floor_Pref: street/floor, spawnObj_Pref: street/spawn_marker, floorMaterialSelector: street/floor_materials.yaml,
    difficultyTimeMin: [20, 60], difficultyTimeMax: [30, 80],
    items: {{
      legend: {{o: {{template: pickups/coin, height: 0.6}}, '#': obstacles/barrier_low, /: obstacles/ramp,
               T: tunnels/three_lanes_entrance, U: tunnels/three_lanes_corridor, Y: tunnels/three_lanes_exit,
               q: {{template: tunnels/left_lanes_entrance, mirror: Q}}, r: tunnels/left_lanes_corridor,
               s: tunnels/left_lanes_exit, Q: tunnels/right_lanes_entrance, W: tunnels/right_lanes_corridor,
               Z: tunnels/right_lanes_exit}},
      patterns: [{{name: clear, level: 0, lanes: ['', '', '']}}, {patterns}],
      fallback: clear, tutorial: [{tutorial}], boss: [{boss}]}},
    buildings: {{legend: {{b: bare_building, X: street/crossing}}, patterns: [{buildings}]}}}}
)";
    // Only the template's own braces are doubled. The inserted texts are not parsed again, so
    // theirs stay single.
    return fmt::format(fmt::runtime(kScene), fmt::arg("fields", fields), fmt::arg("patterns", patterns),
                       fmt::arg("tutorial", tutorial), fmt::arg("boss", boss), fmt::arg("buildings", buildings));
}

Profile StreetTables::Over(Profile profile) const {
    return profile.WithData("scenes/loader/track.yaml", Scene())
        .WithData("templates/bare_building.yaml", "Building: {}");
}

Street::Street(const Profile& profile) : Game(profile), files(profile) {
    // Set before the run starts, so that no enemy is there from the outset.
    Set("EnemyManager.maxRandomEnemies", "0");
    StartRun();
    BossManager::Instance()->SetBossAppearanceProbability(0);
    Run().speedAddEveryDistance = 1e9;
    Record().RestoreSideHit();
}

Object& Street::Spawn(const std::string& name, Vec3 place) const {
    // Only the car's z is added, so x and y are measured on the road, not from the car.
    return Instantiate(*Template::Load(name), place + kForward * Car().z, kNoRotation);
}

Object& Street::Make(const std::string& yaml, Vec3 place) {
    // A new name each time keeps a template made earlier from being taken for this one.
    const std::string name = fmt::format("made_{}", ++made);
    files.WithData("templates/" + name + ".yaml", yaml);
    return Spawn(name, place);
}

bool Street::Drive(float distance) {
    const float goal = Car().z + distance;
    // A crash ends the wait as well, and then the result is false. Only running out of time fails
    // the test here.
    EXPECT_TRUE(RunUntil([&] { return Car().z >= goal || !IsAlive(); }, 120)) << "the car is stuck";
    return IsAlive();
}

void Street::SteerTo(int lane) {
    const float x = GameController::GetSizeLaneX() * static_cast<float>(lane);
    // Two swipes reach from one outer lane to the other. Each change must finish before the lane
    // is compared again.
    for (int swipe = 0; swipe < 2 && std::abs(Player().GetCurrentLaneX() - x) > 0.1f; ++swipe) {
        Perform(Player().GetCurrentLaneX() < x ? Gesture::SwipeRight : Gesture::SwipeLeft);
        RunUntil([&] { return !Player().IsChangingLane(); }, 1);
    }
}

bool IsParked(const Component& component) {
    return component.Owner().Position() == kParkingPlace;
}

}  // namespace test
