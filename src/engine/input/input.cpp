/*
 * Turns queued touches, keys and scripted gestures into one steady state per frame, which the free
 * functions read. BeginFrame drops lifted touches, sets the rest to Stationary, and applies events
 * in order until one has to wait for the next frame. Real touches and gesture steps have separate
 * queues, so that one waiting doesn't hold up the other. Going to the background replaces
 * everything queued with a cancellation for each current touch.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/shared.h"
#include "engine/input/input_queue.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kGestureFinger = 1000;
constexpr float kSwipeLength = 120;
// Gestures start at these spots in turn, so that two quick ones are never near enough to read as a double tap.
constexpr int kGestureSpots = 5;
constexpr float kGestureSpacing = 150;

Vec2 SwipeOf(Gesture gesture) {
    if (gesture == Gesture::SwipeUp) return {0, kSwipeLength};
    return {gesture == Gesture::SwipeLeft ? -kSwipeLength : kSwipeLength, 0};
}

}  // namespace

InputQueue::InputQueue() {
    FrameEvents& events = Shared<FrameEvents>();
    events.OnBegin.Add([this] { BeginFrame(); });
    events.OnBackground.Add([this](bool background) {
        if (background) CancelAll();
    });
}

void InputQueue::Perform(Gesture gesture) {
    // The spot runs from -2 to 2, so five gestures in a row start at -300, -150, 0, 150 and 300
    // from the middle of the screen, and the sixth at -300 again.
    const int spot = gesturesMade++ % kGestureSpots - kGestureSpots / 2;
    const Vec2 start = Vec2(App().screen) * 0.5f + Vec2(0, static_cast<float>(spot) * kGestureSpacing);
    const auto add = [this](TouchPhase phase, Vec2 position) {
        gestureSteps.push_back({kGestureFinger, phase, position, Vec2(0), true});
    };
    add(TouchPhase::Began, start);
    // All steps are queued at once, and Apply spreads them out: a double tap takes four frames and
    // a swipe three.
    if (gesture == Gesture::DoubleTap) {
        add(TouchPhase::Ended, start);
        add(TouchPhase::Began, start);
        add(TouchPhase::Ended, start);
    } else {
        add(TouchPhase::Moved, start + SwipeOf(gesture));
        add(TouchPhase::Ended, start + SwipeOf(gesture));
    }
}

void InputQueue::BeginFrame() {
    std::erase_if(touches, [](const Touch& touch) { return touch.HasLifted(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2(0);
    }
    while (!touchEvents.empty() && Apply(touchEvents.front())) touchEvents.pop_front();
    while (!gestureSteps.empty() && Apply(gestureSteps.front())) gestureSteps.pop_front();
    TakeKeys();
}

// False when the event must wait for the next frame.
bool InputQueue::Apply(const Touch& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    // Events for an unknown finger are used up without effect unless they begin a touch, such as
    // moves that arrive after a cancellation.
    if (touch == touches.end()) {
        // A gesture goes first, so that a key still steers while the mouse button is down.
        if (event.phase == TouchPhase::Began) touches.insert(event.isGesture ? touches.begin() : touches.end(), event);
        return true;
    }
    // A touch shows one phase per frame, so a quick tap can't vanish between two frames. Moves are
    // the exception and merge: from 10 to 14 to 20 gives one delta of 10.
    const bool goesOnMoving = touch->phase == TouchPhase::Moved && event.phase == TouchPhase::Moved;
    if (touch->phase != TouchPhase::Stationary && !goesOnMoving) return false;
    if (event.phase == TouchPhase::Began) {
        // A finger that begins again without having lifted first ends its old touch; the new one
        // stays queued.
        touch->phase = TouchPhase::Cancelled;
        return false;
    }
    touch->phase = event.phase;
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    return true;
}

void InputQueue::TakeKeys() {
    pressed.reset();
    Keys changed;
    for (; !keyEvents.empty(); keyEvents.pop_front()) {
        const auto [key, down] = keyEvents.front();
        const auto index = static_cast<std::size_t>(key);
        // A second change to the same key waits, with all events behind it, so a press and release
        // queued together are seen in two successive frames.
        if (changed[index]) return;
        changed[index] = held[index] != down;
        pressed[index] = down && !held[index];
        held[index] = down;
    }
}

// Whatever is held when the game is left will never report its release.
void InputQueue::CancelAll() {
    touchEvents.clear();
    gestureSteps.clear();
    keyEvents.clear();
    held.reset();
    // Queued after the clearing, so that the next BeginFrame reports the end of these touches
    // rather than letting them disappear.
    for (const Touch& touch : touches) touchEvents.push_back({touch.fingerId, TouchPhase::Cancelled, touch.position});
}

std::span<const Touch> Touches() {
    return Shared<InputQueue>().Current();
}

const Touch* Pointer() {
    const auto touches = Touches();
    const auto found = std::ranges::find(touches, false, &Touch::isGesture);
    return found == touches.end() ? nullptr : &*found;
}

bool IsKeyHeld(Key key) {
    return Shared<InputQueue>().IsHeld(key);
}

bool WasKeyPressed(Key key) {
    return Shared<InputQueue>().WasPressed(key);
}

bool WasAnyKeyPressed() {
    return Shared<InputQueue>().WasAnyPressed();
}

}  // namespace engine
