/*
 * Freezes animations while a run is paused, and blurs the camera's picture behind panels that ask
 * for it. The two pause components subscribe to the run's events when enabled and unsubscribe when
 * disabled. The blur has no event to wait for: each physics step asks IsBlurredPanelShown and
 * passes the answer on.
 */
#include "game/gui/pause_effects.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/render/camera.h"
#include "game/gui/panel.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(PauseAnimation);
REGISTER_COMPONENT(PauseAnimator);
REGISTER_COMPONENT(BlurController);

void PauseAnimation::OnStart() {
    animationComponent = Get<ClipAnimation>();
}

void PauseAnimation::OnEnable() {
    if (auto* record = GameAttribute::Instance())
        record->OnPauseStateChanged.Add(this, &PauseAnimation::OnPauseStateChanged);
}

void PauseAnimation::OnDisable() {
    if (auto* record = GameAttribute::Instance()) record->OnPauseStateChanged.RemoveAll(this);
}

void PauseAnimation::OnPauseStateChanged() {
    if (!animationComponent) return;
    if (GameAttribute::Instance()->pause) {
        animationComponent->Stop();
    } else {
        animationComponent->Play();
    }
}

void PauseAnimator::OnEnable() {
    // An object disabled during a pause keeps speed 0, so enabling it starts from 1 again.
    ResetSpeed();
    if (auto* record = GameAttribute::Instance())
        record->OnPauseStateChanged.Add(this, &PauseAnimator::OnPauseStateChanged);
    if (auto* run = GameController::Instance()) {
        // A finished run and a new one both reset the speed, so that a 0 set by a pause does not
        // outlast it.
        run->OnGameFinished.Add(this, &PauseAnimator::ResetSpeed);
        run->OnPlay.Add(this, &PauseAnimator::ResetSpeed);
    }
}

void PauseAnimator::OnDisable() {
    if (auto* record = GameAttribute::Instance()) record->OnPauseStateChanged.RemoveAll(this);
    if (auto* run = GameController::Instance()) {
        run->OnGameFinished.RemoveAll(this);
        run->OnPlay.RemoveAll(this);
    }
}

void PauseAnimator::OnPauseStateChanged() {
    if (animator) animator->speed = GameAttribute::Instance()->pause ? 0 : 1;
}

void PauseAnimator::ResetSpeed() {
    animator = Get<Animator>();
    if (animator) animator->speed = 1;
}

void BlurController::OnStart() {
    // Comes before DisableBlur, which uses blur without a null check.
    blur = Get<Blur>();
    DisableBlur();
}

void BlurController::OnPhysicsStep() {
    SetBlurEnabledIf(IsBlurredPanelShown());
}

bool BlurController::IsBlurEnabled() const {
    return blur->IsEnabled();
}

// Writes only on a change, so that polling does not switch the effect anew at each step.
void BlurController::SetBlurEnabledIf(bool on) {
    if (blur->IsEnabled() != on) blur->SetEnabled(on);
}

}  // namespace game
