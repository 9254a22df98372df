#pragma once

// Places the letters of a text. Lengths are in the phone's pixels whatever the window, so a text breaks and fits the
// same way everywhere.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Fields;

struct TextStyle {
    std::string font = "heavy";  // a name from fonts.yaml
    float fontSize = 48;
    float lineSpacing = 1.1f;  // of the font size
    float outline = 0;         // pixels, up to a fifth of the font size
    Color outlineColor{0.106f, 0.137f, 0.314f, 1};
    float shadow = 0;                  // pixels downward
    std::optional<Color> shadowColor;  // the outline's unless given

    void Describe(Fields& fields);
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The room that a text has.
struct TextBox {
    Vec2 size{0};        // 0 along an axis without a limit
    float align = 0.5f;  // of the lines with one another: 0 left, 1 right
    bool wrap = true;
    bool shrink = true;

    friend bool operator==(const TextBox&, const TextBox&) = default;
};

struct TextLayout {
    struct Letter {
        char32_t code;
        Vec2 origin;  // on the baseline, from the bottom left of the whole text
    };

    std::vector<Letter> letters;
    // Outline included, with equal room above the first line's capitals and below the last baseline.
    Vec2 size{0};
    float fontSize = 0;  // after shrinking
    int lineCount = 0;
    bool overflows = false;
};

TextLayout LayOutText(const std::string& text, const TextStyle& style, const TextBox& box);

// Lays a text out again only when something about it has changed.
class CachedTextLayout {
public:
    const TextLayout& Get(const std::string& newText, const TextStyle& newStyle, const TextBox& newBox);

private:
    std::string text;
    TextStyle style;
    TextBox box;
    std::optional<TextLayout> layout;
};

}  // namespace engine
