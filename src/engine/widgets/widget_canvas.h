#pragma once

#include <optional>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/widgets/atlas.h"
#include "engine/widgets/polygon.h"

namespace engine {

// Turns sprites, textures and texts, given in a widget's own pixels, into triangles.
class WidgetCanvas {
public:
    // Where and how the next shapes are shown.
    struct Placement {
        Mat4 matrix{1};
        Color color;
        float texelsPerUnit = 1;
        const Outline* clip = nullptr;            // in the space that the matrix leads to
        const SpriteImage* buttonFace = nullptr;  // what a held or disabled button shows instead of its sprite
        bool inWorld = false;
        // The height of the origin in real pixels, when a unit is exactly texelsPerUnit of them and upright. Baselines
        // are then put on whole pixels.
        std::optional<float> originPixelY;
    };

    // Without a target nothing is drawn, but the atlas is filled all the same; its letters are only noted, for the
    // atlas to make all at once.
    WidgetCanvas(Atlas& atlas, FlatCanvas* target) : atlas(atlas), target(target) {}

    Placement placement;

    // `part` leaves out all that is not within it.
    void DrawSprite(const SpriteImage& image, const Rect& area, bool flip = false, const Outline* part = nullptr);
    // `uvRect` is y up.
    // Tells the atlas of a sprite that will be drawn so.
    void ExpectSprite(const SpriteImage& image, const Rect& area);
    void DrawTexture(const Texture& texture, const Rect& area, const Rect& uvRect);
    // `align` is the point that the text and the area have in common, as a fraction of both.
    void DrawText(const TextLayout& layout, const TextStyle& style, const Rect& area, Vec2 align);

private:
    struct Quad {
        Vec2 low;
        Vec2 high;
        Vec2 uvLow;
        Vec2 uvHigh;
    };

    void DrawLetters(const TextLayout& layout, Font& font, Vec2 corner, float outline, Color color);
    void DrawQuad(FlatStyle style, const Quad& quad, Color color, const Outline* part = nullptr);

    Atlas& atlas;
    FlatCanvas* target;
    std::vector<FlatVertex> shape;
    std::vector<FlatVertex> triangles;
};

}  // namespace engine
