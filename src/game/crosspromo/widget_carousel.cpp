/*
 * Supplies the widget-specific half of the carousel: positions, sizes, pictures and dot colours,
 * through overrides of the hooks that the carousel base classes declare. Positions go through the
 * anchor helpers, so whatever is placed lands on whole-pixel offsets and may differ slightly from
 * what was asked. Apart from the carousel itself, EnvelopContentSize watches a Picture's texture
 * frame by frame and refits the Picture when another texture appears.
 */
#include "game/crosspromo/widget_carousel.h"

#include "engine/render/texture.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/crosspromo/widget_anchor_extensions.h"

namespace game {
namespace {

using WidgetAnchorExtensions::GetAnchorPosition;
using WidgetAnchorExtensions::SetAnchorPosition;

// Anchors are whole pixels, so a glide would stall just short of its target without a last push.
constexpr float kPushDistance = 3;
// Has to be more than a half. One pixel short, at 10 with a target of 11, the push asks for 10.6,
// which rounds to 11; a half would ask for 10.5, which rounds back to the even 10.
constexpr float kPushShare = 0.6f;

// The object must carry a WidgetPanel, as the result is dereferenced unchecked; IsPanel is the
// test for that.
WidgetPanel& PanelOf(const Object& object) {
    return *object.Get<WidgetPanel>();
}

}  // namespace

REGISTER_COMPONENT(CarouselPromotionsViewController);
REGISTER_COMPONENT(CarouselPanelView);
REGISTER_COMPONENT(CarouselPagerController);
REGISTER_COMPONENT(EnvelopContentSize);

CarouselView::StartUp& CarouselPromotionsViewController::ClassStartUp() const {
    // A local type gives this class its own instantiation of Shared, apart from that of any other
    // StartUp type.
    struct OfWidgets : StartUp {};
    return Shared<OfWidgets>();
}

bool CarouselPromotionsViewController::IsPanel(const Object& object) const {
    return object.Get<WidgetPanel>() != nullptr;
}

Vec2 CarouselPromotionsViewController::PositionOf(const Object& panel) const {
    return GetAnchorPosition(PanelOf(panel));
}

void CarouselPromotionsViewController::Place(const Object& panel, Vec2 position) const {
    SetAnchorPosition(PanelOf(panel), position);
}

float CarouselPromotionsViewController::WidthOf(const Object& panel) const {
    return PanelOf(panel).Size().x;
}

float CarouselPromotionsViewController::RightOffsetOf(const Object& panel) const {
    return static_cast<float>(PanelOf(panel).rightAnchor.absolute);
}

void CarouselPromotionsViewController::BeforeMakingPanels() {
    PanelOf(*mainPanel).ResetAnchors();
    PanelOf(*initPromotionalPanel).ResetAnchors();
}

// Widgets lay themselves out as they are shown, which takes the panel off the screen at once.
void CarouselPromotionsViewController::AfterMakingPanels() {
    mainPanel->SetActive(false);
    mainPanel->SetActive(true);
}

void CarouselPromotionsViewController::AfterGlideStep(const Object& panel, Vec2 target) const {
    const Vec2 position = PositionOf(panel);
    // Reads the position back after rounding, not the one the glide asked for. From 10 towards 12
    // the first push gives 11.2, stored as 11, and the next 11.6, stored as 12.
    if (glm::distance(position, target) < kPushDistance) Place(panel, Lerp(position, target, kPushShare));
}

void CarouselPanelView::Describe(Fields& fields) {
    CarouselPanel::Describe(fields);
    FIELD(image);
    FIELD(icon);
    FIELD(downloadText);
}

void CarouselPanelView::ShowPictures(const Vantor::CarouselPromotion& promotion) {
    icon->texture = promotion.icon.texture;
    image->texture = promotion.image.texture;
    icon->uvRect = image->uvRect = defaultUvRect;
}

void CarouselPagerController::Describe(Fields& fields) {
    CarouselPager::Describe(fields);
    FIELD(backgroundPanel);
    FIELD(initItem);
}

Object& CarouselPagerController::FirstDot() const {
    return initItem->Owner();
}

void CarouselPagerController::PlaceDot(Object& dot, float x) {
    // Only x varies; the height is read from the first dot, which keeps the dots in one row.
    SetAnchorPosition(*dot.Get<Sprite>(), {x, GetAnchorPosition(*initItem).y});
}

void CarouselPagerController::PaintDot(Object& dot, Color color) {
    dot.Get<Sprite>()->color = color;
}

void CarouselPagerController::SizeBackground(float width) {
    backgroundPanel->ResetAnchors();
    // The width comes before the move, because SetAnchorPosition works from the present size and
    // keeps it.
    backgroundPanel->SetWidth(width);
    SetAnchorPosition(*backgroundPanel, Vec2(0));
}

void EnvelopContentSize::Describe(Fields& fields) {
    FIELD(targetRoot);
    fields.AddCheck([this](const Data& where) {
        // OnCreate and OnFrame use these without testing them.
        if (!Get<Picture>() || !targetRoot || !targetRoot->Get<WidgetPanel>()) {
            where.Fail("EnvelopContentSize needs a Picture on its object, and a WidgetPanel as its targetRoot");
        }
    });
}

void EnvelopContentSize::OnCreate() {
    widget = Get<Picture>();
}

void EnvelopContentSize::OnFrame() {
    // Skips the work while the texture is unchanged. The weak pointer doesn't keep an old texture
    // alive, and once that is gone it locks to null, which can't match the present texture.
    if (!widget->texture || widget->texture == lastTextureIndex.lock()) return;
    lastTextureIndex = widget->texture;
    const Vec2 area = PanelOf(*targetRoot).Size();
    const Vec2 own(widget->texture->Width(), widget->texture->Height());
    // The narrower shape is bound by the height, the wider by the width. In an area of 300 by 300,
    // a texture of 100 by 200 becomes 150 by 300, and one of 200 by 100 becomes 300 by 150.
    const Vec2 fitted =
        own.x / own.y <= area.x / area.y ? Vec2(area.y * own.x / own.y, area.y) : Vec2(area.x, area.x * own.y / own.x);
    // A size of 0 would stand for the texture's own.
    widget->SetSize(glm::max(glm::floor(fitted), 1.0f));
}

}  // namespace game
