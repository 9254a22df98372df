#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/widgets/polygon.h"

namespace engine {

class Button;
class Object;
class SpriteImage;
class Widget;
class WidgetCollider;
class WidgetRoot;

// What a camera shows of the widgets at this moment, from back to front. Drawing, pressing and inspecting all read
// this one list, so they can't disagree about what is on top.
class WidgetList {
public:
    // What an object hands down to its children.
    struct Inherited {
        WidgetRoot* root = nullptr;
        int panelDepth = 0;
        int depth = 0;
        float alpha = 1;
        const Outline* clip = nullptr;  // in the world
        std::optional<Mat4> press;      // how a held button displaces it, in the world
    };
    struct Item : Inherited {
        Object* object = nullptr;
        Widget* widget = nullptr;  // one of these three is there
        Button* button = nullptr;
        WidgetCollider* collider = nullptr;

        // What a held or disabled button shows instead of its sprite, or null.
        const SpriteImage* ButtonFace() const;
        // Where it takes presses, in its own pixels.
        std::optional<Rect> PressArea() const;
    };

    explicit WidgetList(const Camera& camera);
    WidgetList(const WidgetList&) = delete;
    WidgetList& operator=(const WidgetList&) = delete;

    const std::vector<Item>& Items() const { return items; }
    // The frontmost object that takes a press there, or null.
    Object* Pick(Vec2 screenPoint) const;

private:
    void Visit(Object& object, const Inherited& inherited);
    const Outline* Narrow(const Outline* clip, const Outline& local, const Item& item);

    const Camera& camera;
    std::vector<Item> items;
    std::deque<Outline> clips;
};

}  // namespace engine
