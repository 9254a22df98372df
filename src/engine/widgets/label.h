#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/widgets/widget.h"

namespace engine {

// A text in UTF-8. It wraps at the widget's width and shrinks until it fits; an axis without a size follows the text.
class Label final : public Widget {
public:
    TextStyle style;
    Side align = Side::Center;
    bool wrap = true;
    bool shrink = true;

    // As shown: the term's translation when there is a term.
    const std::string& Text() const;
    // Takes the place of the term.
    void SetText(std::string value);
    const std::string& Term() const { return term; }
    // Shows that term in the current language from now on.
    void SetTerm(std::string value) { term = std::move(value); }

    const TextLayout& Layout();

    void Describe(Fields& fields) override;

private:
    Vec2 NaturalSize(Vec2 given) override;
    void Draw(WidgetCanvas& canvas) override;
    void WarmUp(WidgetCanvas& canvas) override;

    std::string text;
    std::string term;
    CachedTextLayout layout;
};

// Lets code choose the term of the label on its object.
class Localize final : public Component {
public:
    const std::string& Term() const;
    void SetTerm(std::string term);

    void Describe(Fields& fields) override;
};

// A text that stands in the world, in its object's x-y plane, readable from -z.
class Text3D final : public Component {
public:
    TextStyle style;
    Color color;
    Side pivot = Side::Center;
    float unitsPerPixel = 0.01f;  // the style is in pixels, like a label's

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Describe(Fields& fields) override;

private:
    friend class WidgetPainter;

    void OnCreate() override;

    std::string text;
    CachedTextLayout layout;
};

}  // namespace engine
