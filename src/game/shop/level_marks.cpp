/*
 * Lays out a row of marks by anchoring each copy to fractions of the area's width, and colours
 * them by their index.
 */
#include "game/shop/level_marks.h"

#include "engine/widgets/sprite.h"

namespace game {
namespace {

constexpr int kBottomMargin = 4;
constexpr int kTopMargin = 6;

}  // namespace

LevelMarks BuildLevelMarks(Widget& area, const Template& mark, int count, float markSize) {
    // Each mark takes its own width plus one gap, and one more gap closes the row. Four marks of
    // size 2 make 3 * 4 + 1 = 13 gaps: the last mark runs from 10/13 to 12/13 and leaves 1/13
    // free.
    const float gap = 1 / ((markSize + 1) * static_cast<float>(count) + 1);
    Object* parent = &area.Owner();
    LevelMarks marks;
    for (int i = 0; i < count; ++i) {
        Object& copy = Instantiate(*mark, parent);
        copy.SetLayerRecursively(parent->Layer());
        Sprite& sprite = *copy.Get<Sprite>();
        const float left = gap + gap * (markSize + 1) * static_cast<float>(i);
        sprite.leftAnchor.Set(parent, left, 0);
        sprite.rightAnchor.Set(parent, left + gap * markSize, 0);
        sprite.bottomAnchor.Set(parent, 0, kBottomMargin);
        sprite.topAnchor.Set(parent, 1, -kTopMargin);
        marks.emplace_back(&sprite);
    }
    return marks;
}

void PaintLevelMarks(const LevelMarks& marks, int filled, int reachable, Color filledColor, Color reachableColor,
                     Color otherColor) {
    for (int i = 0; i < std::ssize(marks); ++i) {
        // Filled wins over reachable, which also counts from the first mark: 2 and 3 give two
        // filled marks and one reachable.
        marks[i]->color = i < filled ? filledColor : i < reachable ? reachableColor : otherColor;
    }
}

}  // namespace game
