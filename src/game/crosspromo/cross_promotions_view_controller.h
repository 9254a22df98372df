#pragma once

#include "game/crosspromo/promotions.h"

namespace game::Vantor {

// The base of everything that shows promotions.
class CrossPromotionsViewController : public Component {
public:
    std::string promotionTag;  // the rows of the promotion table name it

    // Null for no promotions.
    virtual void NotifyLoadedPromotions(const Promotions* /*promotions*/) {}
    // Before the first frame.
    virtual void NotifyInitialized() {}

    void Describe(Fields& fields) override;

protected:
    // The answer goes to NotifyLoadedPromotions, if the view is still there.
    void GetPromotions(const std::string& promotionType);

private:
    void OnStart() override { NotifyInitialized(); }
};

}  // namespace game::Vantor
