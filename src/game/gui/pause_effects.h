#pragma once

// Components that answer a run's pause, or the panels that interrupt it.

#include "game/prelude.h"

namespace engine {
class Animator;
class Blur;
class ClipAnimation;
}  // namespace engine

namespace game {

// Stops its object's clip animation for the pause, and starts it over afterwards.
class PauseAnimation : public Component {
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPauseStateChanged();

    Ref<ClipAnimation> animationComponent;
};

// Holds its object's animator for the pause.
class PauseAnimator : public Component {
    void OnEnable() override;
    void OnDisable() override;
    void OnPauseStateChanged();
    void ResetSpeed();

    Ref<Animator> animator;
};

// Blurs its camera's picture behind the popups and the pause screen.
class BlurController : public Component {
public:
    void EnableBlur() { SetBlurEnabledIf(true); }
    void DisableBlur() { SetBlurEnabledIf(false); }
    bool IsBlurEnabled() const;
    void SetBlurEnabledIf(bool on);

private:
    void OnStart() override;
    void OnPhysicsStep() override;

    Ref<Blur> blur;
};

}  // namespace game
