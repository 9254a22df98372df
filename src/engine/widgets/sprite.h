#pragma once

#include <memory>
#include <string>

#include "engine/widgets/widget.h"

namespace engine {

class SpriteImage;
class Texture;

// Shows sprites/NAME.svg or .png, nine-sliced when sprites/borders.yaml gives it borders.
class Sprite final : public Widget {
public:
    // How fillAmount shows.
    enum class Fill {
        Horizontal,  // cut off, from the left
        Bar,         // narrowed, so that both rounded ends stay
        Radial       // a sector, clockwise from the top
    };

    Fill fill = Fill::Horizontal;
    float fillAmount = 1;
    bool invert = false;         // fills from the other side, or the other way round
    bool flip = false;           // mirrored left to right
    std::string atlas = "Main";  // the family that the sprite is filed under

    const std::string& SpriteName() const { return sprite; }
    // An empty name shows nothing. Throws DataError when there is no such sprite.
    void SetSprite(const std::string& name);

    void Describe(Fields& fields) override;

private:
    Vec2 NaturalSize(Vec2 given) override;
    void Draw(WidgetCanvas& canvas) override;
    void WarmUp(WidgetCanvas& canvas) override;

    std::string sprite;
};

EnumTable<Sprite::Fill> EnumNames(Sprite::Fill);

// Shows a texture, such as a downloaded one. Without a texture it only marks an area.
class Picture final : public Widget {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // the part that shows, y up

    void Describe(Fields& fields) override;

private:
    Vec2 NaturalSize(Vec2 given) override;
    void Draw(WidgetCanvas& canvas) override;
};

// While enabled, cuts the widgets below its object to the convex outline of a sprite, centred on the object.
class SpriteMask final : public Component {
public:
    Vec2 size{100};
    std::string sprite;  // empty for a plain rectangle

    void Describe(Fields& fields) override;
};

// Shows a fraction as the fill of a sprite.
class ProgressBar final : public Component {
public:
    Ref<Sprite> foreground;

    float Value() const { return value; }
    // Clamped to 0..1.
    void SetValue(float newValue);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    float value = 1;
};

}  // namespace engine
