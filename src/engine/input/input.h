#pragma once

// What the player is doing in this frame. The mouse is a finger; arrow keys and Space arrive as gestures.

#include <span>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  // the phone's pixels, y up
    Vec2 delta{0};     // since the previous frame
    // Made from a key. It steers like any touch, but nothing on the screen is pressed by it.
    bool isGesture = false;

    bool HasLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

enum class Key { A, D, W, Q, Back };

// A gesture first, then the fingers in the order they began. A touch is listed for the last time in the frame it lifts.
std::span<const Touch> Touches();
// The first touch that is a real finger or the mouse, or null.
const Touch* Pointer();

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);
bool WasAnyKeyPressed();

}  // namespace engine
