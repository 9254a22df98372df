/*
 * Moves a row along x alone, by finger or by spring. A drag first stops the centering, so that the
 * two do not pull against each other, then shifts the content directly. When it ends, the nearest
 * child becomes the goal, and OnFrame eases the row there and lets go of the child on arrival.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/core/application.h"
#include "engine/widgets/widget.h"

namespace engine {
namespace {

constexpr float kCloseEnough = 0.5f;  // pixels

void SetLocalX(Object& object, float x) {
    const Vec3 position = object.LocalPosition();
    object.SetLocalPosition({x, position.y, position.z});
}

// Where a row must stand for that child of it to be at the origin of the row's parent.
float RowXFor(const Object& child) {
    // A child at 200 in a row scaled by 0.5 needs the row at -100.
    return -child.LocalPosition().x * child.Parent()->LocalScale().x;
}

}  // namespace

REGISTER_COMPONENT(CenterOnChild);
REGISTER_COMPONENT(ScrollView);

void CenterOnChild::Describe(Fields& fields) {
    FIELD(springStrength);
}

void CenterOnChild::CenterOn(Object& child) {
    centered = &child;
}

void CenterOnChild::CenterOnNearest() {
    const auto distance = [this](const Object& child) { return std::abs(RowXFor(child) - Owner().LocalPosition().x); };
    centered = nullptr;
    for (Object* child : Owner().Children()) {
        // On a tie the earlier child wins. With no active child there is no goal, and the row
        // stays where it is.
        if (child->IsActiveSelf() && (!centered || distance(*child) < distance(*centered))) centered = child;
    }
}

void CenterOnChild::OnFrame() {
    if (!centered || centered->Parent() != &Owner()) return;
    const float goal = RowXFor(*centered);
    // At strength 8 a frame of 0.025 s covers a fifth of the remaining way.
    const float x = Lerp(Owner().LocalPosition().x, goal, springStrength * FrameTime());
    const bool hasArrived = std::abs(goal - x) < kCloseEnough;
    SetLocalX(Owner(), hasArrived ? goal : x);
    if (hasArrived) Stop();
}

void ScrollView::Describe(Fields& fields) {
    FIELD(content);
    fields.AddCheck([this](const Data& where) {
        if (!content) where.Fail("ScrollView needs its content");
    });
}

void ScrollView::OnDragStart() {
    if (auto* centering = content->Get<CenterOnChild>()) centering->Stop();
}

void ScrollView::OnDrag(Vec2 delta) {
    const auto* root = Owner().GetInParents<WidgetRoot>();
    // Turns phone pixels into the root's units: an active height of 1280 on a screen 2560 pixels
    // high gives 0.5 units per pixel.
    const float unitsPerPixel = root ? static_cast<float>(root->ActiveHeight()) / ScreenHeight() : 1;
    SetLocalX(*content, content->LocalPosition().x + delta.x * unitsPerPixel);
}

void ScrollView::OnDragEnd() {
    if (auto* centering = content->Get<CenterOnChild>()) centering->CenterOnNearest();
}

}  // namespace engine
