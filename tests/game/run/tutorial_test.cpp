/*
 * Plays the tutorial as a newcomer and checks that it can be finished, paused, crashed out of and
 * ended early. The helpers walk through the steps in order, waiting for a hint before they answer
 * it, and Race().tutorialStep is the shared counter that tells how far the player has come.
 * LearnTheRest has to follow LearnToSteerAndRam, and a crash sends the player back to step 0.
 */
#include <gtest/gtest.h>

#include "game/run/open_road.h"

namespace test {
namespace {

using engine::Gesture;

// A newcomer who does only what the hints say.
class Tutorial : public testing::Test {
protected:
    bool WaitForHint(int step) {
        const auto& hint = Race().tutorialSteps[step].gui;
        // Both conditions are needed: a gesture should go in only when the step has been reached
        // and its hint is on screen.
        return game.RunUntil([&] { return Race().tutorialStep == step && hint->IsActive(); });
    }

    bool WaitUntilHeld() {
        // The tutorial stops the car by setting its speed to zero until the right input comes.
        return game.RunUntil([] { return Record().speed == 0; });
    }

    void LearnToSteerAndRam() {
        ASSERT_TRUE(WaitForHint(0));
        game.Perform(Gesture::SwipeLeft);
        ASSERT_TRUE(WaitForHint(1));
        game.Perform(Gesture::SwipeRight);
        ASSERT_TRUE(WaitForHint(2));
        game.Perform(Gesture::SwipeRight);
        // The second swipe to the right is the ram. It completes step 2, so the counter alone is
        // awaited, not a hint.
        ASSERT_TRUE(game.RunUntil([] { return Race().tutorialStep == 3; }, 2));
    }

    void LearnTheRest() {
        ASSERT_TRUE(WaitForHint(4));
        ASSERT_TRUE(WaitUntilHeld());
        game.Perform(Gesture::DoubleTap);
        ASSERT_TRUE(WaitForHint(5));
        ASSERT_TRUE(WaitUntilHeld());
        game.Perform(Gesture::SwipeUp);
        // The hints answered here are 4 and 5, so 6 means that the last one is done.
        ASSERT_TRUE(game.RunUntil([] { return Race().tutorialStep == 6; }, 2));
    }

    void CrashAndRestart() {
        // Taking the life directly stands for a crash at any chosen moment, with no obstacle
        // needed.
        Record().life = 0;
        ASSERT_TRUE(game.RunUntil([] { return Record().life > 0; }, 2.1f));
        EXPECT_EQ(Race().tutorialStep, 0);
    }

    Game game{Newcomer()};
};

TEST_F(Tutorial, FlowsIntoANormalRun) {
    // An ASSERT inside a helper leaves only that helper. The wrapper makes the test stop too,
    // instead of going on from a wrong step.
    ASSERT_NO_FATAL_FAILURE(LearnToSteerAndRam());
    ASSERT_NO_FATAL_FAILURE(LearnTheRest());
    // The road driven while learning earns no score; counting starts after the tutorial.
    EXPECT_EQ(Record().distance, 0);
    EXPECT_EQ(game.Traced("analytics Tutorial|Step"), 6);
    EXPECT_EQ(game.Traced("analytics Tutorial|Step3|SlideHit"), 1);

    Record().Pause();
    game.Seconds(10);
    EXPECT_TRUE(Race().IsDoingTutorial()) << "it does not end during a pause";
    Record().Resume();
    game.Seconds(1);
    EXPECT_GT(Record().distance, 0);
    EXPECT_EQ(game.SavedText("Tutorial"), "False");
    EXPECT_EQ(game.SavedText("FirstPlay"), "False");
}

TEST_F(Tutorial, HoldsTheCarBeforeABarrierAndTakesNoJumpYet) {
    ASSERT_TRUE(WaitUntilHeld());
    const float z = game.Car().z;
    game.Perform(Gesture::SwipeUp);
    game.Seconds(3);
    // Step 0 wants a swipe to the left, so the jump is ignored and the car does not move at all in
    // three seconds.
    EXPECT_EQ(game.Car().z, z);
    EXPECT_EQ(game.Traced("sound Jump"), 0);
    game.Perform(Gesture::SwipeLeft);
    game.Seconds(1);
    EXPECT_GT(game.Car().z, z + 3);
    EXPECT_FALSE(Race().tutorialSteps[0].gui->IsActive());
}

TEST_F(Tutorial, CanBeFinishedAfterACrashThatFollowsTheRam) {
    ASSERT_NO_FATAL_FAILURE(LearnToSteerAndRam());
    ASSERT_NO_FATAL_FAILURE(CrashAndRestart());
    ASSERT_NO_FATAL_FAILURE(LearnToSteerAndRam());
    ASSERT_NO_FATAL_FAILURE(LearnTheRest());
    EXPECT_FALSE(Race().saveMeUsed);
}

TEST_F(Tutorial, ACrashWhileTheInputIsBlockedGivesItBack) {
    ASSERT_TRUE(WaitForHint(0));
    Player().BlockInput();
    ASSERT_NO_FATAL_FAILURE(CrashAndRestart());
    // Would fail at its first swipe if the block had outlived the restart.
    LearnToSteerAndRam();
}

TEST_F(Tutorial, ACrashInTheLastSecondsStartsItOver) {
    ASSERT_NO_FATAL_FAILURE(LearnToSteerAndRam());
    ASSERT_NO_FATAL_FAILURE(LearnTheRest());
    ASSERT_NO_FATAL_FAILURE(CrashAndRestart());
    // Long enough for an ending begun before the crash to strike, as an undisturbed one is over
    // after a second of play.
    game.Seconds(5);
    EXPECT_TRUE(Race().IsDoingTutorial());
}

TEST_F(Tutorial, EndingWithTheCarHeldGivesTheSpeedBack) {
    ASSERT_TRUE(WaitUntilHeld());
    // Started while the speed is zero, so the ending itself has to restore the starting speed of
    // 5.
    Race().StartRoutine(Race().EndTutorial());
    game.RunUntil([] { return !Race().IsDoingTutorial(); });
    EXPECT_EQ(Record().speed, 5);
}

}  // namespace
}  // namespace test
