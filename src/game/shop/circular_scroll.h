#pragma once

// An endless carousel: a fixed row of slots, dragged sideways. A slot that leaves the row at one end comes back at the
// other with the next item. What the slots show is up to a ScrollSelectorController.

#include <vector>

#include "engine/scene/template.h"
#include "engine/widgets/pointer.h"
#include "game/prelude.h"

namespace engine {
class Button;
}

namespace game {

class CircularScroll;

// One slot.
class CircularScrollElement final : public Component {
public:
    int Index = 0;  // of the item it shows
    bool AllowAutoRotate = false;
    float AnglesRotationPerSecond = 0;

    void Init(int index, CircularScroll* owner);
    // Ignored unless AllowAutoRotate.
    void SetAutoRotate(bool value) { autoRotate = value && AllowAutoRotate; }
    float X() const { return Owner().LocalPosition().x; }
    void SetX(float x) { Owner().SetLocalPosition({x, 0, 0}); }

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;

    bool autoRotate = false;
    Ref<CircularScroll> circularScroll;
};

using ScrollElements = std::vector<Ref<CircularScrollElement>>;

class ScrollSelectorController : public Component {
public:
    virtual int ElementsCount() const = 0;
    // The item that the carousel opens on.
    virtual int SelectedElementIndex() const = 0;
    // Another slot is now the middle one.
    virtual void OnSelectedElementChanged(CircularScrollElement& selectedElement) = 0;
    // Puts the item of the slot's Index into it.
    virtual void OnElementChangedIndex(CircularScrollElement& element) = 0;
    // Each time the carousel is shown, once its slots are filled.
    virtual void InitStartingElements(const ScrollElements& elements) = 0;
};

// Takes its drags through the WidgetCollider on its object.
class CircularScroll final : public Component, public PointerListener {
public:
    // Whether it takes drags.
    void Enable();
    void Disable();
    void SetAutoRotationTo(bool autoRotateActive);

    // The middle slot.
    CircularScrollElement& SelectedElement() const { return *dragElements[focusedElementIndex]; }
    Object* SelectedObject() const { return &SelectedElement().Owner(); }
    int SelectedIndex() const { return SelectedElement().Index; }
    float ScrollMargin() const { return distanceBetweenElements * static_cast<float>(dragElementsCount) * 0.5f; }
    // Moves every slot that is beyond the margin to the other end.
    void WrapElements();

    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterFrame() override;

    int ItemAt(int index) const { return (index % elementsCount + elementsCount) % elementsCount; }
    void Relabel(CircularScrollElement& slot, const CircularScrollElement& neighbour, int side);
    void MoveRow(float distance);
    Routine Glide();
    Routine Settle();

    Template dragTemplate;
    int dragElementsCount = 3;
    Ref<Object> centerTransform;  // the parent of the slots
    float distanceBetweenElements = 1;
    float dragAmount = 0;     // units per pixel
    float recenterSpeed = 1;  // units per second
    float scaleFactorWhenNotSelected = 1;
    Ref<ScrollSelectorController> scrollSelectorController;
    float secondsOfInertMovement = 0;
    Ref<Button> zoomItemButton;

    ScrollElements dragElements;  // from left to right
    int elementsCount = 1;
    int focusedElementIndex = 0;
    float lastMovement = 0;  // pixels
};

}  // namespace game
