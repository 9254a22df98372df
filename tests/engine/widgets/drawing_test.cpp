/*
 * Renders small widget scenes offscreen and judges them by their pixels. A test loads a scene with
 * Show, has Draw capture it into picture and stats, then checks the colour at a point, the bounds
 * of one colour, the number of draws or the whole image. Draw has to run again after a change,
 * because the helpers read the last capture. The later tests compare whole images across
 * renderers, threads and scene loads, where the same widgets must give the same pixels.
 */
#include <future>

#include "engine/input/input_queue.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl_context.h"
#include "engine/scene/world.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_overlay.h"
#include "widget_screen.h"

namespace test {
namespace {

using namespace engine;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

class WidgetDrawing : public WidgetScreen {
protected:
    void Draw(int height = 960) { picture = renderer.Capture({height * 9 / 16, height}, &stats); }

    // In the phone's pixels from the middle of the screen, y up.
    Pixel PixelAt(int x, int y) const {
        // Row 0 is the top, hence the flipped y. In a picture of 540 by 960, (0, 600) reads column
        // 270 and row 360 * 960 / 1920 = 180. y = -960 would already lie one row below the
        // picture.
        return picture.At((540 + x) * picture.width / 1080, (960 - y) * picture.height / 1920);
    }

    // Around the pixels of that colour, in the same measure.
    Rect BoundsOf(Pixel color) const {
        // The corners start inside out so that the first match sets both. A colour that is nowhere
        // leaves them so, and its negative size equals no expected rectangle.
        Vec2 low(1e6f), high(-1e6f);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y) != color) continue;
                low = glm::min(low, Vec2(x, picture.height - 1 - y));
                high = glm::max(high, Vec2(x + 1, picture.height - y));
            }
        }
        const float scale = 1920.0f / picture.height;
        // At the default height a centred square of 100 units fills columns 245 to 294, so low.x
        // is 245 and high.x 295, which gives x = 245 * 2 - 540 = -50 and width = 50 * 2 = 100.
        return {low.x * scale - 540, low.y * scale - 960, (high.x - low.x) * scale, (high.y - low.y) * scale};
    }

    // Members are built in this order and destroyed in reverse, so the context exists before the
    // renderer and outlasts it.
    OffscreenContext context;
    FrameRenderer renderer{FrameRenderer::Antialiasing::Off};
    Image picture;
    FrameStats stats;
};

// Red is listed before blue and still shows, by its higher depth. The half-transparent white
// square comes out grey, about 255 / 2, so the bounds of pure white are those of the clipped
// square alone.
TEST_F(WidgetDrawing, DepthAlphaAndClippingShowInThePixels) {
    Show(R"(
- {Sprite: {sprite: white, size: 100, color: "#ff0000", depth: 1}}
- {Sprite: {sprite: white, size: 600, color: "#0000ff"}}
- {at: [0, 600], Widget: {alpha: 0.5}, children: [{Sprite: {sprite: white, size: 100}}]}
- {at: [0, -600], WidgetPanel: {size: [200, 100], clip: true}, children: [{Sprite: {sprite: white, size: 400}}]}
)");
    Draw();
    EXPECT_EQ(BoundsOf(kRed), (Rect{-50, -50, 100, 100}));
    EXPECT_EQ(BoundsOf(kBlue), (Rect{-300, -300, 600, 600}));
    EXPECT_EQ(BoundsOf(kWhite), (Rect{-100, -650, 200, 100}));
    EXPECT_NEAR(PixelAt(0, 600).r, 128, 2);
}

TEST_F(WidgetDrawing, SpritesOfOnePlainColourTakeADrawOfEachKindBordersAndAll) {
    Show(R"(
- {Sprite: {sprite: white, size: [1080, 1920], color: "#0000ff"}}
- {Sprite: {sprite: white, size: 30, color: "#ff0000"}}
)");
    Draw();
    EXPECT_EQ(stats.draws, 2) << "the large one opaque, the small one see-through";
    // 30 units are 15 pixels, which cannot lie evenly about the middle: the left edge falls at
    // 262.5, the first red column is 262, and 262 * 2 - 540 = -16.
    EXPECT_EQ(BoundsOf(kRed), (Rect{-16, -16, 30, 30}));
    EXPECT_EQ(BoundsOf(kBlue), (Rect{-540, -960, 1080, 1920}));
}

