// What the driver can tell of the game.

#include <algorithm>

#include "drive/driver.h"
#include "engine/widgets/inspection.h"
#include "game/gui/gui_controller.h"
#include "game/gui/panel.h"
#include "game/police/boss_manager.h"
#include "game/run/controller.h"
#include "game/track/pattern_system.h"

namespace drive {
using namespace game;

// Before the play scene there are no panels, and none shows.
bool Driver::Shows(const std::string& panel) const {
    const GUIController* screens = GUIController::Instance();
    if (!screens) return false;
    const game::Panel* found = screens->FindPanel(panel);
    // False means hidden, or no screens yet; a name that no panel bears is the caller's mistake
    // and throws.
    if (!found) throw DriveError("there is no panel named '" + panel + "'");
    return found->IsShown();
}

std::vector<std::string> Driver::Panels() const {
    const GUIController* screens = GUIController::Instance();
    if (!screens) return {};
    std::vector<std::string> names;
    for (const game::Panel* panel : screens->Panels()) {
        if (panel && panel->IsShown()) names.push_back(panel->name);
    }
    return names;
}

std::vector<std::string> Driver::Buttons() const {
    std::vector<std::string> handlers;
    for (const VisibleButton& button : VisibleButtons()) {
        // A handler is listed once for each button within reach, so it may appear twice; Click's
        // nth tells such buttons apart.
        if (button.reachable) handlers.push_back(button.handler);
    }
    return handlers;
}

std::vector<std::string> Driver::Texts() const {
    return VisibleTexts();
}

// Found in the scene, since the run controller only knows the car once a run has begun.
Vec3 Driver::Car() const {
    for (const Controller* vehicle : FindAll<Controller>()) {
        if (vehicle->IsPlayer()) return vehicle->Owner().Position();
    }
    // With no player's car in the scene the answer is the origin, which looks the same as a car
    // standing there.
    return Vec3(0);
}

std::vector<Driver::PoliceCar> Driver::Police() const {
    std::vector<PoliceCar> cars;
    for (const Controller* vehicle : FindAll<Controller>()) {
        const Vec3 position = vehicle->Owner().Position();
        // Idle cars are parked far above or below the street.
        constexpr float kParkingHeight = 50;
        // Tests the height both ways: cars at 60 and at -60 are left out, and one at exactly 50
        // still counts.
        if (vehicle->IsPlayer() || std::abs(position.y) > kParkingHeight) continue;
        cars.push_back({vehicle->Owner().Name(), position.x, position.z});
    }
    return cars;
}

bool Driver::IsBossOn() const {
    return BossManager::Instance() && BossManager::Instance()->BossIsOnScene();
}

int Driver::Theme() const {
    // Without a pattern system this is 0, and so is ThemeCount, which tells a caller that there
    // are no themes to speak of yet.
    return PatternSystem::Instance() ? PatternSystem::Instance()->CurrentThemeId() : 0;
}

int Driver::ThemeCount() const {
    return PatternSystem::Instance() ? PatternSystem::Instance()->GetNumThemes() : 0;
}

int Driver::Pattern() const {
    // No pattern system gives the same -1 as an empty floor.
    return PatternSystem::Instance() ? PatternSystem::Instance()->CurrentItemPatternIndex() : -1;
}

std::string Driver::PatternName() const {
    const PatternSystem* street = PatternSystem::Instance();
    // Pattern copes with a missing street by itself, so it may be called before the check below.
    const int pattern = Pattern();
    if (!street) return {};
    // The index is checked at both ends: with three patterns, 0 to 2 give a name, while -1 or 3
    // gives an empty one.
    return pattern >= 0 && pattern < std::ssize(street->patternItem) ? street->patternItem[pattern].name
                                                                     : std::string();
}

}  // namespace drive
