/*
 * Puts two versions of a promotional carousel, one built from widgets and one on a canvas, through
 * the same tests. Begin launches the game and loads a screen whose whole area is a button, so that
 * a touch leaking through the carousel is counted in clicksBehind. Tests then tap, drag and let
 * time pass, and read the outcome from Strip, from the callbacks gathered in heard, and from the
 * trace of analytics and opened pages. The closing tests use single scenes for what concerns one
 * toolkit: openings counted, the canvas strip, blocked widget cameras and moved anchors.
 */
#include "engine/canvas/graphics.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl_context.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/button.h"
#include "engine/widgets/inspection.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/sprite.h"
#include "game/crosspromo/block_widget_events_controller.h"
#include "game/crosspromo/canvas_carousel.h"
#include "game/crosspromo/widget_anchor_extensions.h"
#include "game/crosspromo/widget_carousel.h"
#include "promotion_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum class Toolkit { Widgets, Canvas };

// A screen of widgets, all of it one button.
const std::string kWidgetScreen = R"(
- {name: Camera, template: screens/camera, with: {layer: GUI, order: 0}, position: [0, 0, -2], Camera: {clear: color}, EventCamera: {}}
- name: GUI
  layer: GUI
  WidgetRoot: {}
  children:
    - {name: Behind, Widget: {}, Button: {}}
)";
// Indented to continue the children of GUI, at the end of kWidgetScreen. The canvas version starts
// at the margin instead, because it adds an object beside GUI. Both have to be appended directly
// to kWidgetScreen.
const std::string kWidgetCarousel = R"(
    - {name: MoreGames, template: kit/button, with: {onClick: Carousel.ShowView}}
    - {name: Carousel, template: promotions/carousel, with: {showButton: MoreGames}}
)";
const std::string kCanvasCarousel = "- include: scenes/promotions/CanvasCarousel.yaml\n";

class CarouselScreen : public test::PromotionTest {
protected:
    // Each call makes a new scene and attaches a new listener to it, but clicksBehind runs on from
    // one call to the next.
    void Begin(Toolkit toolkit) {
        Launch();
        LoadScene(kWidgetScreen + (toolkit == Toolkit::Widgets ? kWidgetCarousel : kCanvasCarousel));
        FindObject("Behind")->Get<Button>()->OnClicked.Add([this] { ++clicksBehind; });
    }

    // The button that shows the carousel lies in the middle of the screen; half a second covers
    // the slide into place.
    void Open(Toolkit toolkit) {
        Begin(toolkit);
        Settle();
        Tap(Middle());
        Seconds(0.5f);
    }

    // The close button lies 90 canvas units in from the corner on both axes, so its distance in
    // pixels grows with the screen.
    void Close() {
        Tap(Vec2(screen) - 90 * PixelsPerCanvasUnit());
        Seconds(0.5f);
    }

    // Moves evenly along a line centred on the middle of the screen, to the left when distance is
    // negative. Speed follows from both arguments: -200 in 5 frames is 40 pixels a frame, -300 in
    // 60 only 5. The last move already reaches the end, so lifting adds no distance.
    void Drag(float distance, int frames, float height = 0.5f) {
        const Vec2 from(Middle().x - distance / 2, screen.y * height);
        Press(from);
        for (int i = 1; i <= frames; ++i) MoveTo(from + Vec2(distance * i / frames, 0));
        Lift(from + Vec2(distance, 0));
    }

    // From the middle of the screen, in its units.
    static float XOf(const Object& object) {
        if (auto* widget = object.Get<Widget>()) return widget->WorldCenter().x * 960;
        return object.Get<RectTransform>()->Area().Center().x - ScreenWidth() / PixelsPerCanvasUnit() / 2;
    }

