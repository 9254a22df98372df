#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/data.h"
#include "engine/render/picture_file.h"
#include "engine/widgets/polygon.h"

namespace engine {

// A sprite's file and borders. Nothing is decoded until its pixels are asked for.
class SpriteImage {
public:
    // Where the nine slices meet, from the bottom left to the top right.
    using Grid = std::array<Vec2, 4>;

    // Null when there is no such sprite.
    static SpriteImage* Find(const std::string& name);
    // Throws DataError instead.
    static SpriteImage& Named(const std::string& name);
    // Fails at that place in the data, unless the name is a sprite's or empty.
    static void CheckName(const std::string& name, const Data& where);

    // The borders are left, top, right and bottom.
    SpriteImage(std::string path, Vec4 borders, float detail = 1);

    Vec2 Size() const { return size; }
    // The sprite that a held button shows in place of this one, or null.
    SpriteImage* PressedTwin() const { return pressedTwin; }
    PictureFile File() const { return PictureFile(path); }
    // How finely it is drawn, as a share of the size it is shown at: below 1 for a smooth picture, such as a soft
    // glow, which looks the same stretched. In sprites/soft.yaml.
    float Detail() const { return detail; }

    // The slices in the sprite's own pixels, y up.
    Grid OwnGrid() const { return GridOver({0, 0, size.x, size.y}); }
    // Borders keep their size where there is room for them, and otherwise all shrink alike, so corners stay round.
    Grid GridOver(const Rect& area) const;
    // How much its details are enlarged when it covers an area of that size.
    float Magnification(Vec2 area) const;
    // Around its solid pixels, when it covers that area.
    Outline OutlineOver(const Rect& area);

private:
    float BorderScale(Vec2 area) const;

    std::string path;
    Vec2 size{0};
    Vec2 lowBorder;
    Vec2 highBorder;
    float detail;
    SpriteImage* pressedTwin = nullptr;
    std::optional<Outline> hull;
};

}  // namespace engine