TEST_F(WidgetDrawing, NineSliceBordersKeepTheirSizeUntilThereIsNoRoom) {
    sandbox.Write("sprites/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#0000ff"/><rect y="60" width="20" height="40" fill="#ff0000"/></svg>)");
    sandbox.Write("sprites/borders.yaml", "frame: [40, 20, 40, 60]");
    Show("[{name: It, Sprite: {sprite: frame, size: [800, 400]}}]");
    Draw();
    EXPECT_EQ(BoundsOf(kRed), (Rect{-400, -200, 20, 40}));
    // The second and fourth borders together need 80 units and find 40, so the borders shrink by
    // half in both directions, and the red patch goes from 20 by 40 to 10 by 20.
    The<Sprite>("It").SetSize({800, 40});
    Draw(1920);
    EXPECT_EQ(BoundsOf(kRed), (Rect{-400, -20, 10, 20}));
}

TEST_F(WidgetDrawing, FillsAndMasksCutTheSprite) {
    Show(R"(
- {name: Clock, Sprite: {sprite: white, size: 400, fill: radial, fillAmount: 0.375}}
- {name: Bar, at: [0, 600], Sprite: {sprite: white, size: [400, 40], color: "#ff0000"}, ProgressBar: {foreground: .}}
- {at: [0, -600], SpriteMask: {sprite: disc, size: 200}, children: [{Sprite: {sprite: white, size: 400}}]}
)");
    The<ProgressBar>("Bar").SetValue(0.25f);
    Draw();
    EXPECT_EQ(BoundsOf(kRed), (Rect{-200, 580, 100, 40}));
    EXPECT_EQ(PixelAt(70, -600), kWhite);
    EXPECT_EQ(PixelAt(90, -690), kBlack);
    // 0.375 of a turn is 135 degrees. Measured clockwise from the top, (150, -100) lies at about
    // 124 degrees and (100, -150) at about 146, so these two points hold the edge of the fill
    // between them.
    EXPECT_EQ(PixelAt(150, -100), kWhite);
    EXPECT_EQ(PixelAt(100, -150), kBlack);
    EXPECT_EQ(PixelAt(-100, 100), kBlack);

    The<Sprite>("Clock").invert = true;
    Draw();
    EXPECT_EQ(PixelAt(-150, -100), kWhite);
    EXPECT_EQ(PixelAt(100, 100), kBlack);
}

