/*
 * Gathers the screen rectangles of the widgets marked to stay in view. Each component joins a
 * roster when it is created, and Shown() goes through that roster and measures anew on every call,
 * so hidden or fully faded widgets drop out by themselves.
 */
#include "engine/widgets/keep_clear.h"

#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "engine/scene/fields.h"
#include "engine/widgets/widget.h"

namespace engine {

REGISTER_COMPONENT(KeepClear);

void KeepClear::Describe(Fields& fields) {
    fields.AddCheck([this](const Data& where) {
        if (!Get<Widget>()) where.Fail("KeepClear goes beside a widget");
    });
}

void KeepClear::OnCreate() {
    Roster<KeepClear>::Join(this);
}

std::vector<Rect> KeepClear::Shown() {
    std::vector<Rect> shown;
    int layer = -1;
    const Camera* camera = nullptr;
    for (KeepClear* keep : Roster<KeepClear>::Members()) {
        Widget* widget = keep->Get<Widget>();
        if (!keep->IsActiveAndEnabled() || !widget || widget->FinalAlpha() <= 0) continue;
        // They are nearly always all on one layer.
        if (keep->Owner().Layer() != layer) {
            layer = keep->Owner().Layer();
            camera = Camera::ForLayer(layer);
        }
        if (!camera) continue;
        // The box starts inside out, so the first corner sets both ends. The result is upright and
        // encloses all the corners, even when the widget is turned.
        Vec2 low(1e9f);
        Vec2 high(-1e9f);
        for (const Vec3& corner : widget->WorldCorners()) {
            const Vec2 point(camera->WorldToScreen(corner));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        shown.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return shown;
}

}  // namespace engine
