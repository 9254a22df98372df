/*
 * Drives the close-up from a controller and a rotator. The controller swaps its two buttons, plays
 * the bar's tween and moves the camera, while the rotator takes the drags over from the carousel.
 * The rotator remembers the yaw its model had when attached, adds drag and a fading glide to it,
 * and eases it back when the close-up ends. Glide and turning back both write the yaw, so Enable,
 * Disable and the start of a drag stop the running routines first.
 */
#include "game/shop/drag_rotation.h"

#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/tween.h"
#include "game/shop/circular_scroll.h"

namespace game {
namespace {

// TurnBack ends early once the model is this close, so a model that was not turned is released on
// the first pass. ReleaseModel then sets the exact angle.
constexpr float kSameAngle = 0.01f;  // degrees

}  // namespace

REGISTER_COMPONENT(RotateModelWithDrag);

void RotateModelWithDrag::Enable() {
    StopAllRoutines();
    Get<WidgetCollider>()->SetEnabled(true);
    circularScroll->Disable();
    // A model that was still turning back keeps its first angle, or a driver could be left facing away for good.
    if (model != circularScroll->SelectedObject()) {
        // The stopped TurnBack can no longer restore the old model, so it is put straight here
        // before the new one's yaw is recorded.
        ReleaseModel();
        AttachModel(circularScroll->SelectedObject());
    }
    // Has to follow ReleaseModel, which switches auto rotation on again.
    circularScroll->SetAutoRotationTo(false);
}

void RotateModelWithDrag::Disable() {
    StopAllRoutines();
    Get<WidgetCollider>()->SetEnabled(false);
    if (circularScroll) circularScroll->Enable();
    if (model && Owner().IsActive()) {
        StartRoutine(TurnBack());
    } else {
        // Puts the angle back in one step when the object is inactive. With no model it still
        // gives auto rotation back to the carousel.
        ReleaseModel();
    }
}

// Leaving the page ends the close-up at once.
void RotateModelWithDrag::OnDisable() {
    if (model) Disable();
}

void RotateModelWithDrag::AttachModel(Object* value) {
    model = value;
    originalRotation = Yaw();
}

void RotateModelWithDrag::ReleaseModel() {
    if (model) SetYaw(originalRotation);
    model = nullptr;
    if (circularScroll) circularScroll->SetAutoRotationTo(true);
}

void RotateModelWithDrag::SetYaw(float degrees) {
    const Vec3 angles = model->LocalEulerAngles();
    model->SetLocalEulerAngles({angles.x, WrapDegrees(degrees), angles.z});
}

void RotateModelWithDrag::OnDragStart() {
    StopAllRoutines();
}

void RotateModelWithDrag::OnDrag(Vec2 delta) {
    if (model) Turn(delta.x);
    // Glide starts from this last movement, in pixels per frame.
    lastDeltaDrag = delta.x;
}

void RotateModelWithDrag::OnDragEnd() {
    if (model) StartRoutine(Glide());
}

Routine RotateModelWithDrag::Glide() {
    for (float time = 0; time < secondsOfInertMovement;) {
        time += FrameTime();
        // The already reduced value is reduced again, so the glide fades faster than a straight
        // line. From 10 pixels, over 1 second in frames of 0.25, it goes 7.5, 3.75, 0.94, 0.
        lastDeltaDrag = Lerp(lastDeltaDrag, 0, time / secondsOfInertMovement);
        Turn(lastDeltaDrag);
        co_await NextFrame();
    }
}

// The shorter way round.
Routine RotateModelWithDrag::TurnBack() {
    for (float time = 0; time < timeUntillRecenter;) {
        // The remainder lies between -180 and 180, which picks the direction. From 350 back to 10
        // the difference is -340, and the remainder is 20.
        const float left = std::remainder(originalRotation - Yaw(), 360.0f);
        if (std::abs(left) <= kSameAngle) break;
        time += FrameTime();
        // What is left is measured anew each frame, and the share taken of it grows to all of it
        // by the end of the time.
        SetYaw(Yaw() + Lerp(0, left, time / timeUntillRecenter));
        co_await NextFrame();
    }
    ReleaseModel();
}

void RotateModelWithDrag::Describe(Fields& fields) {
    FIELD(rotationAmountOnDrag);
    FIELD(secondsOfInertMovement);
    FIELD(timeUntillRecenter);
    FIELD(circularScroll);
}

REGISTER_COMPONENT(DragRotationController);

void DragRotationController::OnEnable() {
    downBarTweener->to.y = static_cast<float>(downBarFinalPositionWhenTweeningDown);
    downBarTweener->duration = tweenDurationInSeconds;
    // Serves as the far end of the zoom and as the place OnDisable returns the camera to.
    if (targetCamera) cameraOriginalPosition = targetCamera->Owner().Position();
}

// The first showing of a page thus opens with the camera pulling back.
void DragRotationController::OnStart() {
    DisableRotation();
}

// Leaving the page ends the close-up at once.
void DragRotationController::OnDisable() {
    if (enableButton && disableButton) ShowButtons(false);
    if (targetCamera) targetCamera->Owner().SetPosition(cameraOriginalPosition);
    if (!downBarTweener) return;
    downBarTweener->Rewind();
    downBarTweener->SetEnabled(false);
}

void DragRotationController::SetViewing(bool viewing) {
    if (viewing) {
        dragRotator->Enable();
        downBarTweener->PlayForward();
    } else {
        dragRotator->Disable();
        downBarTweener->PlayReverse();
    }
    ShowButtons(viewing);
    // The zoomed position is read after this check, so without a camera that object is not needed
    // either.
    if (!targetCamera) return;
    const Vec3 zoomed = cameraZoomedTrasnform->Position();
    StartRoutine(viewing ? MoveCamera(cameraOriginalPosition, zoomed) : MoveCamera(zoomed, cameraOriginalPosition));
}

void DragRotationController::ShowButtons(bool viewing) {
    enableButton->Owner().SetActive(!viewing);
    disableButton->Owner().SetActive(viewing);
}

// One move does not stop another; the later one writes last, and lasts longer.
Routine DragRotationController::MoveCamera(Vec3 from, Vec3 to) {
    for (float time = 0; time < zoomDuration;) {
        time += FrameTime();
        targetCamera->Owner().SetPosition(Lerp(from, to, time / zoomDuration));
        co_await NextFrame();
    }
}

void DragRotationController::Describe(Fields& fields) {
    FIELD(dragRotator);
    FIELD(enableButton);
    FIELD(disableButton);
    FIELD(downBarTweener);
    FIELD(downBarFinalPositionWhenTweeningDown);
    FIELD(tweenDurationInSeconds);
    FIELD(targetCamera);
    FIELD(cameraZoomedTrasnform);
    FIELD(zoomDuration);
    HANDLER(EnableRotation);
    HANDLER(DisableRotation);
}

}  // namespace game
