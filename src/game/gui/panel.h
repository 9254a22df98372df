#pragma once

// A panel says in data what it is, so that a screen needs no code of its own. The screen manager finds every panel of
// the scene as the scene starts; the screen rule, the names that analytics give screens, the blur behind popups, the
// drive tool and the gallery all go by what the panels say.

#include <string>

#include "game/prelude.h"

namespace game {

class Panel : public Component {
public:
    std::string name;        // what its query answers to: "Options" is IsPanelOptions, and the drive tool's name
    std::string screenName;  // what analytics call the screen while it shows; empty for one never named
    int screenRank = 0;      // of the named panels that show, the lowest rank names the screen
    bool blurred = false;    // the street is blurred behind it
    bool closedByScreenRule = true;  // opening any screen closes it

    // It and all its parents are active.
    bool IsShown() const { return Owner().IsActive(); }

    void Describe(Fields& fields) override;
};

// Beside a button bound to OnClickOpenPanel: the panel that it opens, as a screen.
class PanelLink : public Component {
public:
    std::string panel;

    void Describe(Fields& fields) override;
};

// Whether any panel shows that wants the street blurred behind it.
bool IsBlurredPanelShown();

}  // namespace game
