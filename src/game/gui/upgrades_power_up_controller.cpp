/*
 * Draws three strips of level marks and colours them by what is loaded and what the vehicle
 * allows. The strips are built once at the start, as long as the shop's highest levels;
 * SetUpgradeLevels then repaints them for a vehicle. After that, each unit used recolours one
 * mark, at an index kept per strip.
 */
#include "game/gui/upgrades_power_up_controller.h"

#include "engine/scene/fields.h"
#include "engine/widgets/sprite.h"
#include "game/run/game_controller.h"
#include "game/shop/shop_character.h"

namespace game {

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
    nitroLevels = BuildLevelMarks(*nitroLevelsContainer, spriteLevelTemplate, shop.NitroMaxLevel, spriteSize);
    shieldLevels = BuildLevelMarks(*shieldLevelsContainer, spriteLevelTemplate, shop.ShieldMaxLevel, spriteSize);
    multiplierLevels =
        BuildLevelMarks(*multiplierLevelsContainer, spriteLevelTemplate, shop.MultiplierMaxLevel, spriteSize);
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

void UpgradesPowerUpController::Paint(const LevelMarks& strip, int level, int loaded) const {
    // PaintLevelMarks takes the loaded count before the level, the reverse of this method's order.
    PaintLevelMarks(strip, loaded, level, usedLevelColor, usableLevelColor, unreachebleLevelColor);
}

void UpgradesPowerUpController::MarkLoaded(const LevelMarks& strip, int& index) const {
    // The index is both the number of marks loaded and the place of the next one. With 2 loaded,
    // strip[2] is coloured and the index becomes 3; at the strip's end nothing changes.
    if (index < std::ssize(strip)) strip[index++]->color = usedLevelColor;
}

}  // namespace game
