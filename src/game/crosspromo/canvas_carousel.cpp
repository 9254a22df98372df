/*
 * Supplies what the shared carousel code leaves open: how panels are measured and placed through
 * their RectTransform, how pictures are put on a panel, and how dots are placed and painted. The
 * shared code calls these overrides while it builds, fills and moves the carousel. A separate
 * component keeps a picture's aspect ratio in step with its texture.
 */
#include "game/crosspromo/canvas_carousel.h"

#include "engine/canvas/graphics.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/texture.h"

namespace game {
namespace {

RectTransform& RectOf(const Object& object) {
    return *object.Get<RectTransform>();
}

}  // namespace

REGISTER_COMPONENT(CarouselPromotionsViewControllerCanvasUI);
REGISTER_COMPONENT(CarouselPanelViewCanvasUI);
REGISTER_COMPONENT(CarouselPagerControllerCanvasUI);
REGISTER_COMPONENT(EnvelopContentSizeCanvasUI);

// The local type gives this class a shared StartUp of its own, so its count and flags don't mix
// with those of another kind of carousel.
CarouselView::StartUp& CarouselPromotionsViewControllerCanvasUI::ClassStartUp() const {
    struct OfCanvas : StartUp {};
    return Shared<OfCanvas>();
}

bool CarouselPromotionsViewControllerCanvasUI::IsPanel(const Object& object) const {
    return object.Get<RectTransform>() != nullptr;
}

Vec2 CarouselPromotionsViewControllerCanvasUI::PositionOf(const Object& panel) const {
    return RectOf(panel).anchoredPosition;
}

void CarouselPromotionsViewControllerCanvasUI::Place(const Object& panel, Vec2 position) const {
    RectOf(panel).anchoredPosition = position;
}

float CarouselPromotionsViewControllerCanvasUI::WidthOf(const Object& panel) const {
    return RectOf(panel).Size().x;
}

float CarouselPromotionsViewControllerCanvasUI::RightOffsetOf(const Object& panel) const {
    return RectOf(panel).OffsetMax().x;
}

float CarouselPromotionsViewControllerCanvasUI::RankOf(const Object& panel) const {
    return RectOf(panel).LocalPosition().x;
}

void CarouselPanelViewCanvasUI::Describe(Fields& fields) {
    CarouselPanel::Describe(fields);
    FIELD(image);
    FIELD(icon);
    FIELD(downloadButton);
    FIELD(downloadText);
}

void CarouselPanelViewCanvasUI::ShowPictures(const Vantor::CarouselPromotion& promotion) {
    icon->texture = promotion.icon.texture;
    image->texture = promotion.image.texture;
}

void CarouselPagerControllerCanvasUI::Describe(Fields& fields) {
    CarouselPager::Describe(fields);
    FIELD(backgroundPanel);
    FIELD(initItem);
    // FirstDot and PaintDot use both without a test, and the other dots are copies of this one, so
    // a single check covers the whole row.
    fields.AddCheck([this](const Data& where) {
        if (!initItem || !initItem->Get<CanvasImage>()) where.Fail("initItem needs a CanvasImage");
    });
}

Object& CarouselPagerControllerCanvasUI::FirstDot() const {
    return initItem->Owner();
}

void CarouselPagerControllerCanvasUI::PlaceDot(Object& dot, float x) {
    RectOf(dot).anchoredPosition = {x, 0};
}

void CarouselPagerControllerCanvasUI::PaintDot(Object& dot, Color color) {
    dot.Get<CanvasImage>()->color = color;
}

void CarouselPagerControllerCanvasUI::SizeBackground(float width) {
    backgroundPanel->SetWidth(width);
}

void EnvelopContentSizeCanvasUI::Describe(Fields& fields) {
    FIELD(image);
    FIELD(fitter);
}

// Runs in every frame because ShowPictures can change the texture at any time; until there is one,
// the fitter is left alone. The casts keep the fraction: 1920 by 1080 gives about 1.78, where
// whole numbers would give 1.
void EnvelopContentSizeCanvasUI::OnFrame() {
    if (!image->texture) return;
    fitter->aspectMode = AspectRatioFitter::Mode::EnvelopeParent;
    fitter->aspectRatio = static_cast<float>(image->texture->Width()) / static_cast<float>(image->texture->Height());
}

}  // namespace game
