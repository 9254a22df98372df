/*
 * Checks timers, alone and under their manager, and the pool that hands out copies of a template
 * object. Timers are stepped by hand or by game time, including the awkward cases of a callback
 * that removes its own timer and an owner that is destroyed first. The pool tests place copies
 * around the car in a real run and watch when they are taken back.
 */
#include <gtest/gtest.h>

#include "engine/scene/fields.h"
#include "game/foundation/pull.h"
#include "game/foundation/timer_manager.h"
#include "game/run/game_controller.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using Vantor::Timer::Timer;
using Vantor::Timer::TimerManager;

TEST(Timer, FiresOnceInALongStepAndKeepsTheOvershootWhenPeriodic) {
    int once = 0;
    int periodic = 0;
    Timer oneShot(
        1, [&once] { ++once; }, false);
    Timer repeating(
        1, [&periodic] { ++periodic; }, true);
    Timer empty(
        0, [] { ADD_FAILURE(); }, true);
    // The steps add up to 2 s. The first fires the periodic timer and leaves 0.5 s over, and the
    // two quarters complete the second period. Without the carried half it would fire only once.
    // The timer of length 0 must not fire at all.
    for (const float step : {1.5f, 0.25f, 0.25f}) {
        for (Timer* timer : {&oneShot, &repeating, &empty}) timer->UpdateTimer(step);
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(periodic, 2);
}

TEST(TimerManager, CountsOnlyRunningTimeAndLetsACallbackRemoveItsOwnTimer) {
    Game game;
    TimerManager& timers = *TimerManager::Instance();
    Object& doomed = Object::Create("Doomed");
    Component* owner = GameController::Instance();
    int calls = 0;
    timers.AddTimer(
        0.5f,
        [&] {
            // Removes the timer whose callback is running at this moment. It repeats every 0.5 s,
            // so a removal that failed would show as a second call by the end.
            timers.RemoveAllTimersFrom(owner);
            ++calls;
        },
        owner, true);
    timers.AddTimer(
        0.1f, [] { ADD_FAILURE() << "outlived its owner"; }, &doomed.Add<PullObject>());
    doomed.Destroy();
    // These 2 seconds pass before the run starts and do not count. The 0.3 s of running time after
    // it are still short of 0.5 s.
    game.Seconds(2);
    game.StartRun();
    game.Seconds(0.3f);
    EXPECT_EQ(calls, 0);
    game.Seconds(1);
    EXPECT_EQ(calls, 1);
}

class Pool : public testing::Test {
protected:
    Pool() {
        game.StartRun();
        // The pool is added in code and not loaded from a scene, so its template is read in here,
        // before the frame that follows.
        Fields::Of(pool).Read(Data::Parse("{templateObject: pebble}", "test"), nullptr, "Pull");
        game.Frames(1);
    }

    // Activating a copy is what marks it as in use. Until then the pool goes on offering the same
    // one.
    Object& Place(Vec3 fromCar) {
        Object& copy = *pool.GetAvailableObject();
        copy.SetPosition(game.Car() + fromCar);
        copy.SetActive(true);
        return copy;
    }

    // Has to stay above the pool: members are built in the order of declaration, and the pool's
    // object is created in the world that the game starts.
    Game game{
        Veteran().WithData("templates/pebble.yaml", "{active: false, MeshRenderer: {mesh: cube, material: paint}}")};
    Pull& pool = Object::Create("Pool").Add<Pull>();
};

TEST_F(Pool, GrowsOnlyWhenEveryCopyIsInUseAndTakesThemBack) {
    EXPECT_EQ(pool.GetAvailableObject(), pool.GetAvailableObject());
    // Lies 5.1 behind the car, far enough to be taken back within two frames, while the copy 20
    // ahead stays out.
    Object& passed = Place({0, 0, -5.1f});
    Object& ahead = Place({0, 0, 20});
    EXPECT_NE(&passed, &ahead);
    game.Frames(2);
    EXPECT_EQ(pool.GetAvailableObject(), &passed);
    EXPECT_TRUE(ahead.IsActive());

    // Using a save takes back the copies still in use, even those ahead of the car.
    GameController::Instance()->OnPlayerUsedSaveMe.Raise();
    EXPECT_FALSE(ahead.IsActive());
}

TEST_F(Pool, TakesACopyBackTwoSecondsAfterItLeftTheView) {
    Object& copy = Place({0, 0, 30});
    game.Frames(2);
    // Lifts the copy far out of view. It is still active after 1.9 s and gone after 2.1 s.
    copy.MoveInWorld({0, 500, 0});
    game.Seconds(1.9f);
    EXPECT_TRUE(copy.IsActive());
    game.Seconds(0.2f);
    EXPECT_FALSE(copy.IsActive());
}

}  // namespace
}  // namespace test
