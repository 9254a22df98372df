/*
 * Describes the fields of the canvas components and the checks on them, and draws each graphic
 * into the area it is handed. The graphics' own Describe methods call CanvasGraphic's first, which
 * brings in the color and the check for a RectTransform.
 */
#include "engine/canvas/graphics.h"

#include "engine/canvas/rect_transform.h"
#include "engine/text/localization.h"
#include "engine/widgets/sprite_image.h"
#include "engine/widgets/widget_canvas.h"

namespace engine {

REGISTER_COMPONENT(CanvasImage);
REGISTER_COMPONENT(RawImage);
REGISTER_COMPONENT(CanvasText);
REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(CanvasButton);

void CanvasGraphic::Describe(Fields& fields) {
    FIELD(color);
    fields.AddCheck([this](const Data& where) {
        if (!Get<RectTransform>()) where.Fail(TypeName() + " needs a RectTransform on its object");
    });
}

void CanvasImage::Describe(Fields& fields) {
    CanvasGraphic::Describe(fields);
    FIELD(sprite);
    // The check captures this and reads the sprite when it runs, not while Describe does.
    fields.AddCheck([this](const Data& where) { SpriteImage::CheckName(sprite, where); });
}

void CanvasImage::Draw(WidgetCanvas& canvas, const Rect& area) {
    // With an empty name nothing is drawn, but the graphic still takes touches.
    if (!sprite.empty()) canvas.DrawSprite(SpriteImage::Named(sprite), area);
}

void RawImage::Describe(Fields& fields) {
    CanvasGraphic::Describe(fields);
    FIELD(texture);
}

void RawImage::Draw(WidgetCanvas& canvas, const Rect& area) {
    if (texture) canvas.DrawTexture(*texture, area, {0, 0, 1, 1});
}

void CanvasText::Describe(Fields& fields) {
    CanvasGraphic::Describe(fields);
    style.Describe(fields);
    FIELD(term);
    fields.AddCheck([this](const Data& where) {
        if (!Localization::Instance().FindTerm(term)) where.Fail("unknown term '" + term + "'");
    });
}

void CanvasText::Draw(WidgetCanvas& canvas, const Rect& area) {
    // The translation, style and size are passed on each draw, so the cached layout is asked for
    // what holds now.
    canvas.DrawText(layout.Get(Translate(term), style, {Vec2(area.width, area.height)}), style, area, Vec2(0.5f));
}

void CanvasButton::Describe(Fields& fields) {
    FIELD(onClick);
}

}  // namespace engine
