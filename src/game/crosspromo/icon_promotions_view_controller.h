#pragma once

#include "game/crosspromo/cross_promotions_view_controller.h"

namespace engine {
class Picture;
}

namespace game {

// Shows the icon of one promoted title at a time. All such views share one list, and one place in it.
class IconPromotionsViewController final : public Vantor::CrossPromotionsViewController,
                                           public Singleton<IconPromotionsViewController> {
public:
    static constexpr const char* PROMOTION_TYPE = Vantor::IconPromotion::kClassName;
    static constexpr Rect uvRectSize{0, 0, 1, 1};

    Ref<Object> crossPromotion;  // active only while there is a title to show
    Ref<Picture> iconCrossPromotion;

    void NotifyInitialized() override;
    void NotifyLoadedPromotions(const Vantor::Promotions* promotions) override;

    void EnableCrossPromotion();
    void DisableCrossPromotion();
    bool IsCrossPromotionEnabled() const { return crossPromotion->IsActiveSelf(); }
    void SetCrossPromotionIcon();
    // Goes on to the next title, in the view that was made last.
    static void ChangeCrossPromotion();
    void OnClick();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Register(this); }
};

}  // namespace game