    // The titles from left to right, then the dots: "cab *..". A "~" marks a strip that is not at rest in the middle.
    static std::string Strip() {
        auto panels = FindAll<CarouselPanel>();
        std::ranges::sort(panels, {}, [](const CarouselPanel* panel) { return XOf(panel->Owner()); });
        std::string text;
        for (const CarouselPanel* panel : panels) text += panel->title;
        const auto x = [&](int i) { return XOf(panels.at(i)->Owner()); };
        // At rest means the middle panel within half a unit of 0, the outer ones equally far out,
        // and the right one past 800, which rules out panels lying on top of each other. at()
        // throws if there are fewer than three.
        text += std::abs(x(1)) < 0.5f && std::abs(x(0) + x(2)) < 1 && x(2) > 800 ? " " : "~";
        for (const CarouselPager* pager : FindAll<CarouselPager>()) {
            for (const Object* dot : pager->Owner().Children()) {
                if (dot->Name() != "Dot") continue;
                const Color color = dot->Get<Sprite>() ? dot->Get<Sprite>()->color : dot->Get<CanvasImage>()->color;
                text += color == pager->enabledSpriteColor ? '*' : '.';
            }
        }
        return text;
    }

    static CarouselView& View() { return *FindAll<CarouselView>().at(0); }
    Vec2 Middle() const { return Vec2(screen) / 2.0f; }

    int clicksBehind = 0;
};

class Carousel : public CarouselScreen, public testing::WithParamInterface<Toolkit> {
protected:
    bool IsCanvas() const { return GetParam() == Toolkit::Canvas; }

    void Request(float maxTimeout = 10) {
        View().ShowIfMustShowOnStart([this](bool shown) { heard.emplace_back(shown ? "shown" : "not shown"); },
                                     [this] { heard.emplace_back("closed"); }, maxTimeout);
    }

    // One letter for each launch: whether the carousel opened by itself.
    std::string Launches(int count, const std::string& version = "1.0") {
        std::string openings;
        for (int i = 0; i < count; ++i) {
            now += kTicksPerDay;
            Begin(GetParam());
            App().version = version;
            Request();
            Settle();
            EXPECT_THAT(std::exchange(heard, {}), ElementsAre(View().IsActive() ? "shown" : "not shown"));
            openings += View().IsActive() ? 'y' : 'n';
        }
        return openings;
    }

    Names heard;
};

INSTANTIATE_TEST_SUITE_P(Promotion, Carousel, testing::Values(Toolkit::Widgets, Toolkit::Canvas),
                         [](const auto& info) { return info.param == Toolkit::Widgets ? "Widgets" : "Canvas"; });

TEST_P(Carousel, EachLayoutSlidesInShowsItsPictureAndSlidesOut) {
    ServeTitles("abc");
    // Outside the loop, because each pass makes a renderer that needs it.
    const OffscreenContext context;
    const std::vector<std::pair<glm::ivec2, std::string>> layouts{
        {{750, 1334}, "Portrait"}, {{720, 1280}, "PortraitSmall"}, {{800, 600}, "Landscape"}};
    for (const auto& [size, name] : layouts) {
        SCOPED_TRACE(name);
        screen = size;
        Begin(GetParam());
        FrameRenderer renderer;
        // Counts pixels of exactly the picture's colour in a shot a quarter of the screen's size.
        // Blended edges do not count, so the share comes out slightly low.
        const auto shareOfPicture = [&] {
            const Image shot = renderer.Capture(screen / 4);
            return std::ranges::count(shot.pixels, Pixel{200, 40, 40, 255}) / static_cast<float>(shot.pixels.size());
        };
        Settle();
        const Object& layout = *FindObject(name);
        EXPECT_EQ(shareOfPicture(), 0);

        Tap(Middle());
        // Right after the tap the layout is still on its way in from the right.
        EXPECT_GT(XOf(layout), 100);
        Seconds(0.5f);
        EXPECT_EQ(Strip(), "cab *..");
        EXPECT_GT(shareOfPicture(), 0.2f);
        EXPECT_THAT(IllFittingLabels(), IsEmpty());
        Drag(-200, 5);
        Seconds(1);
        EXPECT_EQ(Strip(), "abc .*.");

        Close();
        EXPECT_FALSE(layout.IsActiveSelf());
    }
    // The counter has run through all three layouts, so one tap or drag that got through in any of
    // them would show.
    EXPECT_EQ(clicksBehind, 0);
}

