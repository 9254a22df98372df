/*
 * Turns sprite names, textures and fill amounts into canvas draws. A partial fill is pure
 * geometry: the image is drawn into a narrower rectangle, or cut to an outline. Sprites keep just
 * a name and look the image up when they measure, draw or warm up, while a progress bar merely
 * writes the fill amount of another sprite.
 */
#include "engine/widgets/sprite.h"

#include <numbers>

#include "engine/widgets/sprite_image.h"
#include "engine/widgets/widget_canvas.h"

namespace engine {
namespace {

// In proportion along the axis that is not given.
Vec2 ScaledToGiven(Vec2 natural, Vec2 given) {
    // A natural size of 100 by 40 with a given width of 50 becomes 50 by 20. The width decides
    // when both are given.
    return natural * (given.x > 0 ? given.x / natural.x : given.y > 0 ? given.y / natural.y : 1);
}

Rect FilledPart(Rect area, float amount, bool fromRight) {
    // Must come before the width shrinks. At 0.25 of a width of 100 the left edge moves by 75, and
    // the right edge stays put.
    if (fromRight) area.x += area.width * (1 - amount);
    area.width *= amount;
    return area;
}

// A wedge that reaches past the area's corners. The ends are in turns, clockwise from the top, at most a quarter apart.
Outline Wedge(const Rect& area, float from, float to) {
    const auto spoke = [&](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float>;
        // Sine for x and cosine for y put 0 at the top and run clockwise. Twice the full size is
        // enough for the straight side between two spokes a quarter apart to pass outside the
        // area's corner.
        return area.Center() + Vec2(std::sin(angle) * area.width, std::cos(angle) * area.height) * 2.0f;
    };
    // The later end comes first, which makes the corners counter-clockwise as an Outline needs.
    return {area.Center(), spoke(to), spoke(from)};
}

}  // namespace

REGISTER_COMPONENT(Sprite);
REGISTER_COMPONENT(Picture);
REGISTER_COMPONENT(SpriteMask);
REGISTER_COMPONENT(ProgressBar);

EnumTable<Sprite::Fill> EnumNames(Sprite::Fill) {
    return {{"horizontal", Sprite::Fill::Horizontal}, {"bar", Sprite::Fill::Bar}, {"radial", Sprite::Fill::Radial}};
}

void Sprite::Describe(Fields& fields) {
    Widget::Describe(fields);
    FIELD(sprite);
    FIELD(fill);
    FIELD(fillAmount);
    FIELD(invert);
    FIELD(flip);
    FIELD(atlas);
    fields.AddCheck([this](const Data& where) { SpriteImage::CheckName(sprite, where); });
}

void Sprite::SetSprite(const std::string& name) {
    // Looked up just for the exception, before the assignment, so an unknown name leaves the old
    // sprite in place.
    if (!name.empty()) SpriteImage::Named(name);
    sprite = name;
}

Vec2 Sprite::NaturalSize(Vec2 given) {
    return sprite.empty() ? Widget::NaturalSize(given) : ScaledToGiven(SpriteImage::Named(sprite).Size(), given);
}

void Sprite::Draw(WidgetCanvas& canvas) {
    // Written as a negation so that NaN draws nothing either.
    if (sprite.empty() || !(fillAmount > 0)) return;
    const SpriteImage& image = canvas.placement.buttonFace ? *canvas.placement.buttonFace : SpriteImage::Named(sprite);
    const Rect area = LocalRect();

    if (fillAmount >= 1) {
        canvas.DrawSprite(image, area, flip);
    } else if (fill == Fill::Radial) {
        const float start = invert ? 1 - fillAmount : 0, end = invert ? 1 : fillAmount;
        // An amount of 0.6 takes three wedges: to 0.25, to 0.5 and to 0.6. The small margin keeps
        // rounding from adding a sliver at the end.
        for (float from = start; from < end - 1e-4f; from += 0.25f) {
            const Outline wedge = Wedge(area, from, std::min(from + 0.25f, end));
            canvas.DrawSprite(image, area, flip, &wedge);
        }
    } else {
        // A bar that would be narrower than it is high is cut off instead of squeezed.
        const float drawn = fill == Fill::Bar ? std::clamp(area.height / area.width, fillAmount, 1.0f) : 1;
        const Outline part = OutlineOf(FilledPart(area, fillAmount, invert));
        // For a bar 100 by 20, an amount of 0.5 draws at half width and needs no cut. An amount of
        // 0.1 draws at 0.2, where the width equals the height, and is cut to 0.1. A horizontal
        // fill draws at full width and is cut.
        canvas.DrawSprite(image, FilledPart(area, drawn, invert), flip, drawn > fillAmount ? &part : nullptr);
    }
}

void Sprite::WarmUp(WidgetCanvas& canvas) {
    if (sprite.empty()) return;
    const SpriteImage& image = SpriteImage::Named(sprite);
    canvas.ExpectSprite(image, LocalRect());
    // Draw may be handed another face while a button is held, so the pressed twin is announced as
    // well.
    if (image.PressedTwin()) canvas.ExpectSprite(*image.PressedTwin(), LocalRect());
}

void Picture::Describe(Fields& fields) {
    Widget::Describe(fields);
    FIELD(texture);
    FIELD(uvRect);
}

Vec2 Picture::NaturalSize(Vec2 given) {
    return texture ? ScaledToGiven(Vec2(texture->Width(), texture->Height()), given) : Widget::NaturalSize(given);
}

void Picture::Draw(WidgetCanvas& canvas) {
    if (texture) canvas.DrawTexture(*texture, LocalRect(), uvRect);
}

void SpriteMask::Describe(Fields& fields) {
    FIELD(size);
    FIELD(sprite);
    fields.AddCheck([this](const Data& where) { SpriteImage::CheckName(sprite, where); });
}

void ProgressBar::Describe(Fields& fields) {
    FIELD(foreground);
    FIELD(value);
}

void ProgressBar::OnCreate() {
    // Puts a value from the data through the clamp and onto the foreground.
    SetValue(value);
}

void ProgressBar::SetValue(float newValue) {
    // NaN fails the comparison and becomes 0.
    value = newValue > 0 ? std::min(newValue, 1.0f) : 0;
    if (foreground) foreground->fillAmount = value;
}

}  // namespace engine
