#pragma once

// Diagnostic text over everything else, stated anew for each picture.

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/widget.h"

namespace engine {

struct OverlayText {
    std::string text;
    Rect area;  // the phone's pixels, y down from the top of the screen; the text may run out of it
    int fontSize = 32;
    Color color;
    Side align = Side::TopLeft;
};

// `text` is asked for each picture in which its owner is active and enabled.
void AddOverlayText(const Component& owner, std::function<OverlayText()> text);
// What the overlay would show now.
std::vector<OverlayText> OverlayTexts();

}  // namespace engine
