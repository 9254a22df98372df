#pragma once

// What is on the screen, for tools and tests. Every list runs from back to front.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Button;
class Label;

struct VisibleButton {
    Button* button;
    std::string handler;
    Vec2 point;      // in the phone's pixels: its centre, or else a part of it that is not covered
    bool reachable;  // it is enabled, and a press at `point` goes to it
};

std::vector<VisibleButton> VisibleButtons();
// Of the labels and the 3D texts, the empty ones aside.
std::vector<std::string> VisibleTexts();

struct IllFittingLabel {
    Label* label;
    std::string path;
    std::string text;
    float fontSize;  // after shrinking
    bool overflows;  // its own rectangle or the screen
};

inline constexpr float kSmallestReadableFont = 24;

// The visible labels that overflow, or that had to shrink below a readable size.
std::vector<IllFittingLabel> IllFittingLabels(float smallestFont = kSmallestReadableFont);

}  // namespace engine
