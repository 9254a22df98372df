// The pieces that a boss is put together from, also those that the helicopter does not use.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "game/police/bomb.h"
#include "game/police/bomb_launcher.h"
#include "game/police/boss_behaviour.h"
#include "game/police/boss_manager.h"
#include "game/police/boss_props.h"
#include "game/police/chase.h"
#include "game/police/enemy_perception.h"
#include "game/police/movement_controller.h"

namespace test {
namespace {

using namespace game;
using enum Controller::Position;

// A launcher with nothing but the base class's steps.
class PlainLauncher final : public BombLauncher {};
// Templates name their components by type, so the test's own launcher has to be registered before
// LauncherOf can put it into one.
REGISTER_COMPONENT(PlainLauncher);

// A chase with one more object, which hangs 4 above the middle lane some way ahead.
class Rig : public Chase {
public:
    // The template goes into the profile under the name that Load asks for below. The base class
    // is built first and has already run the opening seconds by then, so "ahead" counts from where
    // the car is at that moment, not from the start of the run.
    Rig(const std::string& yaml, float ahead)
        : Chase(Veteran().WithData("templates/rig.yaml", yaml)),
          object(Instantiate(*Template::Load("rig"), {0, 4, Car().z + ahead}, kNoRotation)) {
        Frames(1);
    }

    // Owned by the scene; the rig keeps just a reference, which holds as long as no test destroys
    // the object.
    Object& object;
};

// The type becomes the component's key, so one layout serves both launchers. The hook has the
// animator and a sight with a target below it, and hangs 1 below the object.
std::string LauncherOf(const std::string& type) {
    return "Pull: {templateObject: police/bomb}\n" + type + R"(:
  launchPosition: Hook
  bombAnimations: [Hook]
  avoidObjects: [Item]
children:
  - name: Hook
    position: [0, -1, 0]
    Animator: {machine: animations/police/bomb_sight.yaml}
    children: [{name: Sight, children: [{name: Target}]}]
)";
}

// A bomb on the hook still has a parent and one that was let go has none, so this leaves out the
// bomb being held.
int Released() {
    return static_cast<int>(std::ranges::count_if(FindAll<Bomb>(), [](Bomb* bomb) { return !bomb->Owner().Parent(); }));
}

TEST(LanePosition, OneMoveCoversOneLane) {
    const auto left = LanePosition::Left();
    const auto middle = LanePosition::Middle();
    const auto right = LanePosition::Right();
    // Gives the lane reached by a single move. The target is generic because the cases pass both a
    // LanePosition and a plain Position.
    const auto toward = [](LanePosition from, auto to) { return from.LaneOn(MovementDirection::From(from).To(to)); };
    EXPECT_EQ(toward(left, right), middle);
    EXPECT_EQ(toward(right, Left), middle);
    EXPECT_EQ(toward(middle, Left), left);
    EXPECT_EQ(toward(middle, Middle), middle);
    // Null stands for no lane of its own here: from the middle it leads to the right, and on the
    // right it stays there.
    EXPECT_EQ(toward(middle, Null), right);
    EXPECT_EQ(toward(right, Null), right);
    EXPECT_EQ(left.LaneOn(MovementDirection::Left()), left);
}

TEST(BossMover, TurnsOrBanksIntoALaneChange) {
    const struct {
        std::string type;
        // Length of one lane change, from which the moments to look at are derived: 12 frames give
        // looks after 5 and after 10.
        int frames;
        Vec3 tilt;  // the signs of its angles on the way to the right
        float ahead;
        int swaps;
    } cases[] = {{"MovementController", 12, {0, 1, 0}, 10, 1}, {"HelicopterMovementController", 24, {0, 0, -1}, 30, 0}};

    for (const auto& [type, frames, tilt, ahead, swaps] : cases) {
        Rig rig(type + ": {}", ahead);
        auto& mover = *rig.object.Get<MovementController>();
        mover.SetIsRunning(true);
        // Drops what was traced before, so that the sounds counted at the end belong to this move.
        rig.ForgetTrace();
        mover.MoveTo(LanePosition::Right());
        // Asked for while the first move is under way, and it must have no effect: the object
        // still ends in the right lane.
        mover.MoveTo(LanePosition::Left());
        rig.Frames(frames / 2 - 1);
        for (int axis = 0; axis < 3; ++axis) {
            // The remainder maps an angle onto -180 to 180, so a bank of 338 degrees reads as -22
            // and can be compared with the signed tilt.
            EXPECT_NEAR(std::remainder(rig.object.EulerAngles()[axis], 360.0f), 22 * tilt[axis], 8) << type;
        }
        rig.Frames(frames / 2 - 1);
        // Two frames short of the full length it must still be on its way. A second later it has
        // to be at exactly 1.8 and level again.
        EXPECT_LT(rig.object.Position().x, 1.8f) << type;
        rig.Seconds(1);
        EXPECT_EQ(rig.object.Position().x, 1.8f) << type;
        EXPECT_LT(AngleBetween(rig.object.Rotation(), kNoRotation), 0.5f) << type;
        EXPECT_NEAR(Chase::Ahead(mover), ahead, 0.3) << type;
        EXPECT_EQ(rig.Traced("sound Swap"), swaps) << type;
    }
}

TEST(BossMover, WandersUntilItIsOverThePlayer) {
    Rig rig(R"(
MovementController: {}
RandomMovementBehaviour: {minimunTimeBetweenLaneChanges: 0.3, maximunTimeBetweenLaneChanges: 0.5}
)",
            10);
    rig.object.Get<MovementController>()->SetIsRunning(true);
    rig.object.Get<RandomMovementBehaviour>()->InitBehaviour();
    // RunUntil tells whether the condition came true in time. Object and player both start in the
    // middle lane, so with pauses of at most 0.5 s three seconds would show a stray move.
    EXPECT_FALSE(rig.RunUntil([&] { return rig.object.Position().x != 0; }, 3));
    rig.Perform(Gesture::SwipeRight);
    // The wandering is random, so it gets plenty of time to come upon the player's lane; once
    // there, it has to stay.
    EXPECT_TRUE(rig.RunUntil([&] { return rig.object.Position().x == 1.8f; }, 15));
    EXPECT_FALSE(rig.RunUntil([&] { return rig.object.Position().x < 1.8f; }, 3));
}

