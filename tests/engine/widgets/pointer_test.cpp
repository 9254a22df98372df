/*
 * Sends finger strokes at widgets and checks which one is hit and which callbacks follow.
 * PointerDiary stands in the scene as listener or as target of a button's onClick and writes down
 * what it hears; TakeEntries hands that over and clears it for the next check. The hit tests skip
 * the strokes and ask WidgetAt through NameAt. Points are in screen pixels, so a widget at x =
 * -100 is touched at 440.
 */
#include "engine/widgets/pointer.h"

#include <fmt/format.h>

#include "engine/input/input_queue.h"
#include "engine/widgets/button.h"
#include "engine/widgets/inspection.h"
#include "engine/widgets/widget.h"
#include "widget_screen.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kMiddle{540, 960};

// Works in two ways: on an object with a collider it hears the pointer callbacks itself, and on an
// object of its own it serves buttons elsewhere that name OnClickNote in their data.
class PointerDiary final : public Component, public PointerListener {
public:
    std::vector<std::string> entries;

    void Describe(Fields& fields) override { HANDLER(OnClickNote); }

private:
    // Button::Current() is null outside a click, so this may be called only as a button's handler.
    void OnClickNote() { entries.push_back("button " + Button::Current()->Owner().Name()); }
    void OnPress(bool isDown) override { entries.push_back(isDown ? "down" : "up"); }
    void OnClick() override { entries.push_back("click"); }
    void OnDragStart() override { entries.push_back("start"); }
    void OnDrag(Vec2 delta) override { entries.push_back(fmt::format("drag {}", delta.x)); }
    void OnDragEnd() override { entries.push_back("end"); }
};
REGISTER_COMPONENT(PointerDiary);

class WidgetPointer : public WidgetScreen {
protected:
    void Stroke(const std::vector<Vec2>& points) { sandbox.Stroke(points); }

    // Needs a diary in the scene, active or not, since front() of an empty list is undefined.
    std::vector<std::string> TakeEntries() {
        return std::exchange(FindAll<PointerDiary>(Inactive::Include).front()->entries, {});
    }

    static std::string NameAt(Vec2 point) {
        const Object* hit = WidgetAt(point);
        return hit ? hit->Name() : "nothing";
    }
};

TEST_F(WidgetPointer, AClickIsAPressAndAReleaseOnOneEnabledButton) {
    Show(R"(
- {name: Left, at: [-100, 0], Widget: {size: 200}, Button: {onClick: OnClickNote}}
- {name: Right, at: [100, 0], Widget: {size: 200}, Button: {onClick: OnClickNote}}
- {name: Diary, PointerDiary: {}}
)");
    const Vec2 left{440, 960}, right{640, 960};
    Stroke({left});
    // The finger leaves the button it pressed and comes back before lifting, which still counts as
    // a click on that button.
    Stroke({right, left, right});
    EXPECT_THAT(TakeEntries(), ElementsAre("button Left", "button Right"));
    EXPECT_EQ(Button::Current(), nullptr);

    Stroke({left, right});
    // The first stroke lifts over another button and the second starts on none, so neither has
    // press and release on the same one.
    Stroke({{0, 0}, left});
    The<Button>("Left").SetEnabled(false);
    Stroke({left});
    sandbox["Camera"].Get<EventCamera>()->takesTouches = false;
    Stroke({right});
    EXPECT_THAT(TakeEntries(), IsEmpty());
}

TEST_F(WidgetPointer, GesturesFromKeysPressNothing) {
    Show("[{name: All, Widget: {}, WidgetCollider: {}, PointerDiary: {}}]");
    Shared<InputQueue>().Perform(Gesture::DoubleTap);
    Shared<InputQueue>().Perform(Gesture::SwipeLeft);
    sandbox.Frames(30);
    EXPECT_THAT(TakeEntries(), IsEmpty());
}

TEST_F(WidgetPointer, AWidgetThatVanishesUnderTheFingerIsNotClicked) {
    Show("[{name: It, Widget: {}, Button: {onClick: OnClickNote}}, {name: Diary, PointerDiary: {}}]");
    Shared<InputQueue>().FingerDown(0, kMiddle);
    sandbox.Frames();
    EXPECT_TRUE(The<Button>("It").IsPressed());
    // The button is destroyed while it holds the press, and the release that follows must find
    // nobody to click.
    At("It").Destroy();
    sandbox.Frames();
    Shared<InputQueue>().FingerUp(0, kMiddle);
    sandbox.Frames();
    EXPECT_THAT(TakeEntries(), IsEmpty());
}

