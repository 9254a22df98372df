/*
 * Updates high score displays when they are enabled. The record label depends on a flag that
 * GUIController::EndRace() sets; reading it here also clears it, so the label shows once per
 * record.
 */
#include "game/gui/high_score_labels.h"

#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"

namespace game {

REGISTER_COMPONENT(ShowHighestScore);
REGISTER_COMPONENT(ShowOnNewHighScore);

void ShowHighestScore::OnEnable() {
    if (IsStreetLoaded()) SetNumber(*Get<Label>(), GameData::LoadHighScore());
}

void ShowOnNewHighScore::Describe(Fields& fields) {
    FIELD(target);
}

void ShowOnNewHighScore::OnEnable() {
    GUIController* screens = GUIController::Instance();
    target->SetActive(screens && screens->ShowRecordLabel());
    if (screens) screens->SetShowRecordLabel(false);
}

}  // namespace game
