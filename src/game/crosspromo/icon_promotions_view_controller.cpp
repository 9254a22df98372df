/*
 * Keeps one shared list of icon promotions and an index into it, and draws the title at that index
 * into the view's picture. Initialization hides the view and asks for promotions; the answer fills
 * the list if it is still empty, and the view is shown again once there is a title. Stepping moves
 * the shared index, and a click opens the title found there.
 */
#include "game/crosspromo/icon_promotions_view_controller.h"

#include "engine/render/texture.h"
#include "engine/widgets/sprite.h"
#include "game/crosspromo/cross_promotions_external.h"

namespace game {
namespace {

struct Titles {
    std::vector<std::shared_ptr<Vantor::IconPromotion>> iconPromotions;
    // Stays inside the list: it starts at 0, the list is filled only while empty, and
    // ChangeCrossPromotion wraps it at the list's size.
    int iconCrossPromotionIndex = 0;

    // Null while there are none.
    const Vantor::IconPromotion* Shown() const {
        return iconPromotions.empty() ? nullptr : iconPromotions[iconCrossPromotionIndex].get();
    }
};

}  // namespace

REGISTER_COMPONENT(IconPromotionsViewController);

void IconPromotionsViewController::Describe(Fields& fields) {
    CrossPromotionsViewController::Describe(fields);
    FIELD(crossPromotion);
    FIELD(iconCrossPromotion);
    HANDLER(OnClick);
    HANDLER(ChangeCrossPromotion);
}

void IconPromotionsViewController::NotifyInitialized() {
    DisableCrossPromotion();
    GetPromotions(PROMOTION_TYPE);
}

void IconPromotionsViewController::NotifyLoadedPromotions(const Vantor::Promotions* promotions) {
    DisableCrossPromotion();
    auto& list = Shared<Titles>().iconPromotions;
    if (list.empty() && promotions && promotions->IsValidPromotion<Vantor::IconPromotion>()) {
        list = promotions->GetPromotionList<Vantor::IconPromotion>();
        ShuffleAndSort(list);
    }
    // Runs for a null answer too, because the shared list may hold titles from an earlier one.
    SetCrossPromotionIcon();
}

void IconPromotionsViewController::EnableCrossPromotion() {
    crossPromotion->SetActive(Shared<Titles>().Shown() != nullptr);
}

void IconPromotionsViewController::DisableCrossPromotion() {
    crossPromotion->SetActive(false);
}

void IconPromotionsViewController::SetCrossPromotionIcon() {
    if (const Vantor::IconPromotion* shown = Shared<Titles>().Shown()) {
        iconCrossPromotion->texture = shown->icon.texture;
        iconCrossPromotion->uvRect = uvRectSize;
    }
    EnableCrossPromotion();
}

void IconPromotionsViewController::ChangeCrossPromotion() {
    auto& [list, index] = Shared<Titles>();
    if (list.empty()) return;
    // With three titles the index goes 0, 1, 2 and back to 0.
    index = (index + 1) % static_cast<int>(list.size());
    if (Instance()) Instance()->SetCrossPromotionIcon();
}

void IconPromotionsViewController::OnClick() {
    const Titles& titles = Shared<Titles>();
    if (const Vantor::IconPromotion* shown = titles.Shown()) {
        // The position is passed on counted from 1, so the title at index 0 goes out as 1.
        Vantor::CrossPromotionsExternal::OpenIconPromotionGame(shown->title, titles.iconCrossPromotionIndex + 1,
                                                               shown->url);
    }
}

}  // namespace game