TEST(BossMover, FollowsThePlayerAfterItsDelay) {
    Rig rig("{MovementController: {}, FollowPlayerBehaviour: {copyMovementDelay: 0.5}, FollowPlayer: {}}", 10);
    rig.object.Get<MovementController>()->SetIsRunning(true);
    rig.Perform(Gesture::SwipeLeft);
    // Stops just short of the 0.5 s delay, so a boss that copied the move at once would be caught
    // here.
    EXPECT_FALSE(rig.RunUntil([&] { return rig.object.Position().x != 0; }, 0.4f));
    rig.Seconds(1);
    EXPECT_EQ(rig.object.Position().x, -1.8f);
}

TEST(EnemyPerception, ReportsEachBandWhileItHolds) {
    Rig rig("EnemyPerception: {minimunDistanceToPlayer: 10, maximunDistanceToPlayer: 20}", 23);
    auto& perception = *rig.object.Get<EnemyPerception>();
    std::string heard;
    perception.OnEnemyReachedMaximunDistanceToPlayer.Add([&] { heard += 'F'; });
    perception.OnEnemyIsInCustomRange.Add([&] { heard += 'C'; });
    perception.OnEnemyReachedMinimunDistanceToPlayer.Add([&] { heard += 'N'; });
    rig.Frames(5);
    // The handlers are in place, but nothing may be reported before StartBehaviour.
    EXPECT_EQ(heard, "");

    perception.StartBehaviour();
    // The custom band lies between the two limits, so a car closing in from 23 passes 20, then 15
    // to 12, then 10.
    perception.setCustomRange(12, 15);
    rig.Seconds(3);
    // The event repeats on each physics step inside the band: 0.6 s at 50 steps a second gives 30.
    // This has to come before the repeats are removed below.
    EXPECT_NEAR(std::ranges::count(heard, 'C'), 30, 2) << "0.6 s of physics steps";
    // Squeezes each run of equal letters into one, which leaves the order in which the bands were
    // met.
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard, "FCN");
}