TEST_P(Carousel, FollowsFlicksAndDrags) {
    ServeTitles("abcd");
    Open(GetParam());
    // Every move starts from where the one before left the strip, so the order matters. A fast
    // drag turns one panel whatever its length; a slow one has to pass half a panel, 420 units,
    // which 600 does and 300 does not.
    const struct {
        float distance;
        int frames;
        float height;
        const char* expected;
    } moves[] = {{-200, 5, 0.5f, "abc .*.."},    // a flick
                 {200, 5, 0.5f, "dab *..."},     // and back
                 {200, 5, 0.5f, "cda ...*"},     // round the end
                 {-300, 60, 0.5f, "cda ...*"},   // slow and short
                 {-40, 15, 0.5f, "cda ...*"},    // brief, but too slow
                 {-600, 60, 0.5f, "dab *..."},   // slow, but past half a panel
                 {-600, 5, 0.5f, "abc .*.."},    // a long flick counts once
                 {600, 60, 0.5f, "dab *..."},    // and back
                 {-600, 5, 0.05f, "dab *..."}};  // too low on the screen
    for (const auto& move : moves) {
        Drag(move.distance, move.frames, move.height);
        // Long enough for the strip to settle, and well short of the time after which it steps by
        // itself.
        Seconds(0.8f);
        EXPECT_EQ(Strip(), move.expected) << move.distance << " in " << move.frames;
    }
    EXPECT_THAT(TakeTrace(), IsEmpty()) << "no drag is a tap";
}

TEST_P(Carousel, StepsByItselfUntilItIsTouched) {
    ServeTitles("ab");
    Open(GetParam());
    // Three seconds after the opening tap the first title still stands, and at 4.5 seconds the
    // second one does. From there each check comes 3 seconds later, one step on, always while the
    // strip rests.
    Seconds(2.5f);
    EXPECT_EQ(Strip(), "bab *.");
    Seconds(1.5f);
    for (const char* expected : {"aba .*", "bab *.", "aba .*"}) {
        EXPECT_EQ(Strip(), expected);
        Seconds(3);
    }
    // Without the tap, the step would have come within the next 3 seconds. It comes between 5 and
    // 6.5 seconds after the tap instead.
    Tap(Middle());
    Seconds(5);
    EXPECT_EQ(Strip(), "bab *.");
    Seconds(1.5f);
    EXPECT_EQ(Strip(), "aba .*") << "opening a store page doesn't stop it for good";
}

TEST_P(Carousel, StartsAfreshAfterBeingHiddenInTheMiddleOfAStep) {
    ServeTitles("abc");
    Open(GetParam());
    while (!Strip().starts_with("abc")) Frames();
    // The panels have just changed order, and the strip is hidden there and then. Opened again it
    // must show the first title at rest, and take its next step only after the full wait.
    View().HideView();
    Seconds(0.5f);
    Tap(Middle());
    Seconds(0.5f);
    EXPECT_EQ(Strip(), "cab *..");
    Seconds(3.7f);
    EXPECT_EQ(Strip(), "abc .*.");
}

TEST_P(Carousel, ATapOpensTheStorePageAndOnlyAnIdleVisitIsReportedOnClosing) {
    ServeTitles("abc");
    Open(GetParam());
    Tap(Middle());
    Close();
    EXPECT_THAT(TakeTrace(), ElementsAre("analytics CrossPromotion_Carousel|a|10", "open https://games.example/a"));

    Tap(Middle());
    Seconds(0.5f);
    // Nothing was tapped during this visit, so closing is what gets reported. The visit before had
    // opened a page, and its closing added no entry.
    Close();
    EXPECT_THAT(TakeTrace(), ElementsAre("analytics CrossPromotion_Carousel|Close|"));

    Tap(Middle());
    Seconds(0.5f);
    // 20 pixels in 30 frames lie between the two toolkits' limits: widgets still take it for a tap
    // and open the page, so their trace is not empty.
    Drag(20, 30);
    EXPECT_EQ(TakeTrace().empty(), IsCanvas()) << "the canvas carousel is quicker to call it a drag";
}

