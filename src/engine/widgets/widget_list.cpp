/*
 * Lists what one camera shows of the active widget trees, from back to front, and finds the object
 * under a point of the screen. Visit walks down from each root and hands the children a copy of
 * the depths, alpha, clip and press matrix gathered so far. One sort then settles the order, which
 * Pick follows backwards. The items point to live objects and to outlines kept in the list, so
 * they must not outlast either.
 */
#include "engine/widgets/widget_list.h"

#include <ranges>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/live_layout.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_image.h"

namespace engine {
namespace {

constexpr float kInvisibleAlpha = 0.004f;

Rect Around(Vec2 center, Vec2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

Outline MaskOutline(const SpriteMask& mask) {
    const Rect area = Around(Vec2(0), mask.size);
    return mask.sprite.empty() ? OutlineOf(area) : SpriteImage::Named(mask.sprite).OutlineOver(area);
}

// Where a ray meets the object's x-y plane, in the object's own units.
std::optional<Vec2> Meet(const Ray& ray, const Object& object) {
    const Mat4& matrix = object.WorldMatrix();
    // Solves origin = position + a * x axis + b * y axis + c * direction, and keeps a and b. There
    // is no solution when the ray runs along the plane or the object is scaled flat.
    const glm::mat3 axes{Vec3(matrix[0]), Vec3(matrix[1]), ray.direction};
    if (glm::determinant(axes) == 0) return std::nullopt;
    return Vec2(glm::inverse(axes) * (ray.origin - object.Position()));
}

// A panel that waits there to slide in should cost nothing.
bool IsBesideRoot(Widget& widget, WidgetRoot& root) {
    const auto corners = widget.WorldCorners();
    const auto [left, right] = std::ranges::minmax(corners, {}, [](Vec3 corner) { return corner.x; });
    // A root is 2 world units high, so a pixel is 2 / ActiveHeight and half of one is 1 /
    // ActiveHeight. The margin lets a panel that just touches the edge count as beside it, despite
    // rounding.
    const float halfPixel = 1.0f / static_cast<float>(root.ActiveHeight());
    const auto screen = root.WorldCorners();
    return left.x > screen.back().x - halfPixel || right.x < screen.front().x + halfPixel;
}

}  // namespace

const SpriteImage* WidgetList::Item::ButtonFace() const {
    const auto* sprite = button ? dynamic_cast<const Sprite*>(widget) : nullptr;
    if (!sprite || sprite->SpriteName().empty()) return nullptr;
    if (button->IsPressed()) return SpriteImage::Named(sprite->SpriteName()).PressedTwin();
    if (button->IsEnabled() || button->disabledSprite.empty()) return nullptr;
    return &SpriteImage::Named(button->disabledSprite);
}

std::optional<Rect> WidgetList::Item::PressArea() const {
    if (collider ? !collider->IsEnabled() : !button) return std::nullopt;
    const Rect own = widget ? widget->LocalRect() : Rect();
    if (!collider) return own;
    // A collider size of 0 takes the widget's own along that axis. Padding counts on both sides:
    // 100 with a padding of 10 makes 120.
    const Vec2 size(collider->size.x > 0 ? collider->size.x : own.width,
                    collider->size.y > 0 ? collider->size.y : own.height);
    return Around(own.Center(), size + 2 * collider->padding);
}

WidgetList::WidgetList(const Camera& camera) : camera(camera) {
    for (WidgetRoot* root : Shared<LiveLayout>().ActiveRoots()) {
        Inherited top;
        top.root = root;
        Visit(root->Owner(), top);
    }
    // Must be stable, so that items of equal depth keep the order of the walk, with parents behind
    // their children.
    std::ranges::stable_sort(items, {}, [](const Item& item) { return std::pair(item.panelDepth, item.depth); });
}

void WidgetList::Visit(Object& object, const Inherited& inherited) {
    Item item{inherited, &object, object.Get<Widget>(), object.Get<Button>(), object.Get<WidgetCollider>()};
    const auto* panel = dynamic_cast<const WidgetPanel*>(item.widget);
    if (Widget* widget = item.widget) {
        // LayOut is enough here, since the walk has already laid out the widgets above.
        widget->LayOut();
        item.alpha *= Clamp01(widget->alpha);
        // Everything below can go too, because alphas are clamped to 1 and only lower the product.
        if (item.alpha < kInvisibleAlpha) return;
        if (widget->depth) (panel ? item.panelDepth : item.depth) = *widget->depth;
    }

    std::optional<Mat4> childrenPress = item.press;
    if (item.button && item.button->IsPressed()) {
        if (item.ButtonFace()) {
            // The button's own picture changes in place and only its children sink. The drop is in
            // the object's units: 6 at a scale of 2 / 1920 is 0.00625 in the world.
            childrenPress = glm::translate(Mat4(1), Vec3(object.WorldMatrix()[1]) * -item.button->pressedDrop);
        } else {
            const Vec3 center = item.widget ? item.widget->WorldCenter() : object.Position();
            // Moving the centre to the origin, scaling and moving back keeps the centre in place.
            const Mat4 scaled = glm::scale(glm::translate(Mat4(1), center), Vec3(item.button->pressedScale));
            item.press = glm::translate(scaled, -center);
            childrenPress = item.press;
        }
    }
    // Comes before the clip is narrowed, so a panel or mask cuts its children but not itself. An
    // object on another layer is left out, yet its children are still visited.
    if ((item.widget || item.button || item.collider) && camera.layers.Has(object.Layer())) items.push_back(item);

    item.press = childrenPress;
    if (panel && panel->clip) {
        if (IsBesideRoot(*item.widget, *item.root)) return;
        item.clip = Narrow(item.clip, OutlineOf(item.widget->LocalRect()), item);
    }
    if (const auto* mask = object.Get<SpriteMask>(); mask && mask->IsEnabled()) {
        item.clip = Narrow(item.clip, MaskOutline(*mask), item);
    }
    for (Object* child : object.Children()) {
        if (child->IsActive()) Visit(*child, item);
    }
}

const Outline* WidgetList::Narrow(const Outline* clip, const Outline& local, const Item& item) {
    const Outline outline = Transformed(local, item.press.value_or(Mat4(1)) * item.object->WorldMatrix());
    // Items hold these addresses while more outlines are added, so the container must not move its
    // elements.
    return &clips.emplace_back(clip ? Intersection(outline, *clip) : outline);
}

Object* WidgetList::Pick(Vec2 screenPoint) const {
    if (!camera.PixelRect().Contains(screenPoint)) return nullptr;
    const Ray ray = camera.ScreenRay(screenPoint);
    // The frontmost hit wins, even a collider without a button, which thereby covers what lies
    // behind it. A hit outside its clip lets the search go on.
    for (const Item& item : items | std::views::reverse) {
        const std::optional<Rect> area = item.PressArea();
        const std::optional<Vec2> point = area ? Meet(ray, *item.object) : std::nullopt;
        if (!point || !area->Contains(*point)) continue;
        if (!item.clip || Contains(*item.clip, item.object->ToWorld(Vec3(*point, 0)))) return item.object;
    }
    return nullptr;
}

}  // namespace engine
