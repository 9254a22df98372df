#pragma once

// A developer's tools for the cloud object store. Each has a scene of its own in scenes/promotions/, works once as it
// starts, and reports to the log. Those that write take the store's master key from the environment, and without it
// write nothing.

#include "game/prelude.h"

namespace engine {
class Texture;
}

namespace game {

class CarouselPromotionsViewController;

// Writes example tables. Their items promote this very game, so the game itself shows none of them.
class TablesCreation final : public Component {
public:
    std::shared_ptr<Texture> iconExample;
    std::shared_ptr<Texture> imageExample;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
};

// Copies every row of one table into another, and stops at the first that can't be saved.
class TableClone final : public Component {
public:
    std::string OriginTableName;
    std::string DestinationTableName;

    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(Clone()); }
    Routine Clone();
};

// Asks the scene's carousel for its opening at the start, which the game itself never does.
class ShowCarrouselOnInitTest final : public Component {
private:
    void OnStart() override;

    Ref<CarouselPromotionsViewController> viewController;
};

}  // namespace game
