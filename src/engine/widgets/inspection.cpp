/*
 * Finds what each camera shows by building a fresh WidgetList for it and probing rectangles at
 * nine points. A probe counts when it lands within the camera's pixels and inside the item's clip,
 * and one such point makes a button or a label visible. Being covered by something else matters
 * only for buttons, which also ask WidgetAt who would get the press.
 */
#include "engine/widgets/inspection.h"

#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/widget_list.h"
#include "engine/widgets/widget_painter.h"

namespace engine {
namespace {

using Item = WidgetList::Item;

// Fractions of a rectangle at which to look whether it can be seen or pressed.
constexpr std::array<Vec2, 9> kProbes{{{0.5f, 0.5f},
                                       {0.5f, 0.15f},
                                       {0.5f, 0.85f},
                                       {0.15f, 0.5f},
                                       {0.85f, 0.5f},
                                       {0.15f, 0.15f},
                                       {0.85f, 0.15f},
                                       {0.15f, 0.85f},
                                       {0.85f, 0.85f}}};

// The rectangle is in the object's own space: the fraction (0.5, 0.85) of one at (-50, -20), 100
// by 40, is the local point (0, 14).
Vec3 WorldPoint(const Item& item, const Rect& rect, Vec2 fraction) {
    return item.object->ToWorld({rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y, 0});
}

// The probes of a rectangle that are on the screen and not clipped away.
std::vector<Vec2> VisiblePoints(const Item& item, const Rect& rect, const Camera& camera) {
    std::vector<Vec2> points;
    // Zero when the object is scaled to nothing along x or y, or turned edge-on. Its probes would
    // then fall on one line or point and could still pass the test below.
    if (glm::determinant(glm::mat2(item.object->WorldMatrix())) == 0) return points;
    for (const Vec2& probe : kProbes) {
        const Vec3 world = WorldPoint(item, rect, probe);
        const Vec2 screen = camera.WorldToScreen(world);
        if (camera.PixelRect().Contains(screen) && (!item.clip || Contains(*item.clip, world)))
            points.push_back(screen);
    }
    return points;
}

// Alignment shares out the room that the text leaves. In an area 200 wide from x = -100, a text
// 120 wide at fraction 0.5 starts at -100 + 80 * 0.5 = -60. A text larger than its area gives
// negative room, and so sticks out.
Rect TextRect(Label& label) {
    const Rect area = label.LocalRect();
    const Vec2 size = label.Layout().size;
    const Vec2 corner = Vec2(area.x, area.y) + (Vec2(area.width, area.height) - size) * FractionOf(label.align);
    return {corner.x, corner.y, size.x, size.y};
}

Label* VisibleLabel(const Item& item, const Camera& camera) {
    auto* label = dynamic_cast<Label*>(item.widget);
    if (!label || !label->IsEnabled() || label->color.a <= 0 || label->Text().empty()) return nullptr;
    // The text itself is probed, not the label's whole area, which may be far larger.
    return VisiblePoints(item, TextRect(*label), camera).empty() ? nullptr : label;
}

// What a panel clips is meant to run off.
bool RunsOffScreen(const Item& item, Label& label, const Camera& camera) {
    // The two opposite corners are taken slightly inside the text, so that one just touching the
    // edge of the screen is not reported.
    const auto isOff = [&](Vec2 corner) {
        return !camera.PixelRect().Contains(camera.WorldToScreen(WorldPoint(item, TextRect(label), corner)));
    };
    return !item.clip && (isOff({0.01f, 0.1f}) || isOff({0.99f, 0.9f}));
}

template <class Visitor>
void ForEachItem(const Camera& camera, Visitor visit) {
    // The list lives only for this call, so a visitor must not keep a reference to an item.
    const WidgetList list(camera);
    for (const Item& item : list.Items()) visit(item);
}

}  // namespace

std::vector<VisibleButton> VisibleButtons() {
    std::vector<VisibleButton> buttons;
    for (const Camera* camera : Camera::All()) {
        ForEachItem(*camera, [&](const Item& item) {
            if (!item.button) return;
            const std::vector<Vec2> points = VisiblePoints(item, item.PressArea().value_or(Rect()), *camera);
            if (points.empty()) return;
            // WidgetAt is applied to each point, and the first that leads to this object wins; the
            // centre comes first in kProbes. If none does, the first visible point is reported as
            // not reachable.
            const auto open = std::ranges::find(points, item.object, WidgetAt);
            const bool isOpen = open != points.end();
            buttons.push_back({item.button, item.button->onClick.Name(), isOpen ? *open : points.front(),
                               isOpen && item.button->IsEnabled()});
        });
    }
    return buttons;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const Camera* camera : Camera::All()) {
        for (const Text3D* text : Shared<WidgetPainter>().TextsSeenBy(*camera)) texts.push_back(text->Text());
        ForEachItem(*camera, [&](const Item& item) {
            if (const Label* label = VisibleLabel(item, *camera)) texts.push_back(label->Text());
        });
    }
    return texts;
}

std::vector<IllFittingLabel> IllFittingLabels(float smallestFont) {
    std::vector<IllFittingLabel> labels;
    for (const Camera* camera : Camera::All()) {
        ForEachItem(*camera, [&](const Item& item) {
            Label* label = VisibleLabel(item, *camera);
            if (!label) return;
            const float fontSize = label->Layout().fontSize;
            const bool overflows = label->Layout().overflows || RunsOffScreen(item, *label, *camera);
            // A style that asks for a small font is not reported for that alone: against 24, a
            // style of 20 counts only once shrunk below 20, and one of 40 only below 24.
            if (overflows || fontSize < std::min(smallestFont, label->style.fontSize)) {
                labels.push_back({label, item.object->Path(), label->Text(), fontSize, overflows});
            }
        });
    }
    return labels;
}

}  // namespace engine
