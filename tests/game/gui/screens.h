/*
 * Shortens what the GUI tests do often: reach the controller, prepare progress and tap the screen.
 * The helpers that go through a singleton dereference it unchecked, so they need a live Game.
 */
#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/run/open_road.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"

namespace test {

inline game::GUIController& Gui() {
    return *game::GUIController::Instance();
}

inline bool IsShown(const engine::Component* component) {
    return component->IsActiveAndEnabled();
}

// Marks the first missions as done.
inline Profile WithMissionsDone(Profile profile, int count) {
    // The keys count from zero: a count of 2 sets Mission0 and Mission1.
    for (int i = 0; i < count; ++i) profile.With("Mission" + std::to_string(i), 1);
    return profile;
}

inline void CompleteDailyCode() {
    // The symbols of the code are numbered from 1, not from 0.
    for (int number = 1; number <= 4; ++number) game::DailyMission::Instance()->SetSymbolDone(number, true);
}

// "3/20", against the target of that collect mission.
inline std::string GemProgress(int gems, int mission = 0) {
    return std::to_string(gems) + "/" + std::to_string(game::CollectMission::Instance()->missions[mission].amount);
}

inline void TapMiddle(Game& game) {
    // The centre of a screen of 1080 by 1920; another size would need another point.
    game.Tap({540, 960});
}

}  // namespace test
