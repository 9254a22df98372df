/*
 * Draws the canvases' graphics and finds the one under a touch, both from the list that
 * ShownGraphics builds anew on each call. CanvasPainter goes through it forwards, GraphicAt
 * backwards. RouteTouches remembers the button under each press and clicks it if the same one is
 * under the release. Areas are in canvas units, while clips and touches are in pixels.
 */
#include "engine/canvas/canvas.h"

#include <ranges>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/graphics.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/roster.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget_painter.h"

namespace engine {
namespace {

struct ShownGraphic {
    CanvasGraphic* graphic;
    Rect area;
    Outline clip;  // in the phone's pixels
};

Mat4 UnitsToPixels() {
    return glm::scale(Mat4(1), Vec3(PixelsPerCanvasUnit()));
}

// A parent is added before its children, so they lie in front of it. An inactive object or an
// empty clip ends the whole branch.
void Collect(const Object& object, Outline clip, std::vector<ShownGraphic>& shown) {
    if (!object.IsActive()) return;
    if (const auto* rect = object.Get<RectTransform>()) {
        const Rect area = rect->Area();
        auto* graphic = object.Get<CanvasGraphic>();
        if (graphic && graphic->IsEnabled()) shown.push_back({graphic, area, clip});
        // Narrowed after the object's own graphic was added, so a mask cuts what is below it in
        // the tree but not that graphic.
        if (object.Get<RectMask>()) clip = Intersection(Transformed(OutlineOf(area), UnitsToPixels()), clip);
    }
    if (clip.empty()) return;
    for (const Object* child : object.Children()) Collect(*child, clip, shown);
}

// From back to front. Drawing and touching read the same list.
std::vector<ShownGraphic> ShownGraphics() {
    const Vec2 screen = App().screen;
    std::vector<ShownGraphic> shown;
    for (const Canvas* canvas : Roster<Canvas>::Members()) {
        if (canvas->IsEnabled()) Collect(canvas->Owner(), OutlineOf({0, 0, screen.x, screen.y}), shown);
    }
    return shown;
}

CanvasGraphic* GraphicAt(Vec2 screenPoint) {
    const std::vector<ShownGraphic> shown = ShownGraphics();
    for (const ShownGraphic& each : shown | std::views::reverse) {
        // The color plays no part: a fully transparent graphic still takes the touch.
        if (each.area.Contains(screenPoint / PixelsPerCanvasUnit()) && Contains(each.clip, screenPoint)) {
            return each.graphic;
        }
    }
    return nullptr;
}

// Only the front graphic counts, so one that has no button blocks the buttons behind it.
CanvasButton* ButtonAt(Vec2 screenPoint) {
    const CanvasGraphic* graphic = GraphicAt(screenPoint);
    return graphic ? graphic->Owner().GetInParents<CanvasButton>() : nullptr;
}

class CanvasPainter final : public FlatPainter {
public:
    void PaintOverlay(FlatCanvas& target) override {
        WidgetCanvas canvas = Shared<WidgetPainter>().CanvasOn(target);
        canvas.placement.matrix = UnitsToPixels();
        canvas.placement.texelsPerUnit *= PixelsPerCanvasUnit();
        for (const ShownGraphic& each : ShownGraphics()) {
            canvas.placement.color = each.graphic->color;
            canvas.placement.clip = &each.clip;
            each.graphic->Draw(canvas, each.area);
        }
    }
};

}  // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasEventSystem);

// PaintOverlay asks for the WidgetPainter, so both painters are asked for here and not first while
// painting.
void Canvas::OnCreate() {
    Roster<Canvas>::Join(this);
    // A painter must not come into being while the others are painting.
    Shared<WidgetPainter>();
    Shared<CanvasPainter>();
}

CanvasEventSystem* CanvasEventSystem::Current() {
    return Instance() && Instance()->IsActiveAndEnabled() ? Instance() : nullptr;
}

void CanvasEventSystem::OnCreate() {
    Shared<FrameEvents>().OnPointer.Add(this, &CanvasEventSystem::RouteTouches);
}

bool CanvasEventSystem::IsPointerOverElement(int fingerId) const {
    return std::ranges::any_of(Touches(), [fingerId](const Touch& touch) {
        return touch.fingerId == fingerId && !touch.isGesture && GraphicAt(touch.position);
    });
}

void CanvasEventSystem::RouteTouches() {
    // Each event system subscribes when it is created, so all but the current one step back here;
    // otherwise one tap could click twice.
    if (Current() != this) return;
    for (const Touch& touch : Touches()) {
        if (touch.isGesture) continue;
        if (touch.phase == TouchPhase::Began) pressed[touch.fingerId] = ButtonAt(touch.position);
        if (!touch.HasLifted()) continue;
        // A press and a release in the same frame work too, as the press was stored just above.
        const CanvasButton* button = pressed[touch.fingerId];
        // Forgotten before onClick runs, and also when the touch lifts without a click, so that a
        // later finger with the same id starts anew.
        pressed.erase(touch.fingerId);
        if (touch.phase == TouchPhase::Ended && button && button->IsEnabled() && button == ButtonAt(touch.position)) {
            button->onClick.Call();
        }
    }
}

}  // namespace engine
