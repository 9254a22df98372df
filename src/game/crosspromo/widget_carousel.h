#pragma once

// The carousel made of widgets. Its layouts and panels are WidgetPanels, anchored on all four sides.

#include "game/crosspromo/carousel_view.h"

namespace engine {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace engine

namespace game {

class CarouselPromotionsViewController final : public CarouselView {
private:
    StartUp& ClassStartUp() const override;
    bool IsPanel(const Object& object) const override;
    Vec2 PositionOf(const Object& panel) const override;
    void Place(const Object& panel, Vec2 position) const override;
    float WidthOf(const Object& panel) const override;
    float RightOffsetOf(const Object& panel) const override;
    float RankOf(const Object& panel) const override { return PositionOf(panel).x; }
    float RightLimit(float panelWidth) const override { return panelWidth; }
    float LongestTap() const override { return minMoveToDragFlag; }
    void BeforeMakingPanels() override;
    void AfterMakingPanels() override;
    void AfterGlideStep(const Object& panel, Vec2 target) const override;
};

class CarouselPanelView final : public CarouselPanel {
public:
    static constexpr Rect defaultUvRect{0, 0, 1, 1};

    Ref<Picture> image;
    Ref<Picture> icon;
    Ref<Label> downloadText;

    void Describe(Fields& fields) override;

private:
    void ShowPictures(const Vantor::CarouselPromotion& promotion) override;
};

class CarouselPagerController final : public CarouselPager {
public:
    Ref<Widget> backgroundPanel;
    Ref<Sprite> initItem;

    void Describe(Fields& fields) override;

private:
    Object& FirstDot() const override;
    void PlaceDot(Object& dot, float x) override;
    void PaintDot(Object& dot, Color color) override;
    void SizeBackground(float width) override;
};

// Sizes the Picture on its object to fit inside an area, in its texture's own shape.
class EnvelopContentSize final : public Component {
public:
    Ref<Object> targetRoot;  // its WidgetPanel is the area

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Picture> widget;
    std::weak_ptr<const Texture> lastTextureIndex;
};

}  // namespace game
