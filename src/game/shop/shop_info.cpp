#include "game/shop/shop_info.h"

#include "engine/scene/fields.h"
#include "engine/scene/template.h"

namespace game {

Object* ShopInfo::Model() {
    if (!model) {
        model = &Instantiate(*Template::Load(modelResourcesPath));
        originalScale = model->LocalScale();
        originalRotation = model->LocalEulerAngles();
    }
    return model;
}

void ShopInfo::DisableModelIfInstantiated() {
    if (model) model->SetActive(false);
}

void ShopInfo::DestroyModelIfInstantiated() {
    if (model) model->Destroy();
    model = nullptr;
}

void ShopInfo::Describe(Fields& fields) {
    FIELD(modelResourcesPath);
    FIELD(IndexInShop);
    FIELD(IsNew);
    // The model is made when the shop first shows it; a name that leads nowhere is told at once.
    fields.AddCheck([](const Data& where) {
        if (const Data* path = where.Find("modelResourcesPath")) Template::FromDataWhenUsed(*path);
    });
}

}  // namespace game
