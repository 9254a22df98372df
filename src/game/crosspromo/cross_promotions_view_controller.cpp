/*
 * Asks for promotions of one type under the view's tag and passes the answer on to the view.
 */
#include "game/crosspromo/cross_promotions_view_controller.h"

#include "engine/scene/fields.h"
#include "game/crosspromo/cross_promotions_controller.h"

namespace game::Vantor {

void CrossPromotionsViewController::Describe(Fields& fields) {
    FIELD(promotionTag);
}

void CrossPromotionsViewController::GetPromotions(const std::string& promotionType) {
    const Ref<CrossPromotionsViewController> view = this;
    CrossPromotionsController::GetPromotions(promotionTag, {promotionType},
                                             [view](const std::shared_ptr<Promotions>& promotions) {
                                                 // The pointer is lent for the call only, so an
                                                 // override that wants to keep items must copy their
                                                 // shared pointers.
                                                 if (view) view->NotifyLoadedPromotions(promotions.get());
                                             });
}

}  // namespace game::Vantor
