/*
 * Registers the two panel components with their fields, and answers whether the street needs
 * blurring by going through the screen manager's panels.
 */
#include "game/gui/panel.h"

#include "engine/scene/fields.h"
#include "game/gui/gui_controller.h"

namespace game {

REGISTER_COMPONENT(Panel);
REGISTER_COMPONENT(PanelLink);

void Panel::Describe(Fields& fields) {
    FIELD(name);
    FIELD(screenName);
    FIELD(screenRank);
    FIELD(blurred);
    FIELD(closedByScreenRule);
}

void PanelLink::Describe(Fields& fields) {
    FIELD(panel);
}

// False while there is no screen manager; null entries in its list are passed over.
bool IsBlurredPanelShown() {
    const GUIController* screens = GUIController::Instance();
    if (!screens) return false;
    return std::ranges::any_of(screens->Panels(),
                               [](const Panel* panel) { return panel && panel->blurred && panel->IsShown(); });
}

}  // namespace game
