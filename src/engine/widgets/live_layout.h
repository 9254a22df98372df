#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Widget;
class WidgetRoot;

// Follows the anchors of the shown widgets at the end of each frame. A hidden widget costs nothing: it catches up when
// it is measured or shown, and when its root changes size. Reached as Shared<LiveLayout>().
class LiveLayout : public Referable {
public:
    LiveLayout();

    // Until its object is hidden.
    void Follow(Widget& widget);
    void AddRoot(WidgetRoot& root) { roots.emplace_back(&root); }
    std::vector<WidgetRoot*> ActiveRoots() const;

private:
    void Update();

    std::vector<Ref<WidgetRoot>> roots;
    std::vector<Ref<Widget>> shown;
};

}  // namespace engine
