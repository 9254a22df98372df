#pragma once

// What the street asks about the run. The street is built in the loader, where there is no run; the answers are then
// those of a game at rest.

#include <vector>

#include "game/prelude.h"

namespace game {

class Controller;

namespace current_run {

// Null before the first run.
Controller* Player();
// The player's car, the random police cars and the XL car, in that order, running or not.
std::vector<Controller*> PlayerAndRandomPolice();
// How far the object is ahead of the player's car along the street. Infinite without a car.
float DistanceAhead(const Object& object);
// Whether the player would hear what happens to another vehicle or object there.
bool IsWithinEarshot(const Object& object);

float RaceTime();
bool InTutorial();
bool IsPlaying();
bool IsPaused();
bool IsPlayerAlive();
bool HasUsedSaveMe();

// Ends once a run is in play.
Routine WaitUntilPlaying();

}  // namespace current_run
}  // namespace game