TEST_P(Carousel, ASingleTitleStandsStill) {
    ServeTitles("a");
    Open(GetParam());
    Press(Middle());
    MoveTo(Middle() - Vec2(300, 0));
    // The finger is still down and 300 pixels away, yet the strip reads as resting. All three
    // panels carry the one title, and no dots follow.
    EXPECT_EQ(Strip(), "aaa ");
}

TEST_P(Carousel, WithoutTitlesItNeitherShowsNorHides) {
    Begin(GetParam());
    Settle();
    EXPECT_FALSE(View().showButton->IsActiveSelf());
    View().ShowView(false);
    Seconds(1);
    View().HideView();
    Frames(2);
    EXPECT_FALSE(View().IsActive());
    // With nothing to show, neither call may move the layout from its parking place, one width of
    // its own to the right.
    EXPECT_NEAR(XOf(*FindObject("Portrait")), GetParam() == Toolkit::Widgets ? 1280 : 1080, 0.5f) << "its own width";
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // The hidden carousel and its hidden button must not swallow the tap.
    Tap(Middle());
    EXPECT_EQ(clicksBehind, 1);
}

TEST_P(Carousel, AWidePictureFitsInsideAmongWidgetsAndCoversOnTheCanvas) {
    ServePicture("image.png", 50, 25);
    ServeTitles("ab");
    Open(GetParam());
    const Object& image = *FindObject("Image");
    // Both sizes keep the picture's two to one. Among widgets it is shrunk to fit, 702 by 351; on
    // the canvas it is enlarged to cover, 1872 by 936, and reaches past its frame at the sides.
    EXPECT_EQ(IsCanvas() ? image.Get<RectTransform>()->Size() : image.Get<Widget>()->Size(),
              IsCanvas() ? Vec2(1872, 936) : Vec2(702, 351));
}

TEST_P(Carousel, OpensAtTheStartAsOftenAsItsOptionsSay) {
    // SHOW_ON_START has to be there, whatever value it carries: "=no" opens too. Without a limit
    // it opens at every launch. A limit that is missing its number or has letters after it means
    // no opening at all, and of two limits the first one counts.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("SHOW_ON_START")", "yyy"},
        {R"("SHOW_ON_START_TIMES=2")", "nnn"},
        {R"("SHOW_ON_START", "SHOW_ON_START_TIMES=2x")", "nnn"},
        {R"("SHOW_ON_START", "SHOW_ON_START_TIMES")", "nnn"},
        {R"("SHOW_ON_START", "SHOW_ON_START_TIMES=1", "SHOW_ON_START_TIMES=3")", "ynn"},
        {R"("SHOW_ON_START=no", "SHOW_ON_START_TIMES=2")", "yyn"}};
    for (const auto& [options, expected] : cases) {
        ServeTitles("ab", "\"options\": [" + options + "]");
        // The count of openings is stored, so it would run on into the next case. Before the first
        // launch there is no world, and nothing to delete.
        if (world) Client::DeletePrefs();
        EXPECT_EQ(Launches(3), expected) << options;
    }
    EXPECT_EQ(Prefs().GetInt("SHOW_ON_START_TIMES"), 2);
    // The limit of two was used up in the last case. A new version starts the count again, and so
    // does a changed list of titles below, under the same version.
    EXPECT_EQ(Launches(3, "1.1"), "yyn");
    ServeTitles("ac", "\"options\": [" + cases.back().first + "]");
    EXPECT_EQ(Launches(3, "1.1"), "yyn");
}

TEST_P(Carousel, ARequestThatTimedOutLeavesTheOpeningForTheNext) {
    ServeTitles("ab", R"("options": ["SHOW_ON_START"])");
    Begin(GetParam());
    // The time runs out before the titles arrive, and that must not use up the opening.
    Request(0.02f);
    Settle();
    EXPECT_FALSE(View().IsActive());
    EXPECT_THAT(heard, ElementsAre("not shown"));

    Request();
    Seconds(0.5f);
    EXPECT_TRUE(View().IsActive());
    // The carousel is already open, so this one is refused at once. The closing that follows then
    // reaches nobody, not even the request that had opened it.
    Request();
    Close();
    EXPECT_THAT(heard, ElementsAre("not shown", "shown", "not shown")) << "a refusal on the spot drops both callbacks";
}

