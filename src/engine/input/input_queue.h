#pragma once

#include <bitset>
#include <deque>
#include <vector>

#include "engine/core/shared.h"
#include "engine/input/input.h"

namespace engine {

// What the arrow keys and Space stand for.
enum class Gesture { SwipeLeft, SwipeRight, SwipeUp, DoubleTap };

// The one way in for a window, a tool or a bot. Reached as Shared<InputQueue>().
//
// What is queued shows from the next frame on. A finger or a key does one thing per frame, so a press and a release
// that arrive together take two frames and neither is lost.
class InputQueue {
public:
    InputQueue();

    void FingerDown(int fingerId, Vec2 position) { touchEvents.push_back({fingerId, TouchPhase::Began, position}); }
    void FingerMove(int fingerId, Vec2 position) { touchEvents.push_back({fingerId, TouchPhase::Moved, position}); }
    void FingerUp(int fingerId, Vec2 position) { touchEvents.push_back({fingerId, TouchPhase::Ended, position}); }
    void KeyDown(Key key) { keyEvents.push_back({key, true}); }
    void KeyUp(Key key) { keyEvents.push_back({key, false}); }
    void Perform(Gesture gesture);
    // Nothing is waiting for a later frame.
    bool IsDrained() const { return touchEvents.empty() && keyEvents.empty() && gestureSteps.empty(); }

    std::span<const Touch> Current() const { return touches; }
    bool IsHeld(Key key) const { return held[static_cast<std::size_t>(key)]; }
    bool WasPressed(Key key) const { return pressed[static_cast<std::size_t>(key)]; }
    bool WasAnyPressed() const { return pressed.any(); }

private:
    using Keys = std::bitset<static_cast<std::size_t>(Key::Back) + 1>;
    struct KeyEvent {
        Key key;
        bool down;
    };

    void BeginFrame();
    bool Apply(const Touch& event);
    void TakeKeys();
    void CancelAll();

    std::vector<Touch> touches;
    std::deque<Touch> touchEvents;
    std::deque<Touch> gestureSteps;
    std::deque<KeyEvent> keyEvents;
    Keys held;
    Keys pressed;
    int gesturesMade = 0;
};

}  // namespace engine