TEST(BombLauncher, ServesAnOrderOnceArmedAndClearBelow) {
    Rig rig(LauncherOf("VerticalBombLauncher"), 40);
    auto& launcher = *rig.object.Get<BombLauncher>();
    launcher.StartBehaviour();
    // Ordered at once, before the launcher is armed. The order is kept: nothing has dropped after
    // 0.3 s, and the bomb goes by 0.5 s without a second order.
    launcher.OrderBombLaunching();
    rig.Seconds(0.3f);
    EXPECT_EQ(Released(), 0);
    EXPECT_TRUE(rig.object.Child("Hook/Sight")->IsActive());
    rig.Seconds(0.2f);
    EXPECT_EQ(Released(), 1);
    const Bomb& first = *FindAll<Bomb>().at(0);
    rig.Seconds(1);
    // The object hangs at height 4, so a bomb that fell straight down lies at 0 directly below it.
    EXPECT_EQ(first.Owner().Position(), rig.object.Position() - 4.0f * kUp);

    // Lies in the launcher's own lane and at its z, so the next order finds the ground below taken
    // and is held up.
    Object& obstacle = Chase::Lay("obstacles/barrier_low", Middle, rig.object.Position().z);
    launcher.OrderBombLaunching();
    rig.Seconds(1);
    EXPECT_EQ(Released(), 1);

    obstacle.Get<Item>()->Disable();
    launcher.OrderBombLaunching();
    // No frame has passed since the order, so this drop happens inside the call itself. The order
    // from before adds the third bomb later.
    EXPECT_EQ(Released(), 2);
    rig.Seconds(2);
    EXPECT_EQ(Released(), 3) << "the order that was held up drops one more";

    launcher.StopBehaviour();
    rig.Seconds(0.5f);
    // Equal to the number released, so no fourth bomb is left on the hook.
    EXPECT_EQ(FindAll<Bomb>().size(), 3u) << "the held bomb is put away";
}

TEST(BombLauncher, ByItselfOnlyLetsGo) {
    Rig rig(LauncherOf("PlainLauncher"), 40);
    auto& launcher = *rig.object.Get<BombLauncher>();
    const Animator& hook = *rig.object.GetInChildren<Animator>();
    launcher.StartBehaviour();
    rig.Seconds(0.5f);
    EXPECT_EQ(hook.CurrentState(), "Armed");
    const Bomb& bomb = *FindAll<Bomb>().at(0);
    launcher.OrderBombLaunching();
    rig.Seconds(0.3f);
    EXPECT_EQ(hook.CurrentState(), "Empty");
    EXPECT_EQ(bomb.Owner().Parent(), nullptr);
    // The object is at 4 and its hook 1 lower, so 3 means that the bomb was let go but did not
    // fall.
    EXPECT_EQ(bomb.Owner().Position().y, 3);
}

TEST(BombThrower, PutsAPooledBombAtItsLaunchPoint) {
    Rig rig("{Pull: {templateObject: police/bomb, pullInitialSize: 1}, BombThrower: {launchPosition: .}}", 40);
    // The pool starts with one bomb, so the second launch needs one more than it was made with.
    for (int i = 0; i < 2; ++i) rig.object.Get<BombThrower>()->LaunchBomb();
    ASSERT_EQ(Released(), 2);
    EXPECT_EQ(FindAll<Bomb>().back()->Owner().Position(), rig.object.Position());
}

TEST(BomberBoss, WithoutRotorsFightsTooAndLeavesItsRewardWhereItIs) {
    const std::string bomber = LauncherOf("VerticalBombLauncher") + R"(
BomberBossBehaviour:
  initialDistanceToPlayer: 33
  initialHeight: 2
  bossDurationOverDifficultyLevel: 2.5
  timeBetweenBombLaunchesOverDifficultyLevel: 1
  rewardTemplate: police/reward
EnemyPerception: {minimunDistanceToPlayer: 30, maximunDistanceToPlayer: 40}
MovementController: {}
RandomMovementBehaviour: {minimunTimeBetweenLaneChanges: 1, maximunTimeBetweenLaneChanges: 2}
)";
    // The schedule is edited to name this boss in place of the helicopter, so it comes by the same
    // way as in the game.
    Chase chase(Veteran()
                    .WithData("templates/bomber.yaml", bomber)
                    .WithDataEdit("scenes/gameplay/boss_schedule.yaml", "police/helicopter", "bomber"));
    chase.Set("BossManager.timeSinceLastBossAppearance", "1000");
    BossManager::Instance()->SetBossAppearanceProbability(100);
    ASSERT_TRUE(chase.RunUntil([] { return !FindAll<Bomb>().empty(); }));
    const Bomb& bomb = *FindAll<Bomb>().front();
    const Renderer& mark = *bomb.Owner().Child("Mark")->Get<Renderer>();
    chase.Frames(2);
    EXPECT_FALSE(mark.IsEnabled());
    chase.Seconds(1.5f);
    EXPECT_TRUE(mark.IsEnabled());

    ASSERT_TRUE(chase.RunUntil([] { return !FindAll<BossReward>().empty(); }, 5));
    // A fight of 2.5 s with a bomb each second has room for two; a third would be due at 3 s.
    EXPECT_EQ(Released(), 2);
    // The reward stays at the boss's initial height of 2 instead of being brought down to the
    // road.
    EXPECT_EQ(FindAll<BossReward>().front()->Owner().Position().y, 2);
    EXPECT_TRUE(chase.RunUntil([] { return BossManager::Instance()->GameLevel() == 2; }, 2));
}

}  // namespace
}  // namespace test