TEST_F(WidgetPointer, TheTopmostColliderTakesThePress) {
    const std::string first = "{name: First, Widget: {depth: 0}, WidgetCollider: {}}";
    const std::string second = "{name: Second, Widget: {size: 100}, Button: {}}";
    // Each case lists Second after First, which covers the middle. A disabled button still blocks
    // what is beneath it, but a disabled collider does not. A panel's depth outranks the depths
    // inside it, so 99 within a panel at -1 loses to 0. Padding widens the reach: 100 wide at x =
    // 60 starts at 10, and 20 of padding brings that to -10, past the middle. The clipping panel
    // spans 10 to 50 and cuts off the part of its child, -20 to 80, that lies under the finger.
    const std::pair<std::string, const char*> cases[] = {
        {second, "Second"},
        {"{name: Second, Widget: {depth: -1}, Button: {}}", "First"},
        {"{name: Second, Sprite: {sprite: white}}", "First"},
        {"{name: Second, Widget: {}, Button: {enabled: false}}", "Second"},
        {"{name: Second, Widget: {}, Button: {}, WidgetCollider: {enabled: false}}", "First"},
        {"{name: Second, at: [60, 0], Widget: {size: 100}, WidgetCollider: {padding: 20}}", "Second"},
        {"{WidgetPanel: {depth: -1}, children: [{name: Second, Widget: {depth: 99}, Button: {}}]}", "First"},
        {"{Widget: {depth: -1}, children: [" + second + "]}", "First"},
        {"{Widget: {alpha: 0}, children: [" + second + "]}", "First"},
        {"{scale: 0, children: [" + second + "]}", "First"},
        {"{at: [30, 0], WidgetPanel: {size: 40}, children: [" + second + "]}", "Second"},
        {"{at: [30, 0], WidgetPanel: {size: 40, clip: true}, children: [" + second + "]}", "First"},
    };
    for (const auto& [later, expected] : cases) {
        Show("[" + first + ", " + later + "]");
        EXPECT_EQ(NameAt(kMiddle), expected) << later;
    }
}

TEST_F(WidgetPointer, ALaterCameraIsAskedFirstButOnlyWithinItsViewport) {
    Show(R"(
- {name: Above, layer: GUI3D, Widget: {size: 5000}, WidgetCollider: {}}
- {name: Below, Widget: {depth: 9}, WidgetCollider: {}}
)",
         R"(
- Camera: {orthographic: true, orthographicSize: 1, layers: [GUI3D], order: 1, viewport: [0, 0.5, 1, 0.5]}
  position: [0, 0, -5]
  EventCamera: {}
)");
    // The later camera's viewport is the upper half, from y = 960. Its widget is large enough to
    // cover the whole screen, but below that line the press falls through to the first camera's.
    EXPECT_EQ(NameAt({540, 1500}), "Above");
    EXPECT_EQ(NameAt({540, 500}), "Below");
}

TEST_F(WidgetPointer, ADragStartsPastAThresholdAndIsNoClick) {
    Show("[{name: Area, Widget: {size: 300}, WidgetCollider: {}, PointerDiary: {}}]");
    Stroke({kMiddle, {545, 960}});
    EXPECT_THAT(TakeEntries(), ElementsAre("down", "up", "click"));
    // The first 5 pixels stay within the threshold and are not lost: the first drag reports the
    // full 30 from the press. The repeated point reports nothing, and the last step is 540 - 1000
    // = -460.
    Stroke({kMiddle, {545, 960}, {570, 960}, {570, 960}, {1000, 960}, kMiddle});
    EXPECT_THAT(TakeEntries(), ElementsAre("down", "start", "drag 30", "drag 430", "drag -460", "end", "up"));
}

TEST_F(WidgetPointer, ARowDraggedByItsButtonSettlesOnTheNearestChild) {
    Show(R"(
- name: View
  ScrollView: {content: Row}
  children:
    - name: Row
      CenterOnChild: {}
      children:
        - {name: A, Widget: {size: 300}, Button: {onClick: OnClickNote}}
        - {name: B, at: [400, 0], Widget: {size: 300}}
- {name: Diary, PointerDiary: {}}
)");
    // The row moves 250 to the left, which puts A at -250 and B at 150. B is nearer, so the row
    // settles with B in the middle, at -400, and the press that began on A's button is no click.
    Stroke({kMiddle, {290, 960}});
    sandbox.Frames(120);
    EXPECT_THAT(At("View/Row").LocalPosition(), IsNear(-400, 0));
    EXPECT_THAT(TakeEntries(), IsEmpty());
}

TEST_F(WidgetPointer, InspectionTellsWhatCanBeReadAndPressed) {
    Show(R"(
- {name: Covered, template: kit/button, with: {text: Under, onClick: OnClickNote}}
- {name: Shade, template: kit/shade}
- {name: Open, template: kit/button, with: {text: Over, onClick: OnClickNote}, at: [0, 300]}
- {name: Cover, at: [0, 300], Widget: {size: 50}, WidgetCollider: {}}
- {name: Away, template: kit/button, with: {text: Away}, at: [2000, 0]}
- {name: Hidden, template: kit/button, with: {text: Hidden}, active: false}
- {name: Cramped, Label: {text: Far too many words, size: [120, 20]}}
- {name: Wide, at: [500, 0], Label: {text: Runs off}}
- {name: Diary, PointerDiary: {}}
)");
    const std::vector<VisibleButton> buttons = VisibleButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0].reachable);
    EXPECT_TRUE(buttons[1].reachable);
    EXPECT_EQ(buttons[1].handler, "OnClickNote");
    // The points reported are put to use: the button under the shade gets nothing, while the point
    // for Open avoids the small cover over its middle.
    Stroke({buttons[0].point});
    Stroke({buttons[1].point});
    EXPECT_THAT(TakeEntries(), ElementsAre("button Open"));

    EXPECT_THAT(VisibleTexts(), ElementsAre("Under", "Over", "Far too many words", "Runs off"));
    EXPECT_THAT(IllFittingLabels(), ElementsAre(testing::Field(&IllFittingLabel::text, "Far too many words"),
                                                testing::Field(&IllFittingLabel::overflows, true)));
}

}  // namespace
}  // namespace test
