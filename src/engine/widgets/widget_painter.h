#pragma once

#include <functional>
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

private:
    struct OverlaySource {
        Ref<const Component> owner;
        std::function<OverlayText()> text;
    };

    void WarmUp(WidgetRoot& root, float pixelScale);
    static void PaintText3D(Text3D& text, const Camera& camera, float pixelScale, WidgetCanvas& canvas);

    Atlas atlas;
    bool isAtlasNew = false;
    std::vector<Ref<Text3D>> texts3D;
    std::vector<OverlaySource> overlaySources;
};

}  // namespace engine
