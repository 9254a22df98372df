/*
 * Exercises the GUI components one at a time on tiny scenes written as YAML inside the tests. A
 * scene goes in through Show or Sandbox::Load, simulated frames pass, and then the state of the
 * named objects is read back. Frames run at 60 a second, so a duration of 0.5 in a scene is 30
 * frames. Most checks depend on that order, because a component does its work while frames pass
 * and not at the moment a test changes a size or a position.
 */
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "engine/widgets/widget_screen.h"
#include "game/gui/decorations.h"
#include "game/gui/gui_controller.h"
#include "game/gui/gui_grid.h"
#include "game/gui/gui_resolution.h"

namespace test {
namespace {

using namespace game;

using GuiComponents = WidgetScreen;

// Begins with a line break so that the entry can follow other scene text. The list is pasted in as
// it stands and must therefore be a valid YAML flow sequence.
std::string Presets(const std::string& list, bool bothWays = false) {
    return "\n- {name: Presets, GUIResolution: {useForBothLandscapePortrait: " +
           std::string(bothWays ? "true" : "false") + ", deviceList: " + list + "}}";
}

TEST(LayoutPresets, ChooseTheSameSizeThenTheNearestShape) {
    const std::string list = R"([{name: iPhone4, width: 960, height: 640}, {name: Double, width: 2272, height: 1280},
                                 {name: iPhone5, width: 1136, height: 640}])";
    // 1136x640 has the same shape as 2272x1280 (1.775), yet the equal size wins over the earlier
    // entry. 1280x720 (1.778) equals no size, and of the two entries nearest in shape the first
    // listed is taken. Upright 640x1136 finds iPhone5 only when presets may be turned; otherwise
    // its shape of 0.56 is nearest to the 1.5 of iPhone4.
    const std::vector<std::tuple<glm::ivec2, bool, std::string>> cases{{{1136, 640}, false, "iPhone5"},
                                                                       {{1280, 720}, false, "Double"},
                                                                       {{640, 1136}, true, "iPhone5"},
                                                                       {{640, 1136}, false, "iPhone4"},
                                                                       {{720, 1280}, true, "Double"}};
    for (const auto& [screen, bothWays, expected] : cases) {
        Sandbox sandbox;
        // The screen has to be set before the load, as the preset is chosen from it.
        App().screen = screen;
        sandbox.Load(Presets(list, bothWays));
        // The chosen name has to outlast the loading of a further, empty scene.
        sandbox.Load("[]");
        EXPECT_EQ(GUIResolution::DeviceName(), expected) << screen.x << "x" << screen.y;
    }
    Sandbox sandbox;
    // With no device to choose from, the load itself fails.
    EXPECT_THROW(sandbox.Load(Presets("[]")), DataError);
}

TEST_F(GuiComponents, ARefreshGivesTheRootThePresetsHeightAndPicturesTheirTexture) {
    const std::string picture = R"(
- {name: Art, GUIRefresh: {}, Picture: {}, GUITextureResolution: {iphone: sprites/disc.svg, ipad: sprites/ring.svg}})";
    Show(picture);
    sandbox.Frames(1);
    // Without presets in the scene the ipad picture is taken; the iPhone4 preset below switches it
    // to the iphone one.
    EXPECT_EQ(The<Picture>("Art").texture->Path(), "sprites/ring.svg");

    // The preset lies on its side, so its width is the screen's height.
    Show(picture, Presets("[{name: iPhone4, width: 960, height: 640, pixelSize: 1.5}]", true));
    sandbox.Frames(1);
    EXPECT_EQ(The<Picture>("Art").texture->Path(), "sprites/disc.svg");
    // 960 x 1.5 = 1440. Taking the preset's height instead would give 640 x 1.5 = 960.
    EXPECT_EQ(sandbox["GUI"].Get<WidgetRoot>()->ActiveHeight(), 1440);

    GUIResolution& presets = *GUIResolution::Instance();
    // The routine spreads over several frames: the collider is gone after the first and back by
    // the fifth, so nothing may count on it in between.
    presets.StartRoutine(presets.refreshColliders(&At("Art")));
    sandbox.Frames(1);
    EXPECT_FALSE(At("Art").Get<WidgetCollider>());
    sandbox.Frames(4);
    EXPECT_TRUE(At("Art").Get<WidgetCollider>());
}

