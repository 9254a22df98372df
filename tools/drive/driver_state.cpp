// What the driver can tell of the game.

#include <algorithm>
#include <array>

#include "drive/driver.h"
#include "engine/widgets/inspection.h"
#include "game/gui/gui_controller.h"
#include "game/police/boss_manager.h"
#include "game/run/controller.h"
#include "game/track/pattern_system.h"

namespace drive {
namespace {

using namespace game;

struct Panel {
    std::string_view name;
    bool (GUIController::*isShown)() const;
};

#define PANEL(name)                          \
    Panel {                                  \
#name, &GUIController::IsPanel##name \
    }
constexpr std::array kPanels{
    PANEL(Ini),         PANEL(Player),    PANEL(Car),          PANEL(Skin),           PANEL(Upgrades),
    PANEL(Mission),     PANEL(MissionGP), PANEL(MissionDaily), PANEL(MissionCollect), PANEL(Shop),
    PANEL(BuyConsum),   PANEL(BuyBox),    PANEL(BuyBoxInfo),   PANEL(Options),        PANEL(News),
    PANEL(RateMe),      PANEL(Play),      PANEL(Pause),        PANEL(SaveMe),         PANEL(Score),
    PANEL(Consumibles), PANEL(Reward),    PANEL(InfoMission),  PANEL(InfoRecord),     PANEL(Dialog),
    PANEL(Wait)};
#undef PANEL

bool IsShown(const Panel& panel) {
    const GUIController* gui = GUIController::Instance();
    return gui && (gui->*panel.isShown)();
}

}  // namespace

bool Driver::Shows(const std::string& panel) const {
    const auto found = std::ranges::find(kPanels, panel, &Panel::name);
    if (found == kPanels.end()) throw DriveError("there is no panel named '" + panel + "'");
    return IsShown(*found);
}

std::vector<std::string> Driver::Panels() const {
    std::vector<std::string> names;
    for (const Panel& panel : kPanels) {
        if (IsShown(panel)) names.emplace_back(panel.name);
    }
    return names;
}

std::vector<std::string> Driver::Buttons() const {
    std::vector<std::string> handlers;
    for (const VisibleButton& button : VisibleButtons()) {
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
    return Vec3(0);
}

std::vector<Driver::PoliceCar> Driver::Police() const {
    std::vector<PoliceCar> cars;
    for (const Controller* vehicle : FindAll<Controller>()) {
        const Vec3 position = vehicle->Owner().Position();
        // Idle cars are parked far above or below the street.
        constexpr float kParkingHeight = 50;
        if (vehicle->IsPlayer() || std::abs(position.y) > kParkingHeight) continue;
        cars.push_back({vehicle->Owner().Name(), position.x, position.z});
    }
    return cars;
}

bool Driver::IsBossOn() const {
    return BossManager::Instance() && BossManager::Instance()->BossIsOnScene();
}

int Driver::Theme() const {
    return PatternSystem::Instance() ? PatternSystem::Instance()->CurrentThemeId() : 0;
}

int Driver::ThemeCount() const {
    return PatternSystem::Instance() ? PatternSystem::Instance()->GetNumThemes() : 0;
}

int Driver::Pattern() const {
    return PatternSystem::Instance() ? PatternSystem::Instance()->CurrentItemPatternIndex() : -1;
}

std::string Driver::PatternName() const {
    const PatternSystem* street = PatternSystem::Instance();
    const int pattern = Pattern();
    if (!street) return {};
    return pattern >= 0 && pattern < std::ssize(street->patternItem) ? street->patternItem[pattern].name
                                                                     : std::string();
}

}  // namespace drive
