#pragma once

// The carousel of promoted titles, whatever it is drawn with. A main panel slides in from the right. On it, three
// panels stand side by side however many titles there are: the one that falls off an end goes round to the other, and
// all three are filled again. widget_carousel.h and canvas_carousel.h say how panels are measured, placed and filled.

#include <array>

#include "engine/core/curve.h"
#include "game/crosspromo/cross_promotions_view_controller.h"

namespace game {

class CarouselView;

// One of the three panels.
class CarouselPanel : public Component {
public:
    Ref<CarouselView> mainController;
    int order = 0;
    std::string url;
    std::string title;

    void Show(const Vantor::CarouselPromotion& promotion);
    // The end of a drag is no tap.
    void DownloadGame();

    void Describe(Fields& fields) override;

private:
    virtual void ShowPictures(const Vantor::CarouselPromotion& promotion) = 0;
};

// The row of dots, one for each title.
class CarouselPager : public Component {
public:
    Color enabledSpriteColor;
    Color disabledSpriteColor{0.5f, 0.5f, 0.5f, 1};
    float distanteBetweenItems = 50;
    float panelMargin = 40;  // of the background, beyond the middle of the outer dots

    void Initialize(int pageCount);
    void SetSelectedPage(int selectedPage);

    void Describe(Fields& fields) override;

private:
    virtual Object& FirstDot() const = 0;
    virtual void PlaceDot(Object& dot, float x) = 0;
    virtual void PaintDot(Object& dot, Color color) = 0;
    virtual void SizeBackground(float width) = 0;

    std::vector<Ref<Object>> pageItems;
};

class CarouselView : public Vantor::CrossPromotionsViewController {
public:
    using NotifyCarouselShownOnStart = std::function<void(bool shown)>;
    using NotifyCarouselClosed = std::function<void()>;

    static constexpr const char* PROMOTION_TYPE = Vantor::CarouselPromotion::kClassName;
    static constexpr const char* SHOW_ON_START_KEY = "SHOW_ON_START";              // an option
    static constexpr const char* SHOW_ON_START_TIMES_KEY = "SHOW_ON_START_TIMES";  // an option, and the stored count
    static constexpr const char* SHOW_ON_START_VERSION_KEY = "SHOWED_ON_START_VERSION";
    static constexpr const char* SHOW_ON_START_PROMOTIONS_HASH_KEY = "SHOW_ON_START_PROMOTIONS_HASH_KEY";
    static constexpr int SHOW_ON_START_INFINITE_TIMES = -1;

    Ref<Object> showButton;  // optional; active only while there are titles to show

    // The layouts, of which set-up picks one. Each has a pager, and the panel CarouselPromotionsPanels/Panel.
    Ref<Object> mainPanelPortrait;
    Ref<Object> mainPanelPortraitSmall;
    Ref<Object> mainPanelLandscape;
    float mainPanelShowTime = 0.3f;
    float mainPanelHideTime = 0.3f;
    Curve mainPanelShowCurve{{{0, 0}, {1, 1}}};
    Curve mainPanelHideCurve{{{0, 0}, {1, 1}}};

    // Input, in the phone's pixels and seconds.
    float minDragableScreenHeight = 0;  // a fraction of the screen; a press below it drags nothing
    float minMoveToDrag = 10;           // before the panels follow the finger
    float minMoveToDragFlag = 30;       // before a press stops being a tap
    float maxTimeToSwipe = 0.3f;
    float minSpeedToSwipe = 500;
    float panningSpeedMultiplier = 12;  // the share of its way that a panel glides per second

    // Stepping by itself, in seconds.
    Curve animateCarouselCurve{{{0, 0}, {1, 1}}};
    float timeToAnimate = 3;  // without a press, before it begins
    float animationTimeStep = 0.5f;
    float timeBetweenAnimations = 3;

    void NotifyInitialized() override;
    void NotifyLoadedPromotions(const Vantor::Promotions* loaded) override;

    // Does nothing without titles, while sliding, or when it is there already.
    void ShowView(bool showingOnStart);
    void HideView();
    bool IsActive() const { return mainPanel && mainPanel->IsActiveSelf() && hasBeenShowed; }
    void ShowButton(bool show);

    bool isDragging() const { return dragging && std::abs(lastDeltaInputPosition.x) > LongestTap(); }
    void ShowPromotionGame(const std::string& title, int order, const std::string& url);
    void OnShowingGameClosed() { animationPause = false; }

