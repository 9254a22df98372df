/*
 * Chooses the string that a label shows, lays it out and hands it to the canvas. Measuring and
 * drawing both go through Layout(), which passes the current text, style and size to the cached
 * layout each time, so setters need not announce a change.
 */
#include "engine/widgets/label.h"

#include <fmt/format.h>

#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/widgets/widget_painter.h"

namespace engine {

REGISTER_COMPONENT(Label);
REGISTER_COMPONENT(Localize);
REGISTER_COMPONENT(Text3D);

void Label::Describe(Fields& fields) {
    Widget::Describe(fields);
    style.Describe(fields);
    FIELD(text);
    FIELD(term);
    FIELD(align);
    FIELD(wrap);
    FIELD(shrink);
    fields.AddCheck([this](const Data& where) {
        if (!term.empty() && !Localization::Instance().FindTerm(term))
            where.Fail(fmt::format("unknown term '{}'", term));
    });
}

const std::string& Label::Text() const {
    // The term is looked up on each call, so nothing here holds on to an old translation.
    return term.empty() ? text : Translate(term);
}

void Label::SetText(std::string value) {
    text = std::move(value);
    // Text() prefers a term, so the new text would not show if one were left.
    term.clear();
}

const TextLayout& Label::Layout() {
    return layout.Get(Text(), style, {GivenSize(), FractionOf(align).x, wrap, shrink});
}

Vec2 Label::NaturalSize(Vec2) {
    return Layout().size;
}

void Label::Draw(WidgetCanvas& canvas) {
    const Rect area = LocalRect();
    canvas.DrawText(Layout(), style, area, FractionOf(align));
}

void Label::WarmUp(WidgetCanvas& canvas) {
    Font::Named(style.font).WarmUp();
    Draw(canvas);
    // What code writes into a label is mostly numbers.
    if (term.empty()) canvas.DrawText(LayOutText("0123456789", style, {}), style, {}, {});
}

void Localize::Describe(Fields& fields) {
    fields.AddCheck([this](const Data& where) {
        if (!Get<Label>()) where.Fail("Localize needs a Label on its object");
    });
}

const std::string& Localize::Term() const {
    return Get<Label>()->Term();
}

void Localize::SetTerm(std::string term) {
    Get<Label>()->SetTerm(std::move(term));
}

void Text3D::Describe(Fields& fields) {
    style.Describe(fields);
    FIELD(text);
    FIELD(color);
    FIELD(pivot);
    FIELD(unitsPerPixel);
}

void Text3D::OnCreate() {
    // Not being a Widget, it has to sign up with the painter itself.
    Shared<WidgetPainter>().Add(*this);
}

}  // namespace engine
