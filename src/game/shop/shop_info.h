#pragma once

#include <string>

#include "game/prelude.h"

namespace game {

// How one entry of the catalogue is shown in the garage and on the result screens.
class ShopInfo {
public:
    int IndexInShop = 0;  // its place in the carousel
    bool IsNew = false;

    // The entry's one display model, made on first use.
    Object* Model();
    // As the model's template has them, once the model is made.
    Vec3 OriginalScale() const { return originalScale; }
    Vec3 OriginalRotation() const { return originalRotation; }
    void DisableModelIfInstantiated();
    void DestroyModelIfInstantiated();

    void Describe(Fields& fields);

private:
    std::string modelResourcesPath;  // a template's name
    Vec3 originalScale{1};
    Vec3 originalRotation{0};
    Ref<Object> model;
};

}  // namespace game
