/*
 * Sizes masks afresh in every frame, so they follow a sprite or widget whose size changes. Two of
 * the three components scale by sizePercentage, where 100 means the same size.
 */
#include "game/gui/mask_sizers.h"

#include "engine/scene/fields.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"

namespace game {

REGISTER_COMPONENT(GUISparkMask);
REGISTER_COMPONENT(GUIMaskToSprite);
REGISTER_COMPONENT(AdaptMaskToWidget);

void GUISparkMask::Describe(Fields& fields) {
    FIELD(distFactor);
    FIELD(sizePercentage);
}

void GUISparkMask::OnStart() {
    mask = Get<SpriteMask>();
    sprite = Owner().Parent()->Get<Sprite>();
    tween = Owner().GetInChildren<TweenPosition>(Inactive::Include);
}

void GUISparkMask::OnFrame() {
    mask->size = sprite->Size() * sizePercentage / 100.0f;
    if (!tween) return;
    const Vec2 reach = mask->size * distFactor;
    // With a 180x90 mask and a distFactor of 1 the tween runs from (-180, 90) to (180, -90); each
    // end keeps its own z.
    tween->from = {-reach.x, reach.y, tween->from.z};
    tween->to = {reach.x, -reach.y, tween->to.z};
}

void GUIMaskToSprite::OnStart() {
    mask = Get<SpriteMask>();
    sprite = Get<Sprite>();
}

void GUIMaskToSprite::OnFrame() {
    mask->size = sprite->Size();
}

void AdaptMaskToWidget::Describe(Fields& fields) {
    FIELD(widget);
    FIELD(sizePercentage);
}

void AdaptMaskToWidget::OnStart() {
    mask = Get<SpriteMask>();
}

void AdaptMaskToWidget::OnFrame() {
    mask->size = widget->Size() * sizePercentage / 100.0f;
}

}  // namespace game
