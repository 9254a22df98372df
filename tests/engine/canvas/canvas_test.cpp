/*
 * Checks where rectangles of a canvas end up on the screen and which graphic takes a touch there.
 * Each test loads a small scene from text into its own Sandbox, then asks the components for their
 * areas or sends strokes through the input queue. Clicks come back as notes kept by a component on
 * the Canvas object. Reading the notes empties them, so that one group of strokes does not count
 * in the next.
 */
#include "engine/canvas/canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/canvas/graphics.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input_queue.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class ClickNotes final : public Component {
public:
    std::vector<std::string> entries;

    void Describe(Fields& fields) override { HANDLER(OnClickNote); }

private:
    void OnClickNote() { entries.emplace_back("click"); }
};
REGISTER_COMPONENT(ClickNotes);

MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << "it is (" << arg.x << ", " << arg.y << ", " << arg.width << ", " << arg.height << ")";
    return arg.x == x && arg.y == y && arg.width == width && arg.height == height;
}

// The phone's screen is 1080 by 1920 pixels, so a canvas unit is a pixel here.
TEST(RectTransform, PlacesByAnchorsPivotAndSizeAsTheCarouselExpects) {
    Sandbox sandbox;
    sandbox.Load(R"(
- {name: Centred, RectTransform: {anchoredPosition: [30, 40], sizeDelta: [100, 50]}}
- {name: Stretched, RectTransform: {anchorMin: 0, anchorMax: 1, sizeDelta: [-20, -40]}}
- {name: Aside, RectTransform: {anchorMin: [0.25, 0.5], anchorMax: [0.25, 0.5], anchoredPosition: [10, 0], sizeDelta: 100}}
- name: Cornered
  RectTransform: {anchorMin: 0, anchorMax: 0, pivot: 0, anchoredPosition: [5, 5], sizeDelta: [100, 200]}
  children:
    - {name: Inner, RectTransform: {sizeDelta: 10}}
)");
    // For Aside, the anchor lies at a quarter of 1080, which is 270, and 10 more puts the pivot at
    // 280. Taking off half the width of 100 gives the left edge, 230, and taking off the screen's
    // middle, 540, gives the local -260.
    const struct {
        const char* name;
        Rect area;
        Vec2 localPosition;  // from the parent's pivot, which is the screen's middle at the top
        // From the upper anchor to the far corner. Aside has 10 + 50 = 60 across; Stretched has
        // half of its -20 and -40.
        Vec2 offsetMax;
    } cases[] = {
        {"Centred", {520, 975, 100, 50}, {30, 40}, {80, 65}},
        {"Stretched", {10, 20, 1060, 1880}, {0, 0}, {-10, -20}},
        {"Aside", {230, 910, 100, 100}, {-260, 0}, {60, 50}},
        {"Cornered", {5, 5, 100, 200}, {-535, -955}, {105, 205}},
        {"Cornered/Inner", {50, 100, 10, 10}, {50, 100}, {5, 5}},
    };
    for (const auto& [name, area, localPosition, offsetMax] : cases) {
        SCOPED_TRACE(name);
        const RectTransform& rect = *sandbox[name].Get<RectTransform>();
        EXPECT_THAT(rect.Area(), IsRect(area.x, area.y, area.width, area.height));
        EXPECT_EQ(rect.LocalPosition(), localPosition);
        EXPECT_EQ(rect.OffsetMax(), offsetMax);
    }

    RectTransform& stretched = *sandbox["Stretched"].Get<RectTransform>();
    // The anchors still span 1080, so the size delta has to make up the difference to 500. The
    // pivot stays at 540, and 540 - 250 = 290.
    stretched.SetWidth(500);
    EXPECT_THAT(stretched.Area(), IsRect(290, 20, 500, 1880));
    EXPECT_EQ(stretched.anchorMin, Vec2(0));
    EXPECT_EQ(stretched.anchorMax, Vec2(1));
}

