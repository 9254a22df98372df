/*
 * Starts a run with the odds of police and bosses at 0, then lets tests place cars and track
 * objects by lane and z, set the speed or leave for the menu.
 */
#include "game/police/chase.h"

#include <stdexcept>

#include "engine/scene/template.h"

namespace test {
using namespace game;

Chase::Chase(const Profile& profile, const StreetTables& street) : Game(street.Over(profile)) {
    Set("GameController.newEnemyOdds", "0");
    Set("BossManager.bossAppearanceProbability", "0");
    StartRun();
    // The police are set up two seconds in.
    Seconds(2.2f);
}

float Chase::Ahead(const Component& thing) {
    return thing.Owner().Position().z - Player().Owner().Position().z;
}

ControllerEnemyRandom& Chase::Send(ControllerEnemyRandom& car, Lane lane, float ahead) {
    // Throws instead of going on, as a car that is not running would make the test look at
    // nothing.
    if (!car.Run()) throw std::runtime_error("the police car refused to come");
    car.positionStand = lane;
    car.Owner().SetPosition({Controller::LaneX(lane), 0, Player().Owner().Position().z + ahead});
    return car;
}

Object& Chase::Lay(const std::string& name, Lane lane, float z) {
    Object& copy = Instantiate(*Template::Load(name), {Controller::LaneX(lane), 0, z}, kNoRotation);
    copy.Get<Item>()->Enable();
    return copy;
}

void Chase::SetPace(float speed) {
    // The maximum is set along with the current speed, so the run does not climb past it.
    Run().speedMax = Record().starterSpeed = Record().speed = speed;
}

void Chase::EndOpeningChase() {
    Record().RestoreSideHit();
    // The result is dropped: if the pursuer stays, this returns quietly after 5 s.
    RunUntil([] { return !Pursuer().IsRunning(); }, 5);
}

void Chase::GoHome() {
    Click("OnClickGPPause");
    Click("OnClickGPHome");
    Until("Ini", 5);
}

}  // namespace test
