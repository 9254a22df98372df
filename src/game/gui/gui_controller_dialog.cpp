/*
 * Fills and toggles the message dialog and passes the wait panel's calls on to guiWait. Opening
 * the dialog also turns the blur on and closing it turns the blur off, so the two calls belong in
 * pairs.
 */
#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_controller.h"
#include "game/gui/gui_wait.h"

namespace game {

void GUIController::DescribeDialog(Fields& fields) {
    FIELD(dialogTitle);
    FIELD(dialogMessage);
    FIELD(dialogYes);
    FIELD(dialogNo);
    FIELD(guiWait);
    fields.AddHandler("OnDialogDone", [] { Dialog::GetInstance()->OnDialogDone(); });
    fields.AddHandler("OnDialogCancel", [] { Dialog::GetInstance()->OnDialogCancel(); });
}

void GUIController::OpenPanelDialog(const std::string& title, const std::string& message, const std::string& yes,
                                    const std::string& no) {
    panelDialog->SetActive(true);
    dialogTitle->SetText(title);
    dialogMessage->SetText(message);
    dialogYes->SetText(yes);
    dialogNo->SetText(no);

    // On its own, the yes button mirrors its right edge about the middle.
    Widget& yesButton = *dialogYes->ParentWidget();
    // For a right anchor of 200 the lone button gets a left anchor of -201; with two buttons the
    // stored left anchor returns.
    yesButton.leftAnchor.absolute = no.empty() ? -dialogYesAnchorRight - 1 : dialogYesAnchorLeft;
    yesButton.rightAnchor.absolute = dialogYesAnchorRight;
    // An empty label for no hides the parent of the label's owner, not just the text.
    dialogNo->Owner().Parent()->SetActive(!no.empty());
    EnableBlur();
}

void GUIController::ClosePanelDialog() {
    panelDialog->SetActive(false);
    DisableBlur();
}

void GUIController::OpenPanelWait() {
    guiWait->OpenPanelWait();
}

void GUIController::ClosePanelWait() {
    guiWait->ClosePanelWait();
}

bool GUIController::IsPanelWait() const {
    return guiWait->IsPanelWait();
}

}  // namespace game
