/*
 * Builds the carousel, fills it with promotions and slides it in and out. NotifyInitialized picks
 * a layout, makes the three panels and asks for the promotions; NotifyLoadedPromotions sorts them,
 * sets up the dots and fills the panels. ShowView and HideView then start a slide, whose end is
 * reported to NotifyEndShow or NotifyEndHide. inMainPanelTransition is shared by all of these and
 * turns away a call to show or hide during set-up or a slide.
 */
#include "game/crosspromo/carousel_view.h"

#include "engine/core/application.h"
#include "engine/scene/fields.h"
#include "game/crosspromo/cross_promotions_controller.h"
#include "game/crosspromo/cross_promotions_external.h"

namespace game {
namespace {

constexpr const char* kPanelPath = "CarouselPromotionsPanels/Panel";
constexpr int kNarrowestFullPortrait = 750;  // pixels

Object& CopyBeside(const Object& original) {
    Object& copy = Instantiate(original, original.Parent());
    copy.SetLocalScale(Vec3(1));
    return copy;
}

}  // namespace

void CarouselPanel::Describe(Fields& fields) {
    FIELD(mainController);
    STATE(order);
    STATE(url);
    STATE(title);
    HANDLER(DownloadGame);
}

void CarouselPanel::Show(const Vantor::CarouselPromotion& promotion) {
    ShowPictures(promotion);
    order = promotion.order;
    url = promotion.url;
    title = promotion.title;
}

void CarouselPanel::DownloadGame() {
    if (!mainController->isDragging()) mainController->ShowPromotionGame(title, order, url);
}

void CarouselPager::Describe(Fields& fields) {
    FIELD(enabledSpriteColor);
    FIELD(disabledSpriteColor);
    FIELD(distanteBetweenItems);
    FIELD(panelMargin);
}

// The dots are centred on 0, and the first one is the layout's own rather than a copy. Three pages
// at a distance of 50 span 100 and put dots at -50, 0 and 50; with a margin of 40 the background
// is 180 wide.
void CarouselPager::Initialize(int pageCount) {
    const float span = distanteBetweenItems * static_cast<float>(pageCount - 1);
    pageItems.clear();
    for (int i = 0; i < pageCount; ++i) {
        Object& dot = i == 0 ? FirstDot() : CopyBeside(FirstDot());
        PlaceDot(dot, static_cast<float>(i) * distanteBetweenItems - span / 2);
        pageItems.emplace_back(&dot);
    }
    SetSelectedPage(0);
    SizeBackground(span + 2 * panelMargin);
}

void CarouselPager::SetSelectedPage(int selectedPage) {
    for (int i = 0; i < std::ssize(pageItems); ++i) {
        PaintDot(*pageItems[i], i == selectedPage ? enabledSpriteColor : disabledSpriteColor);
    }
}

void CarouselView::Describe(Fields& fields) {
    CrossPromotionsViewController::Describe(fields);
    FIELD(showButton);
    FIELD(mainPanelPortrait);
    FIELD(mainPanelPortraitSmall);
    FIELD(mainPanelLandscape);
    FIELD(mainPanelShowTime);
    FIELD(mainPanelHideTime);
    FIELD(mainPanelShowCurve);
    FIELD(mainPanelHideCurve);
    FIELD(minDragableScreenHeight);
    FIELD(minMoveToDrag);
    FIELD(minMoveToDragFlag);
    FIELD(maxTimeToSwipe);
    FIELD(minSpeedToSwipe);
    FIELD(panningSpeedMultiplier);
    FIELD(animateCarouselCurve);
    FIELD(timeToAnimate);
    FIELD(animationTimeStep);
    FIELD(timeBetweenAnimations);
    STATE(mainPanel);
    STATE(inMainPanelTransition);
    STATE(hasBeenShowed);
    STATE(panelIndex);
    fields.AddHandler("ShowView", [this] { ShowView(false); });
    HANDLER(HideView);
    fields.AddCheck([this](const Data& where) {
        for (const Object* layout : {mainPanelPortrait, mainPanelPortraitSmall, mainPanelLandscape}) {
            CheckLayout(layout, where);
        }
    });
}

// Run for all three layouts, though a device uses only one, so that a mistake in the others shows
// up as well.
void CarouselView::CheckLayout(const Object* layout, const Data& where) const {
    if (!layout || !IsPanel(*layout)) where.Fail("a carousel needs three layouts, each a panel of its toolkit");
    const Object* panel = layout->Child(kPanelPath);
    if (!panel || !IsPanel(*panel) || !panel->Get<CarouselPanel>() ||
        !layout->GetInChildren<CarouselPager>(Inactive::Include)) {
        where.Fail(layout->Name() + " needs a pager, and a panel view at " + kPanelPath);
    }
}

// The remainder in C++ takes the sign of the number: -1 % 5 is -1, which becomes 4 here. An n of 0
// can't be divided by and returns the number as it is; -1 is answered early because the lowest int
// % -1 overflows.
int CarouselView::Mod(int number, int n) {
    if (n == 0) return number;
    if (n == -1) return 0;
    const int remainder = number % n;
    return remainder < 0 ? remainder + std::abs(n) : remainder;
}

void CarouselView::NotifyInitialized() {
    mainPanel = &ChooseLayout();
    mainPanel->SetActive(true);
    initPromotionalPanel = mainPanel->Child(kPanelPath);
    pagerController = mainPanel->GetInChildren<CarouselPager>(Inactive::Include);
    ShowButton(false);

    BeforeMakingPanels();
    MakePanels();
    hidePosition = {WidthOf(*mainPanel), 0};
    Place(*mainPanel, hidePosition);
    AfterMakingPanels();

    // Opens the way for ShowView, which the flag's initial value has blocked. The request comes
    // last because its answer needs the pager and the panels made above.
    inMainPanelTransition = false;
    ++ClassStartUp().timesInitialized;
    GetPromotions(PROMOTION_TYPE);
}

Object& CarouselView::ChooseLayout() const {
    if (ScreenHeight() < ScreenWidth()) return *mainPanelLandscape;
    return ScreenWidth() >= kNarrowestFullPortrait ? *mainPanelPortrait : *mainPanelPortraitSmall;
}

void CarouselView::MakePanels() {
    const Object& middle = *initPromotionalPanel;
    const float width = WidthOf(middle);
    panelOffset = RightOffsetOf(middle);
    maxPanelPosition = RightLimit(width);
    minPanelPosition = -(width - panelOffset / 2);

    panelsList = {&CopyBeside(middle), initPromotionalPanel, &CopyBeside(middle)};
    Place(*panelsList.front(), {minPanelPosition, 0});
    Place(*panelsList.back(), {width + panelOffset / 2, 0});
    for (std::size_t i = 0; i < panelsList.size(); ++i) {
        // The array holds places from left to right, while the map goes by panel, since a panel
        // can change its place.
        panelsInitPositions[i] = beforeMovePanelPositions[panelsList[i]] = PositionOf(*panelsList[i]);
    }
    panelsDistance = panelsInitPositions[1].x - panelsInitPositions[0].x;
}

void CarouselView::NotifyLoadedPromotions(const Vantor::Promotions* loaded) {
    if (!loaded || !loaded->IsValidPromotion<Vantor::CarouselPromotion>()) return AnswerRequest(false);
    promotions = loaded->GetPromotionList<Vantor::CarouselPromotion>();
    ShuffleAndSort(promotions);

    pagerController->Initialize(PromotionCount());
    ShowButton(true);
    // Puts the last title on the left panel and so the first one in the middle: with 5 titles the
    // panels show 4, 0 and 1. With a single title all three show it, and the dots are hidden.
    panelIndex = PromotionCount() - 1;
    UpdatePromotionsData();
    if (PromotionCount() == 1) pagerController->Owner().SetActive(false);
    ApplyStartUpRule(*loaded);
}

void CarouselView::UpdatePromotionsData() {
    // Sorting has to come first, since the loop takes the position in the list as the place from
    // the left.
    SortPanels();
    for (int i = 0; i < std::ssize(panelsList); ++i) {
        panelsList[i]->Get<CarouselPanel>()->Show(*promotions[Mod(i + panelIndex, PromotionCount())]);
    }
}

void CarouselView::ShowButton(bool show) {
    if (showButton) showButton->SetActive(show);
}

void CarouselView::ShowView(bool showingOnStart) {
    if (inMainPanelTransition || IsActive() || promotions.empty()) return;
    mainPanel->SetActive(true);
    ResetInitialVars();
    Slide(hidePosition, showPosition, mainPanelShowTime, mainPanelShowCurve, &CarouselView::NotifyEndShow);
    Vantor::CrossPromotionsExternal::OpenCarousel(showingOnStart);
}

void CarouselView::ResetInitialVars() {
    initDragging = dragging = initPanning = false;
    panelIndex = lastPanelIndex = PromotionCount() - 1;
    initAnimationTimer = timeToAnimate;
    // A step that the last hiding cut short would lead to places that no longer fit.
    moveAnimationTimer = 0;
    // Back to the starting places before UpdatePromotionsData below sorts the panels and fills
    // them by place.
    for (std::size_t i = 0; i < panelsList.size(); ++i) {
        Place(*panelsList[i], panelsInitPositions[i]);
        beforeMovePanelPositions[panelsList[i]] = panelsInitPositions[i];
    }
    pagerController->SetSelectedPage(0);
    UpdatePromotionsData();
}

void CarouselView::HideView() {
    if (inMainPanelTransition || !IsActive()) return;
    // The flag is set as soon as the slide starts, so notifyClosed below is called with the panel
    // still on its way out, and a ShowView from inside it does nothing.
    Slide(showPosition, hidePosition, mainPanelHideTime, mainPanelHideCurve, &CarouselView::NotifyEndHide);
    Vantor::CrossPromotionsExternal::CloseCarousel();
    // Called from a copy, since it may make a new request.
    if (const NotifyCarouselClosed closed = notifyClosed) closed();
}

// It runs on the host, so that it also ends when the screen that holds the carousel goes away meanwhile.
void CarouselView::Slide(Vec2 from, Vec2 to, float time, const Curve& curve, void (CarouselView::*callback)()) {
    inMainPanelTransition = true;
    CrossPromotionsHostSingleton::GetComponent().StartRoutine(MovePanel(mainPanel, from, to, time, curve, callback));
}

// The panel and the curve are taken by value because the coroutine goes on after Slide has
// returned, when a reference to its caller's curve might no longer hold.
Routine CarouselView::MovePanel(Ref<Object> panel, Vec2 from, Vec2 to, float time, Curve curve,
                                void (CarouselView::*callback)()) {
    for (float timer = time; timer > 0;) {
        // Stopping at 0 makes the last step evaluate the curve at exactly 1. With a time of 0.3
        // and frames of 0.125, the progress is about 0.42, 0.83 and 1; the callback follows a
        // frame later.
        timer = std::max(timer - FrameTime(), 0.0f);
        Place(*panel, Lerp(from, to, curve.Evaluate(1 - timer / time)));
        co_await NextFrame();
    }
    (this->*callback)();
}

void CarouselView::NotifyEndShow() {
    inMainPanelTransition = false;
    hasBeenShowed = true;
}

void CarouselView::NotifyEndHide() {
    inMainPanelTransition = false;
    // This is what makes IsActive false again, as hasBeenShowed stays true after the first
    // showing.
    mainPanel->SetActive(false);
}

void CarouselView::ShowPromotionGame(const std::string& title, int order, const std::string& url) {
    // Set before the call because the callback clears it; the other way round, an answer given at
    // once would leave the carousel paused.
    animationPause = true;
    Vantor::CrossPromotionsExternal::OpenCarouselPromotionGame(title, order, url, [this] { OnShowingGameClosed(); });
}

}  // namespace game
