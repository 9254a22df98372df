/*
 * Records each change of the street's item pattern in a window of four and draws the oldest two as
 * text. The overlay callback reads the same array that OnFrame fills, so the label follows without
 * being told.
 */
#include "game/track/debug_aids.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/scene/fields.h"
#include "engine/widgets/text_overlay.h"
#include "game/track/pattern_system.h"

namespace game {

REGISTER_COMPONENT(ItemPatternDisplay);
REGISTER_COMPONENT(ShowCurrentPattern);
REGISTER_COMPONENT(PointSelection);

void ItemPatternDisplay::OnCreate() {
    AddOverlayText(*this, [this] {
        OverlayText label;
        label.text = fmt::format("Current Pattern: {}\nNextPattern: {}", patternIndexes[0], patternIndexes[1]);
        label.fontSize = ScreenHeight() * 2 / 100;
        const int top = ScreenHeight() - ScreenHeight() * 4 / 100;
        label.area = {0, static_cast<float>(top), static_cast<float>(ScreenWidth()),
                      static_cast<float>(label.fontSize)};
        return label;
    });
}

void ItemPatternDisplay::OnFrame() {
    const PatternSystem* street = PatternSystem::Instance();
    if (!street || !street->GetLoadingComplete()) return;
    const int current = street->CurrentItemPatternIndex();

    const auto unset = std::ranges::find(patternIndexes, kUnset);
    // Only a change is recorded. With 3, 7 and two unset slots, another 7 is ignored, while a 5
    // takes the third slot.
    if (unset != patternIndexes.begin() && *std::prev(unset) == current) return;
    if (unset != patternIndexes.end()) {
        *unset = current;
        return;
    }
    // A full window drops its oldest entry: 3, 7, 5, 9 followed by 4 becomes 7, 5, 9, 4.
    std::shift_left(patternIndexes.begin(), patternIndexes.end(), 1);
    patternIndexes.back() = current;
}

void PointSelection::Describe(Fields& fields) {
    FIELD(color);
}

}  // namespace game
