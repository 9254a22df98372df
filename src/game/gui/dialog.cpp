/*
 * Opens the shared dialog through the GUI controller and reports the answer to the handlers added
 * after Create returns.
 */
#include "game/gui/dialog.h"

#include "game/gui/gui_controller.h"

namespace game {

Dialog* Dialog::Create(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no) {
    GUIController::Instance()->OpenPanelDialog(title, message, yes, no);
    // Otherwise handlers of an earlier question would receive the answer to this one.
    GetInstance()->OnComplete = {};
    return GetInstance();
}

Dialog* Dialog::Create(const std::string& title, const std::string& message) {
    return Create(title, message, "OK", "");
}

void Dialog::OnDialogDone() {
    OnComplete.Raise(true);
    GUIController::Instance()->ClosePanelDialog();
}

void Dialog::OnDialogCancel() {
    OnComplete.Raise(false);
    GUIController::Instance()->ClosePanelDialog();
}

}  // namespace game
