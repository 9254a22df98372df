#include "game/gui/upgrades_power_up_controller.h"

#include "engine/scene/fields.h"
#include "engine/widgets/sprite.h"
#include "game/run/game_controller.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

// Pixels between a mark and its container's edges.
constexpr int kTopMargin = 6;
constexpr int kBottomMargin = 4;

}  // namespace

REGISTER_COMPONENT(UpgradesPowerUpController);

void UpgradesPowerUpController::Describe(Fields& fields) {
    FIELD(unreachebleLevelColor);
    FIELD(usableLevelColor);
    FIELD(usedLevelColor);
    FIELD(spriteLevelTemplate);
    FIELD(spriteSize);
    FIELD(nitroLevelsContainer);
    FIELD(shieldLevelsContainer);
    FIELD(multiplierLevelsContainer);
}

void UpgradesPowerUpController::BuildStrips() {
    const ShopCharacter& shop = *ShopCharacter::Instance();
    nitroLevels = BuildStrip(*nitroLevelsContainer, shop.NitroMaxLevel);
    shieldLevels = BuildStrip(*shieldLevelsContainer, shop.ShieldMaxLevel);
    multiplierLevels = BuildStrip(*multiplierLevelsContainer, shop.MultiplierMaxLevel);
}

// There is one gap before, between and after the marks.
UpgradesPowerUpController::Strip UpgradesPowerUpController::BuildStrip(Widget& container, int marks) const {
    Object* area = &container.Owner();
    const float gap = 1 / ((spriteSize + 1) * static_cast<float>(marks) + 1);
    Strip strip;
    for (int i = 0; i < marks; ++i) {
        Object& object = Instantiate(*spriteLevelTemplate, area);
        object.SetLayerRecursively(area->Layer());
        object.SetLocalScale(Vec3(1));
        Sprite& mark = *object.Get<Sprite>();
        const float left = gap * (1 + (spriteSize + 1) * static_cast<float>(i));
        mark.SetDepth(container.Depth());
        mark.leftAnchor.Set(area, left, 0);
        mark.rightAnchor.Set(area, left + gap * spriteSize, 0);
        mark.topAnchor.Set(area, 1, -kTopMargin);
        mark.bottomAnchor.Set(area, 0, kBottomMargin);
        strip.emplace_back(&mark);
    }
    return strip;
}

// Only nitro shows what an earlier visit loaded.
void UpgradesPowerUpController::SetUpgradeLevels(const Purchases::VehicleData& vehicle) {
    nitroIndex = GameController::Instance()->raceTapTurbo;
    shieldIndex = 0;
    multiplierIndex = 0;
    Paint(nitroLevels, vehicle.NitroLevel(), nitroIndex);
    Paint(shieldLevels, vehicle.ShieldLevel(), shieldIndex);
    Paint(multiplierLevels, vehicle.ScoreMultiplierLevel(), multiplierIndex);
}

void UpgradesPowerUpController::Paint(const Strip& strip, int level, int loaded) const {
    for (int i = 0; i < std::ssize(strip); ++i) {
        strip[i]->color = i < loaded ? usedLevelColor : i < level ? usableLevelColor : unreachebleLevelColor;
    }
}

void UpgradesPowerUpController::MarkLoaded(const Strip& strip, int& index) const {
    if (index < std::ssize(strip)) strip[index++]->color = usedLevelColor;
}

}  // namespace game
