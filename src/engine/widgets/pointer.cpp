/*
 * Turns touches into presses, drags and clicks on widgets. PointerRouter, which an EventCamera
 * calls up when created, keeps one Press for each finger holding a widget. Listeners hear
 * OnPress(true), then any drag events, then OnPress(false), and last OnClick if the finger ended
 * on its widget and nothing took the drag.
 */
#include "engine/widgets/pointer.h"

#include <ranges>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget_list.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 16;  // the phone's pixels

// The listeners are gathered as references before any is called, because one may destroy another
// or change the object's components; Tell skips those that have gone.
std::vector<Ref<Component>> ListenersOn(const Object* object) {
    std::vector<Ref<Component>> listeners;
    if (!object) return listeners;
    for (const auto& component : object->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<PointerListener*>(component.get())) {
            listeners.emplace_back(component.get());
        }
    }
    return listeners;
}

template <class... Args>
void Tell(const Object* object, void (PointerListener::*event)(Args...), Args... args) {
    for (const Ref<Component>& listener : ListenersOn(object)) {
        if (listener) (dynamic_cast<PointerListener&>(*listener).*event)(args...);
    }
}

}  // namespace

// Follows each finger from the widget it pressed until it lifts.
class PointerRouter : public Referable {
public:
    PointerRouter() { Shared<FrameEvents>().OnPointer.Add(this, &PointerRouter::Update); }

private:
    struct Press {
        int fingerId;
        Ref<Object> target;
        Vec2 start;
        bool isDrag = false;
        Ref<Object> dragged;  // null when nothing listens
    };

    void Update() {
        // A finger can be gone without having lifted, after a spell in the background.
        for (Press& press : std::exchange(presses, {})) {
            const auto touch = std::ranges::find_if(
                Touches(), [&](const Touch& each) { return !each.isGesture && each.fingerId == press.fingerId; });
            // Began on a finger already followed means that its number is in use again and its
            // lift was never seen. The old press ends without a click, and the loop below begins
            // the new one.
            if (touch == Touches().end() || touch->phase == TouchPhase::Began) {
                Release(press, false);
            } else if (touch->HasLifted()) {
                // A touch that lifts in any phase but Ended gives no click.
                Release(press, touch->phase == TouchPhase::Ended && WidgetAt(touch->position) == press.target);
            } else {
                if (touch->delta != Vec2(0)) Move(press, *touch);
                presses.push_back(press);
            }
        }
        for (const Touch& touch : Touches()) {
            if (touch.phase == TouchPhase::Began && !touch.isGesture) Begin(touch);
        }
    }

    void Begin(const Touch& touch) {
        Object* target = WidgetAt(touch.position);
        // A second finger on a widget already held gets no Press, so its later moves and its lift
        // do nothing.
        if (!target || std::ranges::any_of(presses, [&](const Press& press) { return press.target == target; })) return;
        presses.push_back({touch.fingerId, target, touch.position, false, nullptr});
        ShowHeld(target, true);
        Tell(target, &PointerListener::OnPress, true);
    }

    static void Move(Press& press, const Touch& touch) {
        Vec2 delta = touch.delta;
        if (!press.isDrag && glm::distance(touch.position, press.start) > kDragThreshold) {
            press.isDrag = true;
            // The drag goes to the nearest object, from the target upwards, that has a listener,
            // such as a list around a button. If there is none, it stays null and the press can
            // still become a click.
            press.dragged = press.target;
            while (press.dragged && ListenersOn(press.dragged).empty()) press.dragged = press.dragged->Parent();
            // The first drag makes up for the distance held back by the threshold: pressed at x =
            // 100, then seen at 112 and 120, the finger reports 20 rather than 8.
            delta = touch.position - press.start;
            Tell(press.dragged, &PointerListener::OnDragStart);
        }
        Tell(press.dragged, &PointerListener::OnDrag, delta);
        // The button springs back while the finger is off it and sinks again on return, but stays
        // up once something has taken the drag.
        ShowHeld(press.target, !press.dragged && WidgetAt(touch.position) == press.target);
    }

    static void Release(const Press& press, bool onTarget) {
        ShowHeld(press.target, false);
        Tell(press.dragged, &PointerListener::OnDragEnd);
        Tell(press.target, &PointerListener::OnPress, false);
        // The listeners just told may have destroyed the target, so it is checked again here.
        if (!onTarget || !press.target || press.dragged) return;
        Tell(press.target, &PointerListener::OnClick);
        if (auto* button = press.target->Get<Button>()) button->Click();
    }

    static void ShowHeld(Object* object, bool held) {
        if (Button* button = object ? object->Get<Button>() : nullptr) button->isPressed = held;
    }

    std::vector<Press> presses;
};

REGISTER_COMPONENT(WidgetCollider);
REGISTER_COMPONENT(EventCamera);

void WidgetCollider::Describe(Fields& fields) {
    FIELD(size);
    FIELD(padding);
}

void EventCamera::Describe(Fields& fields) {
    FIELD(takesTouches);
    fields.AddCheck([this](const Data& where) {
        if (!Get<Camera>()) where.Fail("EventCamera needs a Camera on its object");
    });
}

void EventCamera::OnCreate() {
    Shared<PointerRouter>();
}

std::vector<EventCamera*> EventCamera::All() {
    std::vector<EventCamera*> all;
    for (const Camera* camera : Camera::All()) {
        if (auto* events = camera->Get<EventCamera>(); events && events->IsEnabled()) all.push_back(events);
    }
    return all;
}

Object* WidgetAt(Vec2 screenPoint) {
    const std::vector<EventCamera*> cameras = EventCamera::All();
    // The last camera is asked first, and the first hit ends the search. A camera that takes no
    // touches lets the point through to the ones before it.
    for (const EventCamera* events : cameras | std::views::reverse) {
        if (!events->takesTouches) continue;
        if (Object* hit = WidgetList(*events->Get<Camera>()).Pick(screenPoint)) return hit;
    }
    return nullptr;
}

}  // namespace engine
