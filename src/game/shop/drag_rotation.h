#pragma once

// The garage's close-up: the camera moves in, and a drag turns the item in the middle instead of the carousel.

#include "engine/widgets/pointer.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Camera;
class TweenPosition;
}  // namespace engine

namespace game {

class CircularScroll;

// Takes its drags through the WidgetCollider on its object.
class RotateModelWithDrag final : public Component, public PointerListener {
public:
    void Enable();
    // Gives the drags back to the carousel, and turns the model back to where it was.
    void Disable();
    void AttachModel(Object* value);

    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;

    float Yaw() const { return model->LocalEulerAngles().y; }
    void SetYaw(float degrees);
    void Turn(float pixels) { SetYaw(Yaw() - rotationAmountOnDrag * pixels); }
    void ReleaseModel();
    Routine Glide();
    Routine TurnBack();

    float rotationAmountOnDrag = 0;  // degrees per pixel
    float secondsOfInertMovement = 0;
    float timeUntillRecenter = 0;  // seconds that turning back takes
    Ref<CircularScroll> circularScroll;

    Ref<Object> model;
    float originalRotation = 0;
    float lastDeltaDrag = 0;
};

class DragRotationController final : public Component {
public:
    void EnableRotation() { SetViewing(true); }
    void DisableRotation() { SetViewing(false); }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void SetViewing(bool viewing);
    void ShowButtons(bool viewing);
    Routine MoveCamera(Vec3 from, Vec3 to);

    Ref<RotateModelWithDrag> dragRotator;
    Ref<Button> enableButton;
    Ref<Button> disableButton;
    Ref<TweenPosition> downBarTweener;
    int downBarFinalPositionWhenTweeningDown = 0;
    float tweenDurationInSeconds = 0;
    Ref<Camera> targetCamera;  // optional
    Ref<Object> cameraZoomedTrasnform;
    float zoomDuration = 0;

    Vec3 cameraOriginalPosition{0};
};

}  // namespace game
