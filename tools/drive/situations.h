#pragma once

// Ways of bringing the game to a situation, for the scenario tests, the benchmark and the gallery. Each throws
// DriveError when it can't.

#include <functional>
#include <string>

#include "drive/driver.h"

namespace drive {

// Waits for such a button to come within reach, as a player would, and touches it.
void ClickWhenReachable(Driver& driver, const std::string& handler, int nth = 1);
// From wherever the game is, by what a player can do, to the main menu with nothing over it.
void ReachMenu(Driver& driver);
// From the menu or the score screen, through the intro, until the car is the player's.
void StartRun(Driver& driver);

// The autopilot drives, and each crash is followed by a revival on the house. False when the time ran out first.
bool DriveUntil(Driver& driver, const std::function<bool()>& condition, float seconds);
void KeepDriving(Driver& driver, float seconds);

// These hurry the game's own clocks, and drive on until the moment has come.
void DriveIntoTheme(Driver& driver, int theme);
void DriveIntoNight(Driver& driver, bool rain);
void DriveIntoBossFight(Driver& driver);

}  // namespace drive
