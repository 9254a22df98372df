#pragma once

// Components that keep the sprite mask of their object the size of a widget.

#include "game/prelude.h"

namespace engine {
class SpriteMask;
class TweenPosition;
class Widget;
}  // namespace engine

namespace game {

// Follows the parent's sprite, and sends the spark below it from the top left corner to the bottom right one.
class GUISparkMask : public Component {
public:
    float distFactor = 1;  // how far the spark runs each way, in mask sizes
    Vec2 sizePercentage{100};

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<SpriteMask> mask;
    Ref<Widget> sprite;
    Ref<TweenPosition> tween;
};

// Follows the sprite of its own object.
class GUIMaskToSprite : public Component {
    void OnStart() override;
    void OnFrame() override;

    Ref<SpriteMask> mask;
    Ref<Widget> sprite;
};

// Follows any widget.
class AdaptMaskToWidget : public Component {
public:
    Ref<Widget> widget;
    Vec2 sizePercentage{100};

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<SpriteMask> mask;
};

}  // namespace game