TEST_F(GuiComponents, AGridFocusesTheLastElementNearTheMiddleAndShrinksTheFarOnes) {
    Show(R"(
- name: Grid
  GUIGrid: {minScale: 0.5, speedScale: 60, guiCamera: Camera}
  CenterOnChild: {}
  children: [{name: A, at: [-361, 0]}, {name: B}, {name: C, at: [359, 0]}, {name: D, at: [900, 0]}])");
    sandbox.Frames(2);
    // Elements count from 0, so 2 is C. B stands exactly in the middle, but C at 359 is still near
    // enough and comes later.
    EXPECT_EQ(The<GUIGrid>("Grid").GetFocusedElement(), 2);
    // A and C lie on either side of the limit: 361 units away is already shrunk to minScale, 359
    // is still full size.
    EXPECT_NEAR(At("Grid/A").LocalScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(At("Grid/C").LocalScale().x, 1, 1e-4);

    The<GUIGrid>("Grid").FocusOn(3);
    sandbox.Frames(90);
    EXPECT_EQ(The<GUIGrid>("Grid").GetFocusedElement(), 3);
}

TEST_F(GuiComponents, MasksFollowTheirWidgets) {
    Show(R"(
- name: Card
  Sprite: {sprite: card, size: [100, 100]}
  SpriteMask: {}
  GUIMaskToSprite: {}
  children:
    - {name: Adapted, SpriteMask: {}, AdaptMaskToWidget: {widget: Card, sizePercentage: [10, 200]}}
    - name: Shine
      SpriteMask: {}
      GUISparkMask: {distFactor: 2, sizePercentage: [50, 100]}
      children: [{name: Spark, active: false, TweenPosition: {}}])");
    // The size changes after the scene is up, so masks that copied the 100x100 only once would
    // fail here.
    The<Sprite>("Card").SetSize({400, 200});
    sandbox.Frames(1);
    EXPECT_THAT(The<SpriteMask>("Card").size, IsNear(400, 200));
    // 10% of 400 is 40 and 200% of 200 is 400.
    EXPECT_THAT(The<SpriteMask>("Card/Adapted").size, IsNear(40, 400));
    // Each half of the path is the card's size times its percentage times distFactor: 400 x 0.5 x
    // 2 = 400 across and 200 x 1 x 2 = 400 in height. The spark is inactive, yet its tween is
    // already set up.
    EXPECT_THAT(The<TweenPosition>("Card/Shine/Spark").from, IsNear(-400, 400));
    EXPECT_THAT(The<TweenPosition>("Card/Shine/Spark").to, IsNear(400, -400));
}

TEST_F(GuiComponents, DecorationsRepeatAtTheirOwnPace) {
    Show(R"(
- {name: Rays, GUIRotation: {speed: 2}}
- {name: Shine, GUIShineAnimation: {displacement: [100, 0, 0], displacementSpeed: 30, disabledTime: 1}}
- name: Hop
  TweenPosition: {to: [0, 60, 0], duration: 0.5, enabled: false}
  PeriodicTweener: {tweener: ., secondsBetweenTweens: 1})");
    sandbox.Frames(45);
    // The speed counts degrees per frame: 45 x 2 = 90.
    EXPECT_NEAR(At("Rays").LocalEulerAngles().z, 90, 0.01f);
    // Still within the disabledTime of 60 frames, so the shine has not set off.
    EXPECT_EQ(At("Shine").LocalPosition().x, 0);
    // The hop took 30 frames and now rests at its end.
    EXPECT_EQ(At("Hop").LocalPosition().y, 60);
    sandbox.Frames(30);
    // Frame 75 is 15 frames after the wait, enough to bring the shine almost to its full
    // displacement.
    EXPECT_NEAR(At("Shine").LocalPosition().x, 100, 0.5f);
    // The second hop began at frame 60, so the period runs from start to start; 15 of its 30
    // frames give half of 60.
    EXPECT_NEAR(At("Hop").LocalPosition().y, 30, 5);

    float leftmost = 100;
    for (int frame = 0; frame < 60; ++frame) {
        sandbox.Frames(1);
        leftmost = std::min(leftmost, At("Shine").LocalPosition().x);
    }
    // The way back ends exactly at the start: a remainder, or a step past it, would show in the
    // minimum.
    EXPECT_EQ(leftmost, 0);
}

TEST_F(GuiComponents, AFadeStartsOverAtEachShowing) {
    Show("[{name: Page, Widget: {}, TweenAlpha: {duration: 0.5}, FadeIn: {}}]");
    // Longer than the 30 frames of the fade, so the first showing has ended before the page is
    // hidden.
    sandbox.Frames(40);
    At("Page").SetActive(false);
    At("Page").SetActive(true);
    // Zero at once, before another frame runs, so the page can't flash up at its old alpha.
    EXPECT_EQ(The<Widget>("Page").alpha, 0);
    sandbox.Frames(15);
    EXPECT_NEAR(The<Widget>("Page").alpha, 0.5f, 0.05f);
}

TEST_F(GuiComponents, AHelpBoxIsOpenOnlyWhileHeld) {
    Show(R"(
- {name: Help, HelpboxController: {helpBox: Box}}
- {name: Box, TweenScale: {from: 0, duration: 0.1}})");
    const auto settledScale = [this] {
        // Ten frames outlast the tween's 0.1 s, which is six, so the scale read is a final one.
        sandbox.Frames(10);
        return At("Box").LocalScale().x;
    };
    EXPECT_EQ(settledScale(), 0);
    The<HelpboxController>("Help").OnPress(true);
    EXPECT_EQ(settledScale(), 1);
    The<HelpboxController>("Help").OnPress(false);
    EXPECT_EQ(settledScale(), 0);
}

TEST_F(GuiComponents, AModelFollowsItsWidgetAcrossTheScreen) {
    Show("[{name: Spot, Widget: {size: 100}}]", R"(
- {name: Flat, tag: GUICamera, position: [0, 0, -5], Camera: {orthographic: true, orthographicSize: 1}}
- {name: Stage, position: [50, 0, 0], Camera: {nearClip: 1}}
- {name: Model, AnchorModelToWidgets: {anchoredWidget: Spot, cameraGUI3D: Stage}})");
    At("Spot").SetLocalPosition({200, -300, 0});
    sandbox.Frames(3);
    const Vec3 seen = sandbox["Stage"].Get<Camera>()->WorldToScreen(sandbox["Model"].Position());
    // On a screen of 1080x1920 the middle is (540, 960); the widget's offset of (200, -300) leads
    // to (740, 660). The model is measured through Stage, which stands 50 units aside from the
    // camera tagged GUICamera, so only the place on the screen can agree, not the one in the
    // world.
    EXPECT_THAT(seen, IsNear(740, 660));
    EXPECT_NEAR(seen.z, 3, 1e-4);
}

TEST_F(GuiComponents, OpeningTweensAreRebasedOnTheLayout) {
    Show(R"(
- {name: Out, at: [100, 50], TweenPosition: {from: [1, 1, 0], to: [1, 11, 0], enabled: false}}
- {name: In, at: [100, 50], TweenPosition: {from: [-199, 1, 0], to: [1, 1, 0], enabled: false}})");
    // The tweens are disabled, so both objects still stand where the layout put them. Here the
    // start is moved to that place and the end keeps its distance: (1, 1) becomes (100, 50), and
    // (1, 11) becomes (100, 60).
    GUIController::InitTweenFrom(&The<TweenPosition>("Out"));
    // Here the end is pinned instead: the shift of (99, 49) takes the start from (-199, 1) to
    // (-100, 50).
    GUIController::InitTweenTo(&The<TweenPosition>("In"));
    EXPECT_THAT(The<TweenPosition>("Out").from, IsNear(100, 50));
    EXPECT_THAT(The<TweenPosition>("Out").to, IsNear(100, 60));
    EXPECT_THAT(The<TweenPosition>("In").from, IsNear(-100, 50));
    EXPECT_THAT(The<TweenPosition>("In").to, IsNear(100, 50));
}

}  // namespace
}  // namespace test
