/*
 * Checks where widgets stand and how large they are once anchors, margins and tweens have had
 * their say. Both suite names are aliases of one fixture: the first set of tests covers placing by
 * data and by code, the second covers tweens and how they get on with anchors. Positions are in
 * units of a 1080 by 1920 screen around its middle. Changes made in code are followed by
 * sandbox.Frames, which lets layout and tweens catch up; sixty frames make one second.
 */
#include "engine/widgets/keep_clear.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "widget_screen.h"

namespace test {
namespace {

using namespace engine;
using WidgetLayout = WidgetScreen;
using Tweens = WidgetScreen;

TEST_F(WidgetLayout, EveryShorthandPlacesAHiddenWidgetAtLoad) {
    // Margins run left, top, right, bottom: [10, 20, 30, 100] leaves 1080 - 40 by 1920 - 120,
    // centred at ((10 - 30) / 2, (100 - 20) / 2) = (-10, 40). A pair such as left: [0.5, 20] is a
    // share of the parent plus an offset, so that edge stands at 0 + 20 and the centre of a widget
    // 100 wide at 70. A height of 0 follows from the sprite's own shape: 160 by 128 at width 80
    // gives 64.
    const struct {
        const char* description;
        Vec2 position;
        Vec2 size;
    } cases[] = {
        {"at: [30, 40], Widget: {size: [100, 50]}", {30, 40}, {100, 50}},
        {"at: [60, -40], Widget: {size: [100, 50], anchor: top_left}", {-480, 920}, {100, 50}},
        {"at: [-10, 10], Widget: {size: 80, anchor: bottom_right, pivot: bottom_right}", {530, -950}, {80, 80}},
        {"Widget: {margins: [10, 20, 30, 100]}", {-10, 40}, {1040, 1800}},
        {"Widget: {margins: 0, bottom: [1, -200]}", {0, 860}, {1080, 200}},
        {"at: [0, 7], Widget: {size: 100, left: [0.5, 20]}", {70, 7}, {100, 100}},
        {"Widget: {size: 100, topAnchor: {relative: 1, absolute: -10}}", {0, 900}, {100, 100}},
        {"at: [0, 90], Sprite: {sprite: button_green, anchor: bottom}", {0, -870}, {160, 128}},
        {"Sprite: {sprite: button_green, size: [80, 0]}", {0, 0}, {80, 64}},
        {"WidgetPanel: {}", {0, 0}, {1080, 1920}},
    };
    for (const auto& [description, position, size] : cases) {
        SCOPED_TRACE(description);
        Show(std::string("[{name: It, active: false, ") + description + "}]");
        EXPECT_THAT(At("It").LocalPosition(), IsNear(position.x, position.y));
        EXPECT_THAT(The<Widget>("It").Size(), IsNear(size.x, size.y));
    }
}

TEST_F(WidgetLayout, WhatKeepsClearIsKnownInScreenPixelsWhileItShows) {
    Show(R"(
- {name: Counter, at: [-40, -30], Widget: {size: [200, 60], anchor: top_right, pivot: top_right}, KeepClear: {}}
- {name: Faded, Widget: {size: 10, alpha: 0}, KeepClear: {}}
- {name: Hidden, active: false, Widget: {size: 10}, KeepClear: {}})");
    const std::vector<Rect> shown = KeepClear::Shown();
    ASSERT_EQ(shown.size(), 1);
    // The counter's right and top edges stand at 540 - 40 = 500 and 960 - 30 = 930, so its lower
    // left corner is (300, 870) from the middle, or (840, 1830) counted from the screen's lower
    // left corner.
    EXPECT_THAT(Vec2(shown[0].x, shown[0].y), IsNear(840, 1830));
    EXPECT_THAT(Vec2(shown[0].width, shown[0].height), IsNear(200, 60));

    At("Counter").SetActive(false);
    EXPECT_THAT(KeepClear::Shown(), testing::IsEmpty());
}

TEST_F(WidgetLayout, AnchorsFollowTheirTargetsWithinTheFrameWhateverTheOrder) {
    Show(R"(
- {name: Last, Widget: {size: 20, left: [1, 5], anchorTo: Middle}}
- {name: Middle, Widget: {size: 40, left: [1, 0], anchorTo: First}}
- {name: Hidden, active: false, Widget: {margins: 10, anchorTo: First}}
- {name: First, Widget: {size: 100}}
)");
    // One frame must carry this down the chain, though the dependents are listed first. First now
    // ends at 200 + 150 = 350, Middle spans 350 to 390, and Last starts 5 further on, with its
    // centre at 405.
    At("First").SetLocalPosition({200, 0, 0});
    The<Widget>("First").SetWidth(300);
    sandbox.Frames();
    EXPECT_THAT(At("Last").LocalPosition(), IsNear(405, 0));
    EXPECT_EQ(The<Widget>("Hidden").Width(), 280);
    EXPECT_THAT(The<Widget>("Hidden").WorldCenter() * 960.0f, IsNear(200, 0));
}

TEST_F(WidgetLayout, ANewRootHeightRescalesAndMovesHiddenWidgetsToo) {
    Show("[{name: It, active: false, Widget: {size: 10, anchor: top}}]");
    sandbox["GUI"].Get<WidgetRoot>()->manualHeight = 960;
    sandbox.Frames();
    EXPECT_THAT(At("It").LocalPosition(), IsNear(0, 480));
    // The root has half as many units over the same screen, so the local y halves to 480 while the
    // place in the world stays at the top edge, 1.
    EXPECT_NEAR(At("It").Position().y, 1, 1e-5);
}

TEST_F(WidgetLayout, ACopyTakesTheAnchorsThatCodeGivesIt) {
    Show("[{name: Bar, Widget: {size: [400, 40]}}, {name: Mark, Sprite: {sprite: white}}]");
    Object& copy = Instantiate(At("Mark"));
    copy.AttachTo(&At("Bar"));
    Widget& mark = *copy.Get<Widget>();
    mark.leftAnchor.Set(&At("Bar"), 0.5f, 0);
    mark.rightAnchor.Set(&At("Bar"), 0.75f, 0);
    sandbox.Frames();
    EXPECT_THAT(copy.LocalPosition(), IsNear(50, 0));
    // The anchors hold the mark between 0 and 100 on the bar, yet a width set by code has to
    // outlive the next frame's layout.
    mark.SetWidth(60);
    sandbox.Frames();
    EXPECT_EQ(mark.Width(), 60);
}

TEST_F(WidgetLayout, MistakesInDataAreRefusedByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sprite: {sprite: nonesuch}", "unknown sprite 'nonesuch'"},
        {"Label: {term: NO/SUCH}", "unknown term 'NO/SUCH'"},
        {"Label: {font: gothic}", "unknown font 'gothic'"},
        {"Label: {}, Sprite: {}", "only one widget"},
        {"TweenAlpha: {}", "needs a widget"},
    };
    for (const auto& [description, complaint] : cases) {
        // Show writes each case on the first line of a file whose name ends in widgets.yaml, so
        // the error has to give the place as well as the complaint.
        EXPECT_THAT([&] { Show(std::string("[{name: It, ") + description + "}]"); },
                    testing::ThrowsMessage<DataError>(
                        testing::AllOf(testing::HasSubstr("widgets.yaml:1"), testing::HasSubstr(complaint))));
    }
}

TEST_F(Tweens, AnchorsLeaveATweenedObjectWhereTheTweenPutIt) {
    Show(R"(
- {name: Absolute, Widget: {size: 10, anchor: top}, TweenPosition: {from: [0, 960, 0], to: [0, 500, 0], duration: 0.1}}
- {name: Relative, Widget: {size: 10, anchor: top}, TweenPosition: {to: [0, -60, 0], relative: true, duration: 0.1}}
- name: Group
  TweenPosition: {to: [0, -60, 0], duration: 0.1}
  children: [{name: Carried, Widget: {size: 10, anchor: top}}]
)");
    sandbox.Frames(20);
    EXPECT_THAT(At("Absolute").LocalPosition(), IsNear(0, 500));
    EXPECT_THAT(At("Relative").LocalPosition(), IsNear(0, 900));
    EXPECT_THAT(At("Group/Carried").Position() * 960.0f, IsNear(0, 900));

    // Both edges move together, which keeps the height at 10. The finished tween's offset stays on
    // top of the new anchor: 960 - 100 - 60 = 800.
    The<Widget>("Relative").topAnchor.absolute -= 100;
    The<Widget>("Relative").bottomAnchor.absolute -= 100;
    sandbox.Frames();
    EXPECT_THAT(At("Relative").LocalPosition(), IsNear(0, 800));
}

TEST_F(Tweens, ARewoundTweenShowsItsStartAtOnceAndWritesNothingDuringItsDelay) {
    Show("[{name: It, TweenScale: {enabled: false, from: 2, to: 4, delay: 0.5, duration: 0.5}}]");
    Tween& tween = The<Tween>("It");
    int finishes = 0;
    tween.OnFinished.Add([&] { ++finishes; });
    for (int play = 1; play <= 2; ++play) {
        tween.Restart();
        EXPECT_EQ(At("It").LocalScale().x, 2);
        // Zero is a value the tween never produces, so finding it after the 30 frames of delay
        // proves that nothing was written. After 15 of the next 30 frames the scale is halfway
        // from 2 to 4.
        At("It").SetLocalScale(Vec3(0));
        sandbox.Frames(30);
        EXPECT_EQ(At("It").LocalScale().x, 0);
        sandbox.Frames(15);
        EXPECT_NEAR(At("It").LocalScale().x, 3, 1e-3);
        sandbox.Frames(15);
        EXPECT_EQ(At("It").LocalScale().x, 4);
        EXPECT_FALSE(tween.IsEnabled());
        EXPECT_EQ(finishes, play);
    }
    // Played backwards from its end, the tween does not sit out the delay: 15 frames already bring
    // it to 3.
    tween.PlayReverse();
    sandbox.Frames(15);
    EXPECT_NEAR(At("It").LocalScale().x, 3, 1e-3);
}

TEST_F(Tweens, LoopsWrapAndPingPongsTurnRound) {
    Show(R"(
- {name: Loop, Widget: {}, TweenAlpha: {style: loop}}
- {name: PingPong, Widget: {}, TweenAlpha: {style: ping_pong}, children: [{name: Child, Widget: {alpha: 0.5}}]}
)");
    // 75 frames are 1.25 seconds of a one-second tween from 0 to 1. The loop has started over and
    // stands at 0.25, while the ping-pong is on its way back at 0.75, which the child's own 0.5
    // turns into 0.375.
    sandbox.Frames(75);
    EXPECT_NEAR(The<Widget>("Loop").alpha, 0.25f, 1e-3);
    EXPECT_NEAR(The<Widget>("PingPong/Child").FinalAlpha(), 0.375f, 1e-3);
    sandbox.Frames(60);
    EXPECT_NEAR(The<Widget>("PingPong").alpha, 0.25f, 1e-3);
}

TEST_F(Tweens, OnlyAReplayingTweenStartsOverWhenShownAgain) {
    Show(R"(
- name: Panel
  children:
    - {name: Once, TweenScale: {from: 0, duration: 0.1}}
    - {name: Again, at: [0, 70], TweenPosition: {from: [0, -400, 0], relative: true, duration: 0.1, replay: true}}
)");
    // 30 frames let both tweens finish; 2 frames hide the panel in the middle of the replay.
    // Either way the relative tween has to start at 70 - 400 = -330, measured from its resting
    // place and not from where it was interrupted.
    for (const int framesShown : {30, 2}) {
        sandbox.Frames(framesShown);
        At("Panel").SetActive(false);
        At("Panel").SetActive(true);
        EXPECT_THAT(At("Panel/Again").LocalPosition(), IsNear(0, -330));
        EXPECT_EQ(At("Panel/Once").LocalScale().x, 1);
    }
    sandbox.Frames(30);
    EXPECT_THAT(At("Panel/Again").LocalPosition(), IsNear(0, 70));
}

}  // namespace
}  // namespace test
