#pragma once

#include <string>

#include "game/prelude.h"

namespace game {

// The one modal question or notice. Opening another replaces it, handlers included:
//     Dialog::Create(title, message, yes, no)->OnComplete.Add(this, &Caller::OnAnswer);
class Dialog {
public:
    // True for yes. The panel closes after the handlers have run.
    Event<bool> OnComplete;

    static Dialog* GetInstance() { return &Shared<Dialog>(); }
    static Dialog* Create(const std::string& title, const std::string& message, const std::string& yes,
                          const std::string& no);
    // With a single "OK" button.
    static Dialog* Create(const std::string& title, const std::string& message);

    void OnDialogDone();
    void OnDialogCancel();
};

}  // namespace game
