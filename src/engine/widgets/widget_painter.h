#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/widgets/atlas.h"
#include "engine/widgets/text_overlay.h"
#include "engine/widgets/widget_canvas.h"

namespace engine {

class Text3D;

// Draws the widgets, the 3D texts and the text overlay. Reached as Shared<WidgetPainter>().
class WidgetPainter final : public FlatPainter {
public:
    void Add(Text3D& text);
    void Add(const Component& owner, std::function<OverlayText()> text);

    std::vector<Text3D*> TextsSeenBy(const Camera& camera) const;
    std::vector<OverlayText> OverlayTexts() const;

    // For other painters of sprites and text, so that nothing is rasterised twice.
    WidgetCanvas CanvasOn(FlatCanvas& target);

    void Paint(const Camera& camera, FlatCanvas& target) override;
    void PaintOverlay(FlatCanvas& target) override;
    // Rasterises the sprites and letters of every widget of a scene that is built but not yet in, into an atlas of
    // its own that takes over when that scene comes in.
    bool PrepareNextScene(const Object& scene, float pixelScale, double seconds) override;

private:
    struct OverlaySource {
        Ref<const Component> owner;
        std::function<OverlayText()> text;
    };

    // Notes every sprite and letter below, hidden ones too.
    static void Expect(WidgetRoot& root, float pixelScale, Atlas& into);
    static void Expect(Widget& widget, const WidgetRoot& root, float pixelScale, Atlas& into);
    static void PaintText3D(Text3D& text, const Camera& camera, float pixelScale, WidgetCanvas& canvas);

    Atlas atlas;
    bool isAtlasNew = false;
    // What is drawn ahead for the scene to come, while this one still shows.
    struct NextScene {
        Ref<const Object> scene;
        float pixelScale = 0;
        Atlas atlas;
        // Every widget below the scene's roots, with its root, of which so many are noted.
        std::vector<std::pair<Ref<WidgetRoot>, Ref<Widget>>> widgets;
        std::size_t noted = 0;
        bool isDrawn = false;
    };
    std::optional<NextScene> next;
    std::vector<Ref<Text3D>> texts3D;
    std::vector<OverlaySource> overlaySources;
};

}  // namespace engine
