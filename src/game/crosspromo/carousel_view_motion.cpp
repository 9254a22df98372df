/*
 * Moves a row of panels sideways, under the finger or by itself, and lets it run on without end.
 * OnFrame has ReadInput turn the pointer into flags, from which MovePanels picks one way of
 * moving: following a drag, gliding to rest after it, or timed steps once the last drag lies far
 * enough back. These ways keep positions in maps keyed by panel and share Wrap, which carries
 * panels from one end to the other and changes panelIndex.
 */
#include <limits>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "game/crosspromo/carousel_view.h"

namespace game {

void CarouselView::OnFrame() {
    if (inMainPanelTransition || !IsActive() || PromotionCount() < 2) return;
    ReadInput();
    MovePanels();
    if (panelIndex == lastPanelIndex) return;
    lastPanelIndex = panelIndex;
    UpdatePromotionsData();
    // The pager runs one ahead of panelIndex and wraps: with five promotions, index 3 selects page
    // 4 and index 4 selects page 0.
    pagerController->SetSelectedPage(Mod(panelIndex + 1, PromotionCount()));
}

void CarouselView::ReadInput() {
    const Touch* pointer = Pointer();
    if (pointer && pointer->phase == TouchPhase::Began) {
        touching = true;
        if (pointer->position.y / static_cast<float>(ScreenHeight()) < minDragableScreenHeight) return;
        initInputPosition = pointer->position;
        lastDeltaInputPosition = Vec2(0);
        initDragging = dragging = true;
        draggingTime = 0;
    } else if (pointer && !pointer->HasLifted() && dragging) {
        touching = true;
        draggingTime += FrameTime();
        initDragging = false;
        auxDeltaInput = pointer->position - initInputPosition;
        if (std::abs(auxDeltaInput.x) > minMoveToDrag) lastDeltaInputPosition = auxDeltaInput;
    } else if (pointer && pointer->HasLifted()) {
        // DetectFlick reads dragging, so it must run before the flags are cleared.
        DetectFlick();
        touching = initDragging = dragging = false;
    } else {
        touching = initDragging = dragging = swappingLeft = swappingRight = false;
    }
}

void CarouselView::DetectFlick() {
    const float travel = lastDeltaInputPosition.x;
    if (!dragging || draggingTime <= 0 || draggingTime >= maxTimeToSwipe || travel == 0) return;
    if (std::abs(travel / draggingTime) > minSpeedToSwipe) (travel > 0 ? swappingLeft : swappingRight) = true;
}

void CarouselView::MovePanels() {
    // initDragging holds for the first frame of a drag, in which BeginDrag must record the
    // positions that Drag adds to. The pause is tested after both, so a paused row can still be
    // dragged.
    if (initDragging) return BeginDrag();
    if (dragging) return Drag();
    if (touching || animationPause) return;
    if (CheckTimeToAnimateTimer()) return StepByItself();
    SnapToFlick();
    Glide();
}

void CarouselView::BeginDrag() {
    for (const Object* panel : panelsList) beforeMovePanelPositions[panel] = PositionOf(*panel);
    initPanning = false;
    initAnimationTimer = timeToAnimate;
    moveAnimationTimer = 0;
    betweenAnimationStepsTimer = timeBetweenAnimations;
}

void CarouselView::Drag() {
    const Vec2 travel(lastDeltaInputPosition.x, 0);
    for (const Object* panel : panelsList) Place(*panel, beforeMovePanelPositions[panel] + travel);
    Wrap([&](const Object& panel, const Object&, Vec2) {
        // The panel has jumped but the travel stays, so its start must move too: wrapped to 1000
        // at a travel of -200, it gets the start 1200, and a resting finger then keeps it at 1000.
        beforeMovePanelPositions[&panel] = PositionOf(panel) - travel;
    });
}

void CarouselView::SnapToFlick() {
    float shift = 0;
    // A longer drag has brought the next title to the middle already.
    if (std::abs(lastDeltaInputPosition.x) < panelsDistance / 2) {
        shift = swappingLeft ? panelsDistance : swappingRight ? -panelsDistance : 0;
    }
    swappingLeft = swappingRight = false;
    // Later frames keep the targets. Setting them anew with a shift of 0 would undo a flick one
    // frame after it.
    if (shift == 0 && initPanning) return;
    initPanning = true;
    for (std::size_t i = 0; i < panelsList.size(); ++i) {
        beforeMovePanelPositions[panelsList[i]] = panelsInitPositions[i] + Vec2(shift, 0);
    }
}

void CarouselView::Glide() {
    SortPanels();
    for (const Object* panel : panelsList) {
        const Vec2 target = beforeMovePanelPositions[panel];
        Place(*panel, Lerp(PositionOf(*panel), target, FrameTime() * panningSpeedMultiplier));
        AfterGlideStep(*panel, target);
    }
    // Wrap takes the ends of the list for the ends of the row, so the order must follow the new
    // positions first.
    SortPanels();
    Wrap([this](const Object& panel, const Object& neighbour, Vec2 gap) {
        beforeMovePanelPositions[&panel] = beforeMovePanelPositions[&neighbour] + gap;
    });
}

bool CarouselView::CheckTimeToAnimateTimer() {
    initAnimationTimer -= FrameTime();
    return initAnimationTimer <= 0;
}

void CarouselView::StepByItself() {
    if (moveAnimationTimer == 0) {
        if (betweenAnimationStepsTimer <= 0) return BeginStep();
        betweenAnimationStepsTimer -= FrameTime();
        return;
    }

    // Clamping to exactly 0 is what ends the step, as the equality tests need it. With 0.125 left
    // of a 0.5 second step the curve gets 0.75, and at the end 1.
    moveAnimationTimer = std::max(moveAnimationTimer - FrameTime(), 0.0f);
    if (moveAnimationTimer == 0) betweenAnimationStepsTimer = timeBetweenAnimations;
    const float blend = animateCarouselCurve.Evaluate(1 - moveAnimationTimer / animationTimeStep);
    for (const Object* panel : panelsList) {
        Place(*panel, Lerp(beforeMovePanelPositions[panel], afterAnimationMovePanelPositions[panel], blend));
    }
    SortPanels();
    Wrap([this](const Object& panel, const Object& neighbour, Vec2 gap) {
        beforeMovePanelPositions[&panel] = beforeMovePanelPositions[&neighbour] + gap;
        afterAnimationMovePanelPositions[&panel] = afterAnimationMovePanelPositions[&neighbour] + gap;
    });
}

void CarouselView::BeginStep() {
    moveAnimationTimer = animationTimeStep;
    for (const Object* panel : panelsList) {
        beforeMovePanelPositions[panel] = PositionOf(*panel);
        afterAnimationMovePanelPositions[panel] = PositionOf(*panel) - Vec2(panelsDistance, 0);
    }
}

// Moves a panel that is out of range to the other end, if the centred panel is the last one on
// that side. The callback must correct the stored positions, or the next frame would pull the
// panel back, and it must not reorder panelsList, which is being walked.
void CarouselView::Wrap(const std::function<void(const Object&, const Object&, Vec2)>& moved) {
    for (const Object* panel : panelsList) {
        const float x = PositionOf(*panel).x;
        const bool goesRight = x < minPanelPosition && CentredPanel() == panelsList.back();
        const bool goesLeft = x > maxPanelPosition && CentredPanel() == panelsList.front();
        if (!goesRight && !goesLeft) continue;

        const int direction = goesRight ? 1 : -1;
        const Object& outermost =
            **std::ranges::max_element(panelsList, {}, [&](const Object* each) { return direction * RankOf(*each); });
        const Vec2 gap(direction * panelsDistance, 0);
        Place(*panel, PositionOf(outermost) + gap);
        moved(*panel, outermost, gap);
        panelIndex = Mod(panelIndex + direction, PromotionCount());
    }
}

const Object* CarouselView::CentredPanel() const {
    const Object* centred = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Object* panel : panelsList) {
        const float distance = std::abs(RankOf(*panel));
        // A later panel must be nearer by more than half of panelOffset to win, which steadies the
        // choice between near equals: at an offset of 40, 300 does not displace 310, but 280 does.
        if (distance + panelOffset / 2 >= best) continue;
        centred = panel;
        best = distance;
    }
    return centred;
}

void CarouselView::SortPanels() {
    std::ranges::sort(panelsList, {}, [this](const Object* panel) { return PositionOf(*panel).x; });
}

}  // namespace game
