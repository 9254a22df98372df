#pragma once

// Small components that keep a screen moving by themselves.

#include "engine/widgets/pointer.h"
#include "game/prelude.h"

namespace engine {
class Camera;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class Widget;
}  // namespace engine

namespace game {

class GUIRotation : public Component {
public:
    float speed = 1;  // degrees per frame, about z

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
};

// Sweeps its object to the right, rests, and starts over.
class GUIShineAnimation : public Component {
public:
    Vec3 displacement{0};
    float displacementSpeed = 0;
    int disabledTime = 0;  // seconds of rest

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Vec3 startPosition{0};
    bool moving = false;
    float finishTime = 0;
};

// Replays a tween at an interval, starting as soon as it is enabled.
class PeriodicTweener : public Component {
public:
    Ref<TweenPosition> tweener;
    float secondsBetweenTweens = 0;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { countdown = 0; }
    void OnFrame() override;

    float countdown = 0;
};

// Plays its object's alpha tween each time it is shown.
class FadeIn : public Component {
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<TweenAlpha> tween;
};

// Keeps a help box open for as long as its widget is held.
class HelpboxController : public Component, public PointerListener {
public:
    Ref<TweenScale> helpBox;

    void OnPress(bool isDown) override;
    void Describe(Fields& fields) override;

private:
    void OnEnable() override { CloseHelpbox(); }
    void OpenHelpbox();
    void CloseHelpbox();
};

// Keeps a model standing over a widget.
class AnchorModelToWidgets : public Component {
public:
    Ref<Widget> anchoredWidget;
    Ref<Camera> cameraGUI3D;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnPhysicsStep() override;

    Ref<Camera> cameraGUI;
};

}  // namespace game