TEST_P(Carousel, ARefusedRequestStillHearsOfEveryClosing) {
    ServeTitles("ab");
    // Its only request is refused after a wait, not on the spot, and Launches has taken that
    // answer out of heard. The closing callback stays registered and hears both visits opened by
    // hand.
    Launches(1);
    for (int i = 0; i < 2; ++i) {
        Tap(Middle());
        Seconds(0.5f);
        Close();
    }
    EXPECT_THAT(heard, ElementsAre("closed", "closed"));
}

TEST_P(Carousel, ARequestAfterAFailedFetchWaitsOutItsTime) {
    EXPECT_EQ(Launches(1), "n");
    // The failed fetch is already known by now, but the answer still comes only when the 2 seconds
    // are over: silence at 1.9, refusal by 2.1.
    Request(2);
    Seconds(1.9f);
    EXPECT_THAT(heard, IsEmpty());
    Seconds(0.2f);
    EXPECT_THAT(heard, ElementsAre("not shown"));
}

using PromotionScreens = CarouselScreen;

TEST_F(PromotionScreens, OnlyTheFirstCarouselOfEachClassCountsAnOpening) {
    ServeTitles("ab", R"("options": ["SHOW_ON_START"])");
    Launch();
    // All three scenes load within one launch. The second widget carousel adds nothing, while the
    // first canvas carousel counts for itself and makes it 2.
    const std::pair<std::string, int> scenes[] = {{kWidgetCarousel, 1}, {kWidgetCarousel, 1}, {kCanvasCarousel, 2}};
    for (const auto& [carousel, count] : scenes) {
        LoadScene(kWidgetScreen + carousel);
        Settle();
        EXPECT_EQ(Prefs().GetInt("SHOW_ON_START_TIMES"), count);
    }
}

TEST_F(PromotionScreens, TheHarnessLogsWhatBecomesOfTheOpening) {
    cloud.AddSample();
    const test::LogCapture log;
    Launch();
    LoadSceneNow("promotions/ShowOnStart");
    Settle();
    EXPECT_TRUE(log.Has("Carousel shown!"));
    Close();
    EXPECT_TRUE(log.Has("Carousel closed!!!"));
    // Has to be checked before the second launch, because the log keeps its lines and that launch
    // does write this one.
    EXPECT_FALSE(log.Has("Carousel not shown!"));

    address = "";
    Launch();
    LoadSceneNow("promotions/ShowOnStart");
    Seconds(10.1f);
    EXPECT_TRUE(log.Has("Carousel not shown!"));
}

TEST_F(PromotionScreens, TheCanvasCarouselFindsItsMiddlePanelByWhereItStandsInTheStrip) {
    ServeTitles("abc");
    Begin(Toolkit::Canvas);
    // Anchored a quarter of a panel right of the strip's middle, so each stands 210 units further right than its
    // anchored position says.
    for (CarouselPanel* panel : FindAll<CarouselPanel>(Inactive::Include)) {
        // Must happen before the carousel opens, so the panels are found while still inactive.
        RectTransform& rect = *panel->Get<RectTransform>();
        rect.anchorMin = {0.25f, 0};
        rect.anchorMax = {1.25f, 1};
    }
    Settle();
    Tap(Middle());
    Seconds(0.5f);
    // Only the titles are compared, since the shifted strip does not stand where Strip expects it
    // to rest.
    const auto titles = [] { return Strip().substr(0, 3); };
    EXPECT_EQ(titles(), "cab");

    // The right panel comes nearer the middle than the centre one only past 630 units, not 420.
    Press(Middle());
    for (const auto& [distance, expected] : {std::pair{-500.0f, "cab"}, {-700.0f, "abc"}}) {
        // Panels are 840 units wide, so the centre one stands at 210 and the right one at 1050. At
        // -500 they are at -290 and 550, and the centre one is nearer; at -700 they are at -490
        // and 350, and the right one takes over.
        MoveTo(Middle() + Vec2(distance, 0));
        EXPECT_EQ(titles(), expected) << distance;
    }
    Lift(Middle() + Vec2(-700, 0));
}