TEST(AspectRatioFitter, CoversItsParentInItsOwnShape) {
    Sandbox sandbox;
    sandbox.Load(R"(
- name: Frame
  RectTransform: {anchoredPosition: [100, 0], sizeDelta: [300, 200]}
  children:
    - {name: Picture, RectTransform: {sizeDelta: 10}, AspectRatioFitter: {}}
)");
    const RectTransform& picture = *sandbox["Frame/Picture"].Get<RectTransform>();
    auto& fitter = *sandbox["Frame/Picture"].Get<AspectRatioFitter>();
    EXPECT_THAT(picture.Area(), IsRect(635, 955, 10, 10)) << "without a mode it is left alone";

    // Frame is 300 by 200 around (640, 960). A ratio of 3 keeps the height and needs a width of
    // 600, while 0.5 keeps the width and needs a height of 600. The other choice would leave part
    // of Frame bare.
    fitter.aspectMode = AspectRatioFitter::Mode::EnvelopeParent;
    for (const auto& [aspect, area] : {std::pair{3.0f, Rect{340, 860, 600, 200}}, {0.5f, Rect{490, 660, 300, 600}}}) {
        fitter.aspectRatio = aspect;
        EXPECT_THAT(picture.Area(), IsRect(area.x, area.y, area.width, area.height)) << aspect;
    }
}

class CanvasTouches : public testing::Test {
protected:
    CanvasTouches() {
        // The window's sticker overhangs it to the right, where the window cuts it off. A cover lies over the
        // window's left edge.
        sandbox.Load(R"(
- name: Canvas
  Canvas: {}
  CanvasEventSystem: {}
  ClickNotes: {}
  children:
    - name: Window
      RectTransform: {sizeDelta: 400}
      RectMask: {}
      CanvasImage: {}
      CanvasButton: {onClick: OnClickNote}
      children:
        - {name: Sticker, RectTransform: {anchoredPosition: [300, 0], sizeDelta: 400}, CanvasImage: {}}
    - {name: Cover, RectTransform: {anchoredPosition: [-200, 0], sizeDelta: 100}, CanvasImage: {}}
)");
    }

    void Stroke(const std::vector<Vec2>& points) { sandbox.Stroke(points); }

    std::vector<std::string> TakeEntries() const {
        return std::exchange(sandbox["Canvas"].Get<ClickNotes>()->entries, {});
    }

    // Across, Window spans 340 to 740, Sticker 640 to 1040 and Cover 290 to 390. So 700 is on both
    // Window and Sticker, 900 is on Sticker beyond the mask, and 350 is on Window under Cover.
    static constexpr Vec2 kWindow{540, 960};
    static constexpr Vec2 kStickerInside{700, 960};
    static constexpr Vec2 kStickerCutOff{900, 960};
    static constexpr Vec2 kCover{350, 960};
    static constexpr Vec2 kOutside{540, 1500};

    Sandbox sandbox;
};

TEST_F(CanvasTouches, AButtonIsClickedByAPressAndAReleaseOnWhatItHoldsAndShows) {
    // Sticker has no button of its own, so its press goes up to Window's. Sliding off and back
    // before the release still counts.
    Stroke({kWindow});
    Stroke({kStickerInside});
    Stroke({kWindow, kOutside, kWindow});
    EXPECT_THAT(TakeEntries(), ElementsAre("click", "click", "click"));

    // No click comes from a release outside, a press outside, a press on the part cut away, one
    // that Cover takes because it lies on top, or one on a disabled button.
    Stroke({kWindow, kOutside});
    Stroke({kOutside, kWindow});
    Stroke({kStickerCutOff});
    Stroke({kCover});
    sandbox["Canvas/Window"].Get<CanvasButton>()->SetEnabled(false);
    Stroke({kWindow});
    EXPECT_THAT(TakeEntries(), IsEmpty());
}

TEST_F(CanvasTouches, TheEventSystemTellsWhetherAFingerIsOnAShownGraphic) {
    const auto isOver = [this](Vec2 point) {
        Shared<InputQueue>().FingerDown(3, point);
        sandbox.Frames();
        const CanvasEventSystem* events = CanvasEventSystem::Current();
        const bool over = events && events->IsPointerOverElement(3);
        // Lifts the finger and runs a frame, so that the next probe starts with no finger down.
        Shared<InputQueue>().FingerUp(3, point);
        sandbox.Frames();
        return over;
    };
    EXPECT_TRUE(isOver(kStickerInside));
    EXPECT_TRUE(isOver(kCover));
    EXPECT_FALSE(isOver(kStickerCutOff));
    EXPECT_FALSE(isOver(kOutside));
    EXPECT_FALSE(CanvasEventSystem::Current()->IsPointerOverElement(3)) << "no such finger";

    // Probing the sticker pressed and released over the button, and that click must go before the
    // list can show that no more come.
    TakeEntries();

    sandbox["Canvas"].Get<CanvasEventSystem>()->SetEnabled(false);
    EXPECT_EQ(CanvasEventSystem::Current(), nullptr);
    Stroke({kWindow});
    EXPECT_THAT(TakeEntries(), IsEmpty()) << "nothing takes the touches";
}

}  // namespace
}  // namespace test