    // Opens the carousel if its promotion asks to be seen at the start. The first callback hears once whether it did,
    // at the latest after the time-out. The second is kept, and hears of every hiding from then on.
    void ShowIfMustShowOnStart(NotifyCarouselShownOnStart carouselShownEvent, NotifyCarouselClosed carouselClosedEvent,
                               float maxTimeout);
    // Whether the promotion's options allow one more such opening, which is then counted.
    bool checkShowOnStart(const Vantor::Promotions& loadedPromotion);
    int GetPromotionsHashCode() const;

    // From 0 to n - 1, also for a negative number.
    static int Mod(int number, int n);

    void Describe(Fields& fields) override;

protected:
    // What all carousels of one class share.
    struct StartUp {
        float showOnStartTimeout = 0;
        bool mustShowOnStart = false;
        int timesInitialized = 0;
    };

    Ref<Object> mainPanel;
    Ref<Object> initPromotionalPanel;  // the other two are copies of it
    float panelOffset = 0;

private:
    // What the two toolkits do differently.
    virtual StartUp& ClassStartUp() const = 0;
    virtual bool IsPanel(const Object& object) const = 0;
    virtual Vec2 PositionOf(const Object& panel) const = 0;
    virtual void Place(const Object& panel, Vec2 position) const = 0;
    virtual float WidthOf(const Object& panel) const = 0;
    virtual float RightOffsetOf(const Object& panel) const = 0;
    // Decides which panel is the centred, the lefter and the righter one.
    virtual float RankOf(const Object& panel) const = 0;
    virtual float RightLimit(float panelWidth) const = 0;
    virtual float LongestTap() const = 0;
    virtual void BeforeMakingPanels() {}
    virtual void AfterMakingPanels() {}
    virtual void AfterGlideStep(const Object& /*panel*/, Vec2 /*target*/) const {}

    // carousel_view.cpp
    void CheckLayout(const Object* layout, const Data& where) const;
    Object& ChooseLayout() const;
    void MakePanels();
    int PromotionCount() const { return static_cast<int>(promotions.size()); }
    void UpdatePromotionsData();
    void ResetInitialVars();
    void Slide(Vec2 from, Vec2 to, float time, const Curve& curve, void (CarouselView::*callback)());
    Routine MovePanel(Ref<Object> panel, Vec2 from, Vec2 to, float time, Curve curve, void (CarouselView::*callback)());
    void NotifyEndShow();
    void NotifyEndHide();

    // carousel_view_motion.cpp
    void OnFrame() override;
    void ReadInput();
    void DetectFlick();
    void MovePanels();
    void BeginDrag();
    void Drag();
    void SnapToFlick();
    void Glide();
    bool CheckTimeToAnimateTimer();
    void StepByItself();
    void BeginStep();
    // `moved` is told of each panel that goes round, with its new neighbour and the way from that to its new place.
    void Wrap(const std::function<void(const Object& panel, const Object& neighbour, Vec2 gap)>& moved);
    const Object* CentredPanel() const;
    void SortPanels();

    // carousel_view_start_up.cpp
    void ApplyStartUpRule(const Vantor::Promotions& loaded);
    void AnswerRequest(bool shown);
    Routine ShowOnStartTimeout();

    Ref<CarouselPager> pagerController;
    std::vector<std::shared_ptr<Vantor::CarouselPromotion>> promotions;  // empty until loaded
    bool inMainPanelTransition = true;                                   // also until set-up ends
    bool hasBeenShowed = false;
    Vec2 hidePosition{0};
    Vec2 showPosition{0};

    bool touching = false;
    bool initDragging = false;  // in the frame of the press
    bool dragging = false;
    Vec2 auxDeltaInput{0};
    Vec2 initInputPosition{0};
    Vec2 lastDeltaInputPosition{0};
    float draggingTime = 0;
    bool swappingLeft = false;  // a flick toward the title on the left, so to the right
    bool swappingRight = false;
    bool initPanning = false;  // the glide has its targets

    bool animationPause = false;
    float initAnimationTimer = 0;
    float moveAnimationTimer = 0;
    float betweenAnimationStepsTimer = 0;

    std::array<Ref<Object>, 3> panelsList;
    std::array<Vec2, 3> panelsInitPositions;
    // Where each panel's drag or step began, or where its glide leads.
    std::map<const Object*, Vec2> beforeMovePanelPositions;
    std::map<const Object*, Vec2> afterAnimationMovePanelPositions;
    float minPanelPosition = 0;
    float maxPanelPosition = 0;
    float panelsDistance = 0;
    int panelIndex = 0;  // of the title on the leftmost panel
    int lastPanelIndex = 0;

    bool showOnLoadIfMustShowOnStart = false;  // a request is waiting for the titles
    NotifyCarouselShownOnStart notifyShownOnStart;
    NotifyCarouselClosed notifyClosed;
};

}  // namespace game