TEST_F(WidgetDrawing, ALabelIsCentredOnItsCapitalsAndOutlinedAtAnyWindowSize) {
    Show(R"([{Label: {text: HH, fontSize: 200, outline: 12, outlineColor: "#ff0000"}}])");
    for (const int height : {480, 1920}) {
        Draw(height);
        const float pixel = 1920.0f / height;
        const Rect letters = BoundsOf(kWhite);
        EXPECT_NEAR(letters.Center().x, 0, pixel);
        EXPECT_NEAR(letters.Center().y, 0, pixel);
        // The outline adds 12 units above the letters and 12 below. Two measured heights are
        // compared, so each may be a pixel out.
        EXPECT_NEAR(BoundsOf(kRed).height, letters.height + 24, 2 * pixel);
    }
}

TEST_F(WidgetDrawing, ButtonsSinkWhenHeldAndGreyWhenDisabledInFewDraws) {
    Show(R"(
- {template: kit/button, with: {text: H}, children: [{name: Label, Label: {color: "#ff0000"}}]}
- {template: kit/icon_button, with: {icon: icon_home}, at: [0, 300]}
- {template: kit/counter, at: [0, 600]}
- {template: kit/progress_bar, at: [0, -300]}
- {template: kit/tab, with: {icon: icon_car, text: Cars}, at: [0, -600]}
)");
    Draw();
    EXPECT_LE(stats.draws, 3);
    const Rect atRest = BoundsOf(kRed);
    Shared<InputQueue>().FingerDown(0, {540, 960});
    sandbox.Frames();
    Draw();
    EXPECT_EQ(BoundsOf(kRed).y, atRest.y - 10);

    EXPECT_GT(PixelAt(150, 0).g, PixelAt(150, 0).b + 80);
    // No frame runs before the next Draw, so disabling has to show by itself: the button rises
    // although the finger is still down.
    FindAll<Button>().front()->SetEnabled(false);
    Draw();
    EXPECT_EQ(BoundsOf(kRed), atRest);
    EXPECT_LE(PixelAt(150, 0).g, PixelAt(150, 0).b);
}

TEST_F(WidgetDrawing, TextShowsInTheWorldAndInTheOverlayWhileItsOwnerIsActive) {
    Show("[]", R"(
- {name: Sign, layer: GUI, position: [0, -0.5, 0], Text3D: {text: H, color: "#0000ff", unitsPerPixel: 0.004}}
)");
    AddOverlayText(*sandbox["Sign"].Components().front(), [] {
        return OverlayText{"H", {0, 0, 1080, 40}, 80, {1, 0, 0, 1}, Side::Top};
    });
    Draw();
    // The camera's orthographic size of 1 makes one world unit 960 of these units, so y = -0.5
    // shows at -480.
    EXPECT_NEAR(BoundsOf(kBlue).Center().y, -480, 3);
    EXPECT_NEAR(BoundsOf(kRed).Center().y, 915, 10);
    sandbox["Sign"].SetActive(false);
    Draw();
    EXPECT_THAT(picture.pixels, testing::Each(kBlack));
}

// The atlas lets its pixels go once a renderer has them; another renderer, or new letters, must still find them all.
TEST_F(WidgetDrawing, AnotherRendererDrawsTheSamePicture) {
    Show(R"(
- {name: Text, Label: {text: HA, fontSize: 120, outline: 8, outlineColor: "#ff0000"}}
- {at: [0, 500], Sprite: {sprite: disc, size: 300, color: "#0000ff"}}
- {at: [0, -500], Sprite: {sprite: white, size: [900, 300], color: "#00ff00"}}
)");
    Draw();
    The<Label>("Text").SetText("HAZE");
    Draw();
    const Image first = picture;
    {
        FrameRenderer other{FrameRenderer::Antialiasing::Off};
        EXPECT_EQ(other.Capture({540, 960}).pixels, first.pixels);
    }
    The<Label>("Text").SetText("HAZEL");
    Draw();
    const Image second = picture;
    EXPECT_NE(second.pixels, first.pixels);
    FrameRenderer other{FrameRenderer::Antialiasing::Off};
    EXPECT_EQ(other.Capture({540, 960}).pixels, second.pixels);
    // The first renderer draws once more after the second has had its turn with the atlas, and
    // must have lost nothing by it.
    Draw();
    EXPECT_EQ(picture.pixels, second.pixels);
}

// The window's program rasterises the first picture on the thread that wires the game, while it opens the window.
TEST_F(WidgetDrawing, APictureRasterisedAheadOnAnotherThreadLooksTheSame) {
    const std::string screen = R"(
- {name: Text, Label: {text: HA, fontSize: 120, outline: 8, outlineColor: "#ff0000"}}
- {at: [0, 500], Sprite: {sprite: disc, size: 300, color: "#0000ff"}}
)";
    Show(screen);
    Draw();
    const Image drawn = picture;
    for (const glm::ivec2& window : {glm::ivec2(540, 960), glm::ivec2(800, 960), glm::ivec2(270, 480)}) {
        Show(screen);
        // get() waits for the thread, so Prepare is done before Draw starts, and an exception from
        // it would surface here.
        std::async(std::launch::async, [window] { FrameRenderer::Prepare(window); }).get();
        Draw();
        EXPECT_EQ(picture.pixels, drawn.pixels) << window.x << "x" << window.y;
    }
}

// A loading screen rasterises the widgets of the scene it waits for between its own pictures, hidden ones too; once
// that scene is in, it looks as it would have without.
TEST_F(WidgetDrawing, AScenePreparedWhileAnotherShowsLooksTheSameOnceIn) {
    const std::string screen = R"(
- {name: Text, Label: {text: HAZE, fontSize: 120, outline: 8, outlineColor: "#ff0000"}}
- {at: [0, 500], Sprite: {sprite: disc, size: 300, color: "#0000ff"}}
- {at: [0, -500], active: false, children: [{Label: {text: Hidden, fontSize: 60}}]}
)";
    Show(screen);
    Draw();
    const Image drawn = picture;

    Show("[{Label: {text: Loading, fontSize: 80}}]");
    // Next.yaml includes the file that the first Show of this test wrote, numbered 1 because
    // screensShown goes up before the name is made. Another Show ahead of that one would make it
    // include the wrong widgets.
    sandbox.Write("scenes/Next.yaml", R"(
- {name: Camera, position: [0, 0, -5], Camera: {orthographic: true, orthographicSize: 1, layers: [GUI], clear: color, bend: false}}
- {name: GUI, layer: GUI, WidgetRoot: {}, children: {include: scenes/1_widgets.yaml}}
)");
    int calls = 0;
    SetSceneReadiness([&](const Object& scene) {
        ++calls;
        return renderer.ReadyNextScene(scene, {540, 960}, 0);
    });
    LoadScene("Next");
    while (IsLoadingScene()) {
        sandbox.Frames();
        Draw();
    }
    // More than two calls mean that the preparing was spread over several frames, with pictures of
    // the loading screen drawn in between.
    EXPECT_GT(calls, 2);
    Draw();
    EXPECT_EQ(picture.pixels, drawn.pixels);
}

}  // namespace
}  // namespace test