TEST_F(PromotionScreens, WidgetsAreDeafOnlyWhileAFingerIsOnTheCanvas) {
    ServeTitles("ab");
    Begin(Toolkit::Canvas);
    Settle();
    Object& camera = *FindObject("Camera");
    // A reference, so each check below reads the camera's flag as it is at that moment.
    const bool& takesTouches = camera.Get<EventCamera>()->takesTouches;
    const Vec2 beside(100, 100);
    Press(Middle());
    EXPECT_FALSE(takesTouches);
    MoveTo(beside);
    EXPECT_TRUE(takesTouches);

    MoveTo(Middle());
    auto& blocker = *FindAll<BlockWidgetEventsController>().at(0);
    // The finger on the canvas has already switched the camera off. Doing it again must not enter
    // it in the list twice.
    blocker.SetWidgetCamerasEnabled(false);
    EXPECT_EQ(blocker.disabledCameras.size(), 1u);
    camera.SetActive(false);
    Lift(beside);
    EXPECT_TRUE(takesTouches) << "also for a camera that was hidden meanwhile";
    Seconds(0.5f);
    EXPECT_FALSE(View().IsActive()) << "the finger lifted beside the button";
}

TEST_F(PromotionScreens, WidgetsHearAgainWhenTheCanvasGoesAwayUnderAFinger) {
    ServeTitles("ab");
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        Begin(Toolkit::Canvas);
        Settle();
        // Taken anew in each pass, because Begin replaces the scene and its camera with it.
        const bool& takesTouches = FindObject("Camera")->Get<EventCamera>()->takesTouches;
        Press(Middle());
        ASSERT_FALSE(takesTouches);
        Object& canvas = *FindObject("Canvas");
        destroy ? canvas.Destroy() : canvas.SetActive(false);
        Lift(Middle());
        EXPECT_TRUE(takesTouches);
        // The counter belongs to the fixture and outlives the pass, so it is cleared to count this
        // tap alone.
        clicksBehind = 0;
        Tap(Middle());
        EXPECT_EQ(clicksBehind, 1);
    }
}

TEST_F(PromotionScreens, AnchorsMoveByWholePixelsAndKeepTheSize) {
    Launch();
    LoadScene(R"(
- name: Parent
  Widget: {size: 200}
  children:
    - {name: Plain, Widget: {margins: [0, 0, 99, 0]}}
    - {name: Panel, WidgetPanel: {margins: [0, 0, 99, 0]}})");
    const auto offsets = [](Widget& widget) {
        return std::array{widget.leftAnchor.absolute, widget.rightAnchor.absolute, widget.Width()};
    };
    Widget& plain = *FindObject("Plain")->Get<Widget>();
    // With a right margin of 99 the widget is 101 wide in a parent of 200, so its centre stands at
    // -49.5. Reaching 0 takes 49.5, rounded to 50, and both edges move by that: 0 becomes 50 and
    // -99 becomes -49. The width is kept and the centre ends at 0.5.
    WidgetAnchorExtensions::SetAnchorPosition(plain, {0, 7});
    EXPECT_THAT(offsets(plain), ElementsAre(50, -49, 101));
    EXPECT_EQ(WidgetAnchorExtensions::GetAnchorPosition(plain), Vec2(0.5f, 7));
    WidgetPanel& panel = *FindObject("Panel")->Get<WidgetPanel>();
    WidgetAnchorExtensions::SetAnchorPosition(panel, {1, 0});
    EXPECT_THAT(offsets(panel), ElementsAre(50, -49, 101)) << "50.5 goes to the even side";
}

}  // namespace
}  // namespace game
