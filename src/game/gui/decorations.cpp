/*
 * Per-frame and event-driven components for spinning, sweeping, replaying tweens, opening help
 * boxes and placing a model over a widget. Each works on its own and shares nothing with the
 * others.
 */
#include "game/gui/decorations.h"

#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/widgets/tween.h"
#include "engine/widgets/widget.h"
#include "game/gui/screen_tools.h"

namespace game {
namespace {

// A shine eases toward its end, and is taken to have arrived this close to it.
constexpr float kShineArrivalPixels = 0.5f;

}  // namespace

REGISTER_COMPONENT(GUIRotation);
REGISTER_COMPONENT(GUIShineAnimation);
REGISTER_COMPONENT(PeriodicTweener);
REGISTER_COMPONENT(FadeIn);
REGISTER_COMPONENT(HelpboxController);
REGISTER_COMPONENT(AnchorModelToWidgets);

void GUIRotation::Describe(Fields& fields) {
    FIELD(speed);
}

void GUIRotation::OnFrame() {
    Owner().TurnInOwnAxes({0, 0, speed});
}

void GUIShineAnimation::Describe(Fields& fields) {
    FIELD(displacement);
    FIELD(displacementSpeed);
    FIELD(disabledTime);
}

void GUIShineAnimation::OnCreate() {
    startPosition = Owner().LocalPosition();
}

void GUIShineAnimation::OnFrame() {
    // Measured from the position at creation, so repeated sweeps do not drift.
    const Vec3 end = startPosition + displacement;
    if (!moving) {
        // finishTime starts at 0, so the first sweep also waits, until disabledTime seconds after
        // the scene has loaded.
        if (TimeSinceSceneLoad() < finishTime + static_cast<float>(disabledTime)) return;
        Owner().SetLocalPosition(startPosition);
        moving = true;
    } else if (Owner().LocalPosition().x < end.x - kShineArrivalPixels) {
        Owner().SetLocalPosition(Lerp(Owner().LocalPosition(), end, FrameTime() * displacementSpeed));
    } else {
        moving = false;
        finishTime = TimeSinceSceneLoad();
    }
}

void PeriodicTweener::Describe(Fields& fields) {
    FIELD(tweener);
    FIELD(secondsBetweenTweens);
}

void PeriodicTweener::OnFrame() {
    // The countdown goes on from zero or below at once, which is why enabling replays the tween on
    // the next frame.
    countdown -= FrameTime();
    if (countdown > 0) return;
    tweener->Restart();
    countdown = secondsBetweenTweens;
}

void FadeIn::OnStart() {
    tween = Get<TweenAlpha>();
}

void FadeIn::OnEnable() {
    if (tween) tween->PlayForward();
}

void FadeIn::OnDisable() {
    // Rewound while hidden, so the next showing can play from the beginning.
    if (tween) tween->Rewind();
}

void HelpboxController::Describe(Fields& fields) {
    FIELD(helpBox);
}

void HelpboxController::OnPress(bool isDown) {
    if (isDown) {
        OpenHelpbox();
    } else {
        CloseHelpbox();
    }
}

void HelpboxController::OpenHelpbox() {
    helpBox->PlayForward();
}

void HelpboxController::CloseHelpbox() {
    helpBox->PlayReverse();
}

void AnchorModelToWidgets::Describe(Fields& fields) {
    FIELD(anchoredWidget);
    FIELD(cameraGUI3D);
}

void AnchorModelToWidgets::OnEnable() {
    const Object* camera = FindObjectWithTag("GUICamera");
    cameraGUI = camera ? camera->Get<Camera>() : nullptr;
}

void AnchorModelToWidgets::OnPhysicsStep() {
    // Without a tagged camera the model stays where it is.
    if (cameraGUI) StandOver(anchoredWidget->WorldCenter(), *cameraGUI, *cameraGUI3D, Owner());
}

}  // namespace game
