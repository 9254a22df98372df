/*
 * Runs the motions and the standard pickup that collectables share. Nothing moves at first: a
 * contact with CoinRotation sets the flags that the collectable's settings allow, and OnFrame
 * plays those motions while the item is active. Disable clears the flags and restores the model's
 * rotation and the plate's size, so a pooled item waits for a new contact.
 */
#include "game/track/collectable_type.h"

#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/booster_timer_view_controller.h"
#include "game/run/character_particles_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

constexpr float kSpinSpeed = 60;  // degrees per second
constexpr float kBackTurnSpeed = 24;
constexpr float kPulseFactor = 1.04f;  // per frame
constexpr float kPulseRestSeconds = 0.5f;
constexpr float kSecondsBetweenDetections = 10;

}  // namespace

REGISTER_COMPONENT(CollectableType);
REGISTER_COMPONENT(CoinRotation);

void CollectableType::Describe(Fields& fields) {
    Item::Describe(fields);
    FIELD(duration);
    FIELD(itemEffectValue);
    FIELD(itemRotate);
    FIELD(itemBackRotate);
    FIELD(itemBackScale);
    FIELD(model);
    FIELD(back);
}

void CollectableType::InitItem() {
    Item::InitItem();
    // Must run before a pulse starts, since the recorded scale is what the plate is measured
    // against and returned to.
    SetBackScale();
    SetItemType();
}

void CollectableType::SetBackScale() {
    if (back) iniScaleBack = back->LocalScale();
}

bool CollectableType::CanBePickedBy(const Controller& controller) const {
    return controller.IsPlayer() && itemActive;
}

void CollectableType::ShowItemEffect(Controller& controller) const {
    if (controller.particles) controller.particles->EnableItem(Owner().Position());
}

void CollectableType::ItemGet(Controller& controller) {
    // Comes first so that a police car, or an item no longer active, brings no score, sound or
    // icon.
    if (!CanBePickedBy(controller)) return;
    ShowItemEffect(controller);
    if (auto* bars = BoosterTimerViewController::Instance()) bars->ChangeIcon(itemType);
    SoundManager::Instance()->Play("GetItem");
    GameAttribute::Instance()->ScoreAdd(GameController::Instance()->scoreAddItem, "ITEM\n+");
    HideObj();
}

void CollectableType::Enable() {
    Item::Enable();
    ShowChildRenderers(true);
}

void CollectableType::Disable() {
    Item::Disable();
    if (rotatingItem) ItemResetRotate();
    ItemBackResetRotate();
    if (scalingBack) ItemBackResetScale();
    ShowChildRenderers(false);
}

void CollectableType::OnFrame() {
    ItemRotating();
    ItemBackRotating();
    ItemBackScaling();
}

void CollectableType::ItemRotating() {
    if (rotatingItem && itemActive && model) {
        model->TurnInOwnAxes({0, kSpinSpeed * FrameTime(), 0});
    } else {
        // Also runs for models that never spin, so a world rotation given to the model elsewhere
        // is put back to none in the next frame.
        ItemResetRotate();
    }
}

void CollectableType::ItemResetRotate() {
    rotatingItem = false;
    if (model && model->Rotation() != kNoRotation) model->SetRotation(kNoRotation);
}

void CollectableType::ItemBackRotating() {
    // Turning about the item's forward axis keeps the plate facing the same way.
    if (rotatingBack && itemActive && back) back->TurnInWorld(Owner().Forward(), kBackTurnSpeed * FrameTime());
}

void CollectableType::ItemBackInitScale() {
    ItemBackResetScale();
    scalingBack = true;
}

void CollectableType::ItemBackResetScale() {
    scalingBack = false;
    if (back) back->SetLocalScale(iniScaleBack);
}

// Down to a third of its size, up again, and a rest.
void CollectableType::ItemBackScaling() {
    if (!scalingBack || !back) return;
    if (!itemActive) {
        ItemBackResetScale();
        return;
    }
    const Vec3 scale = back->LocalScale();
    if (!scaleUp) {
        // From a size of 1 it takes 29 divisions by 1.04 to get to a third or less. The steps are
        // per frame, so the pulse runs faster at a higher frame rate.
        scaleUp = scale.y <= iniScaleBack.y / 3;
        if (!scaleUp) back->SetLocalScale(scale / kPulseFactor);
    } else if (scale.y < iniScaleBack.y) {
        back->SetLocalScale(scale * kPulseFactor);
        // Renewed while the plate grows, so the half second of rest counts from the last growing
        // frame.
        scaleUpTime = GameTime();
    } else if (GameTime() - scaleUpTime > kPulseRestSeconds) {
        scaleUp = false;
    }
}

void CoinRotation::OnContactBegin(BoxCollider& other) {
    auto* collectable = other.Get<CollectableType>();
    // A collectable detected at second 30 ignores contacts up to second 40. Without the wait, a
    // second contact would snap a pulsing plate back to full size through ItemBackInitScale.
    if (!collectable || GameTime() - collectable->detectedTime <= kSecondsBetweenDetections) return;
    collectable->detectedTime = GameTime();
    if (collectable->itemRotate) collectable->ItemInitRotate();
    if (collectable->itemBackRotate) collectable->ItemBackInitRotate();
    if (collectable->itemBackScale) collectable->ItemBackInitScale();
}

}  // namespace game
