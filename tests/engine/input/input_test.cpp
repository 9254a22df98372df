/*
 * Checks how queued fingers, keys and gestures are dealt out to frames. Events go into the shared
 * InputQueue at once, and the tests then run frames and look at what each one shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input_queue.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using enum TouchPhase;
using testing::ElementsAre;

// The first touch of each frame, until nothing is left.
std::vector<Touch> Drain(test::Sandbox& box) {
    std::vector<Touch> seen;
    // A frame runs before each look, and the limit of 50 ends the loop if a touch is never let go.
    for (box.Frames(); !Touches().empty() && seen.size() < 50; box.Frames()) seen.push_back(Touches().front());
    return seen;
}

auto Is(TouchPhase phase) {
    return testing::Field(&Touch::phase, phase);
}

TEST(Input, AFlickWithinOneFrameIsSpreadSoThatNothingIsLost) {
    test::Sandbox box;
    InputQueue& input = Shared<InputQueue>();
    input.FingerDown(0, {100, 100});
    input.FingerMove(0, {110, 100});
    input.FingerMove(0, {130, 100});
    input.FingerUp(0, {130, 100});
    const std::vector<Touch> seen = Drain(box);
    // Four events take three frames. The two moves are merged, and their steps of 10 and 20 add up
    // to the delta of 30.
    ASSERT_THAT(seen, ElementsAre(Is(Began), Is(Moved), Is(Ended)));
    EXPECT_EQ(seen[1].delta, Vec2(30, 0));

    input.KeyDown(Key::A);
    input.KeyUp(Key::A);
    box.Frames();
    EXPECT_TRUE(WasKeyPressed(Key::A) && IsKeyHeld(Key::A));
    box.Frames();
    EXPECT_FALSE(WasAnyKeyPressed() || IsKeyHeld(Key::A));
}

TEST(Input, OnlySpaceTapsTwiceOnOneSpotAndNoGestureIsAPointer) {
    test::Sandbox box;
    // Four gestures give five touches, as the double tap makes two. Only the third pair of
    // neighbouring starts, the two taps, may lie within 100 of each other; swipes that began so
    // close could pass for a double tap.
    for (const Gesture gesture : {Gesture::SwipeUp, Gesture::SwipeUp, Gesture::DoubleTap, Gesture::SwipeLeft}) {
        Shared<InputQueue>().Perform(gesture);
    }
    std::vector<Vec2> starts;
    for (box.Frames(); !Touches().empty(); box.Frames()) {
        EXPECT_EQ(Pointer(), nullptr);
        if (Touches().front().phase == Began) starts.push_back(Touches().front().position);
    }
    ASSERT_EQ(starts.size(), 5u);
    std::vector<bool> nearLast;
    for (std::size_t i = 1; i < starts.size(); ++i) nearLast.push_back(glm::distance(starts[i - 1], starts[i]) < 100);
    EXPECT_THAT(nearLast, ElementsAre(false, false, true, false));
}

TEST(Input, LeavingTheGameLetsGoOfEverything) {
    test::Sandbox box;
    Shared<InputQueue>().FingerDown(0, {1, 1});
    Shared<InputQueue>().KeyDown(Key::D);
    box.Frames();
    // The finger and the key are never released here, so going to the background has to end both.
    box.world.SetBackground(true);
    box.world.SetBackground(false);
    EXPECT_THAT(Drain(box), ElementsAre(Is(Cancelled)));
    EXPECT_FALSE(IsKeyHeld(Key::D));
}

}  // namespace
}  // namespace engine
