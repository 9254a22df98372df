/*
 * Plays clips and state machines on small scenes in a sandbox, steps a set number of frames, and
 * compares the posed objects with values worked out by hand. Clips covers ClipAnimation, Machine
 * covers Animator, and the plain tests cover parsing and evaluation. A frame is a sixtieth of a
 * second, so the frame counts below are times: 15 frames are 0.25 s.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/render/renderer.h"
#include "support/sandbox.h"

namespace engine {
namespace {

constexpr float kTolerance = 0.01f;

class Clips : public testing::Test {
protected:
    // Tracks name Lid without its parent and Spark with it, so both ways of finding an object are
    // used. Ribbon isn't in the scene, which its optional flag allows.
    Clips() {
        sandbox.Load(R"(
- name: Box
  ClipAnimation:
    clips:
      - {name: Idle, loop: true, tracks: [{object: Lid, relative: true, smooth: false, position: {0: 0, 1: [4, 0, 0]}}]}
      - name: Open
        tracks:
          - {object: Lid, smooth: false, position: {0: [0, 8, 0]}, rotation: {0: 0, 1: [0, 270, 0]}}
          - {object: Lid, MeshRenderer.color: {0: "#ffffff", 1: "#ffffff00"}}
          - {object: Hinge/Spark, active: {0: false, 0.75: true}}
          - {object: Ribbon, optional: true, scale: {0: 2}}
  children:
    - {name: Hinge, children: [{name: Lid, position: [0, 2, 0], MeshRenderer: {}}, {name: Spark}]})");
    }

    ClipAnimation& Animation() const { return *sandbox["Box"].Get<ClipAnimation>(); }
    Object& Lid() const { return sandbox["Box/Hinge/Lid"]; }

    test::Sandbox sandbox;
};

TEST_F(Clips, TheDefaultLoopsAroundTheRestPoseAtItsOwnSpeed) {
    // 1.25 s into a loop of one second is 0.25, and a quarter of 4 is x = 1. The track is
    // relative, so the rest pose's y of 2 stays.
    sandbox.Frames(75);
    EXPECT_NEAR(Lid().LocalPosition().x, 1, kTolerance);
    EXPECT_NEAR(Lid().LocalPosition().y, 2, kTolerance);

    // Backwards at double speed, 15 frames take off 0.5 s: 0.25 becomes -0.25, which wraps to
    // 0.75, where x is 3.
    Animation().Find("Idle")->speed = -2;
    sandbox.Frames(15);
    EXPECT_NEAR(Lid().LocalPosition().x, 3, kTolerance);

    // Disabling holds the clip's time, and enabling neither restarts it nor makes up the ten
    // frames.
    Animation().SetEnabled(false);
    sandbox.Frames(10);
    Animation().SetEnabled(true);
    EXPECT_NEAR(Animation().Find("Idle")->time, 0.75f, kTolerance);
}

TEST_F(Clips, OneThatPlaysOnceLeavesItsLastPoseAndCanBeSampledAtItsFirst) {
    // Captures the log before Open first plays, for the check on Ribbon at the end.
    const test::LogCapture log;
    EXPECT_FALSE(Animation().Play("Close"));
    Animation().Play("Open");
    // Halfway through: 270 / 2 is 135 degrees, the alpha is half gone, and Spark waits for 0.75.
    sandbox.Frames(30);
    EXPECT_NEAR(Lid().LocalEulerAngles().y, 135, 0.1f);
    EXPECT_NEAR(Lid().Get<Renderer>()->color.a, 0.5f, kTolerance);
    EXPECT_FALSE(sandbox["Box/Hinge/Spark"].IsActive());

    // 62 frames in all, just past the clip's one second.
    sandbox.Frames(32);
    EXPECT_FALSE(Animation().IsPlaying());
    EXPECT_NEAR(Lid().LocalEulerAngles().y, 270, 0.1f);
    EXPECT_TRUE(sandbox["Box/Hinge/Spark"].IsActive());

    Animation().Play("Open");
    // Sample applies the first pose at once, before any frame has run. Stop then leaves that pose
    // in place, so the alpha is still 1 five frames later.
    Animation().Sample();
    Animation().Stop();
    sandbox.Frames(5);
    EXPECT_EQ(Lid().Get<Renderer>()->color.a, 1);
    EXPECT_FALSE(log.Has("Ribbon"));
}

TEST_F(Clips, ACrossFadeMixesBothAndThenDropsTheOld) {
    Animation().CrossFade("Open", 0.5f);
    // Half of the 0.5 s fade: Idle's y of 2 and Open's 8 mix to 5. By 31 frames the fade is over
    // and Open stands alone.
    sandbox.Frames(15);
    EXPECT_NEAR(Lid().LocalPosition().y, 5, kTolerance);
    sandbox.Frames(16);
    EXPECT_NEAR(Lid().LocalPosition().y, 8, kTolerance);
    EXPECT_FALSE(Animation().IsPlaying("Idle"));
}

TEST(AnimationClip, ASmoothTrackNeverOvershootsAndASpinKeepsItsPace) {
    const auto clip = AnimationClip::Parse(
        Data::Parse("{loop: true, tracks: [{position: {0: 0, 0.1: 5, 0.9: 5, 1: 0}, rotation: {0: 0, 1: 360}}]}",
                    "clip"),
        "");
    // The keys hold 5 from 0.1 to 0.9, where a careless curve would swell above it; the extra
    // 0.0001 is for rounding. The spin must not ease at its ends, or it would falter at each turn.
    for (float time = 0; time < 1; time += 0.03f) {
        EXPECT_LE(clip->Tracks()[0].Evaluate(time).x, 5.0001f);
        EXPECT_NEAR(clip->Tracks()[1].Evaluate(time).x, 360 * time, kTolerance);
    }
}

class Machine : public testing::Test {
protected:
    // The machine's file is written before the scene that refers to it is loaded. Wave's clip
    // lasts one second but plays at speed 2, so it takes 30 frames.
    Machine() {
        sandbox.Write("driver.yaml", R"(
parameters: {run: bool, style: int, wave: trigger}
states:
  Idle: {}
  Run: {clip: {loop: true, tracks: [{object: Arm, position: {0: [4, 0, 0]}}]}}
  Wave: {clip: {tracks: [{object: Arm, smooth: false, scale: {0: 1, 1: 3}}]}, speed: 2}
transitions:
  - {to: Wave, when: [wave, style > 2], fade: 0}
  - {from: Idle, to: Run, when: run, fade: 0.5}
  - {from: Run, to: Idle, when: not run, fade: 0.5}
  - {from: Wave, to: Idle, atEnd: true, fade: 0})");
        sandbox.Load("[{name: Driver, Animator: {machine: driver.yaml}, children: [{name: Arm}]}]");
    }

    Animator& Driver() const { return *sandbox["Driver"].Get<Animator>(); }
    Object& Arm() const { return sandbox["Driver/Arm"]; }

    test::Sandbox sandbox;
};

TEST_F(Machine, AnInterruptedFadeTurnsBackWithoutAJump) {
    Driver().SetBool("run", true);
    // Halfway into the fade to Run, x is half of 4. The way back starts from that 2, so half of
    // the second fade leaves 1.
    sandbox.Frames(15);
    EXPECT_NEAR(Arm().LocalPosition().x, 2, kTolerance);
    Driver().SetBool("run", false);
    sandbox.Frames(15);
    EXPECT_NEAR(Arm().LocalPosition().x, 1, kTolerance);
    sandbox.Frames(16);
    EXPECT_EQ(Arm().LocalPosition().x, 0);
}

TEST_F(Machine, ATriggerWaitsForItsTransitionAndIsUsedOnce) {
    Driver().SetTrigger("wave");
    // style is still 0, so the transition can't be taken, and the trigger stays set until it can.
    sandbox.Frames(5);
    EXPECT_EQ(Driver().CurrentState(), "Idle");
    Driver().SetInteger("style", 3);
    // 15 frames at speed 2 reach the middle of the clip, where the scale is 2.
    sandbox.Frames(15);
    EXPECT_NEAR(Arm().LocalScale().x, 2, kTolerance);
    // Wave has ended by now. style is still 3, so a trigger that was not used up would start it
    // again.
    sandbox.Frames(20);
    EXPECT_EQ(Driver().CurrentState(), "Idle");
    EXPECT_EQ(Arm().LocalScale().x, 1);
}

TEST_F(Machine, DisablingFreezesItAndDeactivationResetsIt) {
    Driver().SetBool("run", true);
    // Wave starts at its middle, scale 2. The 60 frames while disabled don't count; the next 3 at
    // speed 2 add 0.1 s, and 1 + 2 * 0.6 is 2.2.
    Driver().Play("Wave", 0.5f);
    Driver().SetEnabled(false);
    sandbox.Frames(60);
    Driver().SetEnabled(true);
    sandbox.Frames(3);
    EXPECT_NEAR(Arm().LocalScale().x, 2.2f, kTolerance);

    sandbox["Driver"].SetActive(false);
    sandbox["Driver"].SetActive(true);
    EXPECT_EQ(Driver().CurrentState(), "Idle");
    // The parameters are reset along with the state; a run left true would lead straight back to
    // Run.
    EXPECT_FALSE(Driver().GetBool("run"));
}

TEST(AnimationData, FaultsAreNamedAtLoad) {
    // Each machine has one fault, paired with a text that the error must contain. Loading itself
    // has to throw, before any frame runs.
    for (const auto& [machine, message] : std::map<std::string, std::string>{
             {"{states: {A: {}}, transitions: [{to: Nowhere}]}", "Nowhere"},
             {"{states: {A: {}}, transitions: [{to: A, when: flying}]}", "flying"},
             {"{states: {A: {clip: {tracks: [{colour: {0: 1}}]}}}}", "colour"},
             {"{states: {A: {clip: {tracks: [{scale: {1: 1, 0.5: 2}}]}}}}", "must rise"}}) {
        test::Sandbox sandbox;
        sandbox.Write("machine.yaml", machine);
        EXPECT_THAT([&] { sandbox.Load("[{name: A, Animator: {machine: machine.yaml}}]"); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace engine
