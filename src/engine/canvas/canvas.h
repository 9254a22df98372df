#pragma once

#include <map>

#include "engine/scene/component.h"

namespace engine {

class CanvasButton;

// The top of a tree of rectangles. Its graphics are drawn above every camera, later ones in front.
class Canvas final : public Component {
private:
    void OnCreate() override;
};

// Lets touches reach the canvases. Widgets hear of the same touches unless something switches them off.
class CanvasEventSystem final : public Component, private Singleton<CanvasEventSystem> {
public:
    // Null while the scene has none that is enabled.
    static CanvasEventSystem* Current();

    // Whether that finger is on a graphic in this frame, which may be the one in which it lifts.
    bool IsPointerOverElement(int fingerId) const;

private:
    void OnCreate() override;
    void OnEnable() override { Register(this); }
    void RouteTouches();

    std::map<int, Ref<CanvasButton>> pressed;  // by finger
};

}  // namespace engine
