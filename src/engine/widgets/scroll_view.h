#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/widgets/pointer.h"

namespace engine {

// Slides its object sideways until one of its children stands at the parent's origin.
class CenterOnChild final : public Component {
public:
    float springStrength = 8;  // per second

    void CenterOn(Object& child);
    void CenterOnNearest();
    void Stop() { centered = nullptr; }

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Object> centered;
};

// Lets drags on it, or on the buttons below it, slide a row sideways. A row with a CenterOnChild then settles.
class ScrollView final : public Component, public PointerListener {
public:
    Ref<Object> content;

    void Describe(Fields& fields) override;

private:
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;
};

}  // namespace engine
