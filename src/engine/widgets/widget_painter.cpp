/*
 * Paints widgets, 3D texts and overlay texts from letters and sprites that are rasterised into an
 * atlas. Paint and PaintOverlay both begin with CanvasOn, which readies the atlas for the target's
 * pixel scale and, when it has to be filled anew, flags the widget roots. Paint then warms up the
 * flagged active roots before it draws the 3D texts, and the widgets over them. PrepareNextScene
 * fills a second atlas over several calls, which CanvasOn can move into place of the first.
 */
#include "engine/widgets/widget_painter.h"

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/parallel.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/live_layout.h"
#include "engine/widgets/widget_list.h"

namespace engine {
namespace {

// A widget that pops or pulses within this scale is drawn from its picture at rest.
constexpr float kScaleWithoutRedrawing = 1.35f;
constexpr float kLargestRedrawnScale = 3;
// Font sizes in texels.
constexpr float kSmallestText3D = 8;
constexpr float kLargestText3D = 256;

// The length of the matrix's y axis, times half the root's height, is the widget's scale: with a
// height of 720, a length of 2/720 is scale 1. Above 1.35 the picture is redrawn in whole steps,
// so that a growing widget needs few of them: 1.4 becomes 2, 2.4 becomes 3, and 5 is held at 3.
float TexelsPerUnit(const Object& object, const WidgetRoot& root, float pixelScale) {
    const float scale = glm::length(Vec3(object.WorldMatrix()[1])) * root.ActiveHeight() / 2;
    const float enlargement =
        scale <= kScaleWithoutRedrawing ? 1 : std::min(std::round(scale + 0.2f), kLargestRedrawnScale);
    return pixelScale * enlargement * ScreenHeight() / root.ActiveHeight();
}

// Needs item.widget. An enabled button multiplies its color into the widget's; a disabled one
// replaces the widget's tint and keeps its alpha. The inherited alpha comes last: without a
// button, 0.5 on the widget and 0.5 inherited show as 0.25.
Color ShownColor(const WidgetList::Item& item) {
    Color color = item.widget->color;
    if (item.button && item.button->IsEnabled()) {
        color = color * item.button->defaultColor;
    } else if (item.button) {
        color = (item.ButtonFace() ? Color() : item.button->disabledColor) * Color().WithAlpha(color.a);
    }
    return color.WithAlpha(color.a * item.alpha);
}

WidgetCanvas::Placement PlacementOf(const WidgetList::Item& item, const Camera& camera, float pixelScale) {
    WidgetCanvas::Placement placement;
    placement.matrix = item.press ? *item.press * item.object->WorldMatrix() : item.object->WorldMatrix();
    placement.color = ShownColor(item);
    placement.texelsPerUnit = TexelsPerUnit(*item.object, *item.root, pixelScale);
    placement.clip = item.clip;
    placement.buttonFace = item.ButtonFace();
    if (dynamic_cast<const Label*>(item.widget)) {
        const auto pixelAt = [&](float y) {
            return Vec2(camera.WorldToScreen(placement.matrix * Vec4(0, y, 0, 1))) * pixelScale;
        };
        const Vec2 origin = pixelAt(0);
        // A label gets a pixel origin only if it stands upright and shows at just the size it is
        // rasterised at. With 2 texels per unit, 100 units must end 200 pixels straight up; at
        // scale 1.1 they end at 220, and originPixelY stays unset. The long distance makes small
        // differences in scale count.
        const Vec2 expected = origin + Vec2(0, 100 * placement.texelsPerUnit);
        if (glm::distance(pixelAt(100), expected) < 0.01f) placement.originPixelY = origin.y;
    }
    return placement;
}

}  // namespace

void WidgetPainter::Add(Text3D& text) {
    std::erase_if(texts3D, [](Text3D* each) { return !each; });
    texts3D.emplace_back(&text);
}

void WidgetPainter::Add(const Component& owner, std::function<OverlayText()> text) {
    std::erase_if(overlaySources, [](const OverlaySource& source) { return !source.owner; });
    overlaySources.push_back({&owner, std::move(text)});
}

std::vector<Text3D*> WidgetPainter::TextsSeenBy(const Camera& camera) const {
    std::vector<Text3D*> seen;
    for (Text3D* text : texts3D) {
        if (!text || !text->IsActiveAndEnabled() || !camera.layers.Has(text->Owner().Layer())) continue;
        if (!text->Text().empty()) seen.push_back(text);
    }
    const auto distance = [&](const Text3D* text) { return camera.WorldToViewport(text->Owner().Position()).z; };
    // Farthest first, so that nearer texts are painted over farther ones: depths 3, 9, 5 become 9,
    // 5, 3. Being stable, the sort keeps texts of equal depth in the order they were added.
    std::ranges::stable_sort(seen, std::greater(), distance);
    return seen;
}

std::vector<OverlayText> WidgetPainter::OverlayTexts() const {
    std::vector<OverlayText> texts;
    for (const OverlaySource& source : overlaySources) {
        if (source.owner && source.owner->IsActiveAndEnabled()) texts.push_back(source.text());
    }
    return texts;
}

WidgetCanvas WidgetPainter::CanvasOn(FlatCanvas& target) {
    if (atlas.Prepare(target.PixelScale())) {
        // What was drawn ahead for this scene serves; the warm-up then draws only what its start has changed.
        if (next && next->isDrawn && !next->scene) {
            atlas = std::move(next->atlas);
            atlas.Prepare(target.PixelScale());
        }
        // Whatever was drawn ahead and not taken over is dropped here, even if unfinished. The
        // roots are only flagged, inactive ones too, and each keeps its flag until a Paint finds
        // it active.
        next.reset();
        for (WidgetRoot* root : FindAll<WidgetRoot>(Inactive::Include)) root->needsWarmUp = true;
        isAtlasNew = true;
    }
    WidgetCanvas canvas(atlas, &target);
    canvas.placement.texelsPerUnit = target.PixelScale();
    return canvas;
}

void WidgetPainter::Paint(const Camera& camera, FlatCanvas& target) {
    const float pixelScale = target.PixelScale();
    WidgetCanvas canvas = CanvasOn(target);
    for (WidgetRoot* root : Shared<LiveLayout>().ActiveRoots()) {
        if (!std::exchange(root->needsWarmUp, false)) continue;
        Expect(*root, pixelScale, atlas);
        atlas.AddExpected();
    }
    // A new atlas draws every screen's letters and sprites at once, on other threads; what they freed goes back
    // before the driver takes the pages.
    if (std::exchange(isAtlasNew, false)) ReturnFreedMemory();
    for (Text3D* text : TextsSeenBy(camera)) PaintText3D(*text, camera, pixelScale, canvas);

    const WidgetList list(camera);
    for (const WidgetList::Item& item : list.Items()) {
        if (!item.widget || !item.widget->IsEnabled()) continue;
        // Replaces the whole placement, so that nothing of a 3D text, such as inWorld, carries
        // over to a widget.
        canvas.placement = PlacementOf(item, camera, pixelScale);
        if (canvas.placement.color.a > 0) item.widget->Draw(canvas);
    }
}

// The roots are laid out as their creation will lay them out; then the widgets are noted, and then drawn, each for
// as long as there is time.
bool WidgetPainter::PrepareNextScene(const Object& scene, float pixelScale, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    if (!next || next->scene != &scene || next->pixelScale != pixelScale) {
        next.emplace();
        next->scene = &scene;
        next->pixelScale = pixelScale;
        next->atlas.PrepareForNextScene(pixelScale);
        for (WidgetRoot* root : scene.GetAllInChildren<WidgetRoot>(Inactive::Include)) {
            root->FollowScreen();
            for (Widget* widget : root->Owner().GetAllInChildren<Widget>(Inactive::Include)) {
                next->widgets.emplace_back(root, widget);
            }
        }
        // Set-up takes a call of its own, and so does the last round of noting, so a scene with
        // widgets needs at least three calls before the answer is true.
        return false;
    }
    if (next->noted < next->widgets.size()) {
        // At least one widget is noted per call, so even a budget of 0 seconds gets to the end. A
        // widget may go away between calls, hence the test of both references.
        do {
            const auto& [root, widget] = next->widgets[next->noted++];
            if (root && widget) Expect(*widget, *root, pixelScale, next->atlas);
        } while (next->noted < next->widgets.size() &&
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds);
        return false;
    }
    if (!next->isDrawn) next->isDrawn = next->atlas.AddExpected(seconds);
    return next->isDrawn;
}

void WidgetPainter::Expect(WidgetRoot& root, float pixelScale, Atlas& into) {
    for (Widget* widget : root.Owner().GetAllInChildren<Widget>(Inactive::Include)) {
        Expect(*widget, root, pixelScale, into);
    }
}

void WidgetPainter::Expect(Widget& widget, const WidgetRoot& root, float pixelScale, Atlas& into) {
    WidgetCanvas canvas(into, nullptr);
    canvas.placement.texelsPerUnit = TexelsPerUnit(widget.Owner(), root, pixelScale);
    widget.WarmUp(canvas);
}

void WidgetPainter::PaintText3D(Text3D& text, const Camera& camera, float pixelScale, WidgetCanvas& canvas) {
    const float distance = camera.WorldToViewport(text.Owner().Position()).z;
    if (distance < camera.nearClip) return;
    const Mat4 matrix = glm::scale(text.Owner().WorldMatrix(), Vec3(text.unitsPerPixel));
    const float pixelsPerWorldUnit = camera.PixelRect().height * pixelScale / (2 * camera.HalfExtentAt(distance).y);
    // If 1000 pixels cover 10 world units at this distance, a unit takes 100 pixels, and font size
    // 40 on an axis of length 0.01 shows 40 pixels high. That is then rounded up to the next half
    // power of two, about 45.3, so new letters are needed only when the size crosses a step. The
    // clamp also keeps zero away from the logarithm.
    const float shownSize = text.style.fontSize * glm::length(Vec3(matrix[1])) * pixelsPerWorldUnit;
    // In steps, since the camera moves.
    const float texels =
        std::exp2(std::ceil(2 * std::log2(std::clamp(shownSize, kSmallestText3D, kLargestText3D))) / 2);

    canvas.placement = {};
    canvas.placement.matrix = matrix;
    canvas.placement.color = text.color;
    canvas.placement.texelsPerUnit = texels / text.style.fontSize;
    canvas.placement.inWorld = true;
    const Vec2 align = FractionOf(text.pivot);
    canvas.DrawText(text.layout.Get(text.text, text.style, {Vec2(0), align.x}), text.style, {}, align);
}

void WidgetPainter::PaintOverlay(FlatCanvas& target) {
    WidgetCanvas canvas = CanvasOn(target);
    canvas.placement.originPixelY = 0;
    for (const OverlayText& overlay : OverlayTexts()) {
        TextStyle style;
        style.fontSize = static_cast<float>(std::max(overlay.fontSize, 1));
        style.outline = style.fontSize / 14;
        Rect area = overlay.area;
        // Turns the area upside down: on a screen 1000 high, y 20 with height 50 becomes 930.
        area.y = ScreenHeight() - area.y - area.height;
        const Vec2 align = FractionOf(overlay.align);
        canvas.placement.color = overlay.color;
        canvas.DrawText(LayOutText(overlay.text, style, {Vec2(0), align.x}), style, area, align);
    }
}

void AddOverlayText(const Component& owner, std::function<OverlayText()> text) {
    Shared<WidgetPainter>().Add(owner, std::move(text));
}

std::vector<OverlayText> OverlayTexts() {
    return Shared<WidgetPainter>().OverlayTexts();
}

}  // namespace engine
