#pragma once

// The carousel for a scene whose screens are on the canvas UI. Its layouts and panels are RectTransforms.

#include "game/crosspromo/carousel_view.h"

namespace engine {
class AspectRatioFitter;
class CanvasButton;
class CanvasText;
class RawImage;
class RectTransform;
}  // namespace engine

namespace game {

class CarouselPromotionsViewControllerCanvasUI final : public CarouselView {
private:
    StartUp& ClassStartUp() const override;
    bool IsPanel(const Object& object) const override;
    Vec2 PositionOf(const Object& panel) const override;
    void Place(const Object& panel, Vec2 position) const override;
    float WidthOf(const Object& panel) const override;
    float RightOffsetOf(const Object& panel) const override;
    float RankOf(const Object& panel) const override;
    float RightLimit(float panelWidth) const override { return panelWidth + panelOffset / 2; }
    float LongestTap() const override { return minMoveToDrag; }
};

class CarouselPanelViewCanvasUI final : public CarouselPanel {
public:
    Ref<RawImage> image;
    Ref<RawImage> icon;
    Ref<CanvasButton> downloadButton;
    Ref<CanvasText> downloadText;

    void Describe(Fields& fields) override;

private:
    void ShowPictures(const Vantor::CarouselPromotion& promotion) override;
};

class CarouselPagerControllerCanvasUI final : public CarouselPager {
public:
    Ref<RectTransform> backgroundPanel;
    Ref<RectTransform> initItem;  // with a CanvasImage

    void Describe(Fields& fields) override;

private:
    Object& FirstDot() const override;
    void PlaceDot(Object& dot, float x) override;
    void PaintDot(Object& dot, Color color) override;
    void SizeBackground(float width) override;
};

// Has a picture cover its parent in its texture's own shape, and so overhang it at two sides.
class EnvelopContentSizeCanvasUI final : public Component {
public:
    Ref<RawImage> image;
    Ref<AspectRatioFitter> fitter;

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
};

}  // namespace game
