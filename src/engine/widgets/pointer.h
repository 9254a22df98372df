#pragma once

// The topmost collider under a finger takes the press, and hears of that finger until it lifts.

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Camera;

// Components that also derive from this hear, while enabled, of the presses that their object takes. Drags that start
// on an object without a listener go to the nearest listener above it.
class PointerListener {
public:
    virtual void OnPress(bool /*isDown*/) {}
    // Pressed and released on this object, and not dragged.
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    // In the phone's pixels, in each frame that the finger moves.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}

protected:
    ~PointerListener() = default;
};

// Takes the presses within the widget on its object, at that widget's depth. With no listener it just swallows them.
class WidgetCollider final : public Component {
public:
    Vec2 size{0};       // 0 along an axis for the widget's own
    float padding = 0;  // pixels beyond every edge

    void Describe(Fields& fields) override;
};

// Lets touches reach the widgets that the camera on its object draws. The camera drawn last is asked first.
class EventCamera final : public Component {
public:
    bool takesTouches = true;  // the mouse is a finger too

    // The active and enabled ones.
    static std::vector<EventCamera*> All();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
};

// The object that would take a press at that point of the screen, or null.
Object* WidgetAt(Vec2 screenPoint);

}  // namespace engine
