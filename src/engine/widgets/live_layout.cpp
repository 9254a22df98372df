/*
 * Lays out the shown widgets in one pass per OnLayout event. The roots follow the screen first, so
 * that the widgets are then placed against its current size.
 */
#include "engine/widgets/live_layout.h"

#include "engine/scene/world.h"
#include "engine/widgets/widget.h"

namespace engine {

LiveLayout::LiveLayout() {
    Shared<FrameEvents>().OnLayout.Add(this, &LiveLayout::Update);
}

void LiveLayout::Follow(Widget& widget) {
    // The flag keeps a widget from being listed twice. Update clears it when the object is hidden,
    // so Follow can list it again.
    if (!std::exchange(widget.isListed, true)) shown.emplace_back(&widget);
}

std::vector<WidgetRoot*> LiveLayout::ActiveRoots() const {
    std::vector<WidgetRoot*> active;
    for (WidgetRoot* root : roots) {
        if (root && root->Owner().IsActive()) active.push_back(root);
    }
    return active;
}

void LiveLayout::Update() {
    std::erase_if(roots, [](WidgetRoot* root) { return !root; });
    for (WidgetRoot* root : roots) root->FollowScreen();

    std::erase_if(shown, [](Widget* widget) {
        if (widget) widget->isListed = widget->Owner().IsActive();
        return !widget || !widget->isListed;
    });
    for (Widget* widget : shown) widget->LayOut();
}

}  // namespace engine
