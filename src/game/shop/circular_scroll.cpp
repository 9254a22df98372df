/*
 * Runs a carousel on a fixed set of slots that are moved and relabelled, never created anew.
 * Drags, the glide after them and the recentring all shift the row through MoveRow; a slot that
 * then finds itself beyond the margin has WrapElements carry it to the other end. The slots stay
 * sorted from left to right, so the middle one is found by a fixed position in the list. The
 * controller fills a slot whenever its Index changes and hears which slot is in the middle.
 */
#include "game/shop/circular_scroll.h"

#include "engine/scene/fields.h"
#include "engine/widgets/button.h"

namespace game {

REGISTER_COMPONENT(CircularScrollElement);

// Has to run before the slot's first frame, which uses the owner unchecked.
void CircularScrollElement::Init(int index, CircularScroll* owner) {
    Index = index;
    circularScroll = owner;
    autoRotate = AllowAutoRotate;
}

void CircularScrollElement::OnFrame() {
    if (std::abs(X()) > circularScroll->ScrollMargin()) circularScroll->WrapElements();
    if (autoRotate) Owner().TurnInOwnAxes(kUp * AnglesRotationPerSecond * FrameTime());
}

void CircularScrollElement::Describe(Fields& fields) {
    FIELD(AllowAutoRotate);
    FIELD(AnglesRotationPerSecond);
    STATE(Index);
}

REGISTER_COMPONENT(CircularScroll);

void CircularScroll::OnCreate() {
    elementsCount = scrollSelectorController->ElementsCount();
    focusedElementIndex = dragElementsCount / 2;
    for (int position = 0; position < dragElementsCount; ++position) {
        // With 5 slots the middle position is 2 and the offsets run from -2 to 2. ItemAt wraps
        // them: with 6 items and item 0 selected, offset -1 shows item 5.
        const int offset = position - focusedElementIndex;
        auto& slot = *Instantiate(*dragTemplate, centerTransform).Get<CircularScrollElement>();
        slot.SetX(distanceBetweenElements * static_cast<float>(offset));
        slot.Init(ItemAt(scrollSelectorController->SelectedElementIndex() + offset), this);
        dragElements.emplace_back(&slot);
        scrollSelectorController->OnElementChangedIndex(slot);
    }
}

void CircularScroll::OnEnable() {
    centerTransform->SetActive(true);
    // The page may have closed in the middle of a drag.
    if (zoomItemButton) zoomItemButton->SetEnabled(true);
    for (CircularScrollElement* slot : dragElements) scrollSelectorController->OnElementChangedIndex(*slot);
    // The row may have been left off centre when the page closed.
    StartRoutine(Settle());
    scrollSelectorController->InitStartingElements(dragElements);
    scrollSelectorController->OnSelectedElementChanged(SelectedElement());
}

void CircularScroll::OnDisable() {
    if (centerTransform) centerTransform->SetActive(false);
}

// Slots shrink with their distance from the centre. It waits for the frame's end, when they have all moved.
void CircularScroll::AfterFrame() {
    for (CircularScrollElement* slot : dragElements) {
        // Counted in slot spacings. At a spacing of 200 and a factor of 0.6, a slot at 100 has
        // distance 0.5 and scale 0.8.
        const float distance = std::abs(slot->X()) / distanceBetweenElements;
        slot->Owner().SetLocalScale(Vec3(Lerp(1, scaleFactorWhenNotSelected, distance)));
    }
}

void CircularScroll::Enable() {
    Get<WidgetCollider>()->SetEnabled(true);
}

void CircularScroll::Disable() {
    Get<WidgetCollider>()->SetEnabled(false);
}

void CircularScroll::SetAutoRotationTo(bool autoRotateActive) {
    for (CircularScrollElement* slot : dragElements) slot->SetAutoRotate(autoRotateActive);
}

void CircularScroll::OnDragStart() {
    if (zoomItemButton) zoomItemButton->SetEnabled(false);
    // Ends a glide or recentring still in progress, which would otherwise pull the row against the
    // finger.
    StopAllRoutines();
}

void CircularScroll::OnDrag(Vec2 delta) {
    // Kept as the starting speed of the glide, in pixels for one drag event.
    lastMovement = delta.x;
    MoveRow(delta.x * dragAmount);
}

void CircularScroll::OnDragEnd() {
    if (zoomItemButton) zoomItemButton->SetEnabled(true);
    StartRoutine(Glide());
}

void CircularScroll::MoveRow(float distance) {
    for (CircularScrollElement* slot : dragElements) slot->SetX(slot->X() + distance);
}

Routine CircularScroll::Glide() {
    // The movement falls evenly to nothing: from 20 pixels over 0.5 seconds, it is 10 at 0.25.
    // With a duration of 0 the loop is skipped, and so is the division.
    for (float time = 0; time < secondsOfInertMovement;) {
        time += FrameTime();
        MoveRow(Lerp(lastMovement, 0, time / secondsOfInertMovement) * dragAmount);
        co_await NextFrame();
    }
    co_await Settle();
}

Routine CircularScroll::Settle() {
    const float step = recenterSpeed * kFrameSeconds;
    // Stops within one step of the centre, since further whole steps would swing past it; the last
    // move closes the gap exactly. With a step of 4, an offset of 10 goes to 6, 2 and 0. The
    // middle slot is asked for anew each time because a wrap can change it.
    while (std::abs(SelectedElement().X()) > step) {
        MoveRow(-std::copysign(step, SelectedElement().X()));
        co_await NextFrame();
    }
    MoveRow(-SelectedElement().X());
}

// From the ends inward, since a fast drag can carry several slots out in one frame.
void CircularScroll::WrapElements() {
    // Three slots 200 apart have a margin of 300. At -310, -110 and 90 the first moves to 290, and
    // the slot at 90 becomes the middle one.
    while (dragElements.front()->X() < -ScrollMargin()) {
        Relabel(*dragElements.front(), *dragElements.back(), 1);
        // Restores the left-to-right order, so focusedElementIndex points at the new middle slot
        // without being changed.
        std::ranges::rotate(dragElements, dragElements.begin() + 1);
    }
    while (dragElements.back()->X() > ScrollMargin()) {
        Relabel(*dragElements.back(), *dragElements.front(), -1);
        std::ranges::rotate(dragElements, dragElements.end() - 1);
    }
    scrollSelectorController->OnSelectedElementChanged(SelectedElement());
}

// Stands a slot to the right (1) or the left (-1) of another, with the item that belongs there.
void CircularScroll::Relabel(CircularScrollElement& slot, const CircularScrollElement& neighbour, int side) {
    // Index is set before the controller is called, since that is where it reads which item to
    // show.
    slot.Index = ItemAt(neighbour.Index + side);
    slot.SetX(neighbour.X() + distanceBetweenElements * static_cast<float>(side));
    scrollSelectorController->OnElementChangedIndex(slot);
}

void CircularScroll::Describe(Fields& fields) {
    FIELD(dragTemplate);
    FIELD(dragElementsCount);
    FIELD(centerTransform);
    FIELD(distanceBetweenElements);
    FIELD(dragAmount);
    FIELD(recenterSpeed);
    FIELD(scaleFactorWhenNotSelected);
    FIELD(scrollSelectorController);
    FIELD(secondsOfInertMovement);
    FIELD(zoomItemButton);
    fields.AddCheck([this](const Data& where) {
        // AfterFrame divides by the spacing, and without a positive speed the loop in Settle would
        // not end.
        if (distanceBetweenElements <= 0 || recenterSpeed <= 0) where.Fail("the spacing and the speed must be above 0");
        // An even number has no middle: 4 slots would get offsets from -2 to 1. Negative numbers
        // fail too, since their remainder is never 1.
        if (dragElementsCount % 2 != 1) where.Fail("a carousel needs an odd number of slots");
        // An item has one model, which can only stand in one slot.
        if (!scrollSelectorController || scrollSelectorController->ElementsCount() < dragElementsCount) {
            where.Fail("a carousel needs a selector with an item for each slot");
        }
    });
}

}  // namespace game
