#pragma once

#include "engine/scene/template.h"
#include "game/prelude.h"
#include "game/shop/level_marks.h"

namespace game {

namespace Purchases {
class VehicleData;
}

// The strips of marks beside the consumables: units loaded, units still allowed, and levels the vehicle lacks.
class UpgradesPowerUpController : public Component {
public:
    Color unreachebleLevelColor, usableLevelColor, usedLevelColor;
    Template spriteLevelTemplate;
    float spriteSize = 1;  // a mark's width, in gaps
    Ref<Widget> nitroLevelsContainer, shieldLevelsContainer, multiplierLevelsContainer;

    void SetUpgradeLevels(const Purchases::VehicleData& vehicle);
    // Each marks one more unit as loaded.
    void UpdateNitroLevel() { MarkLoaded(nitroLevels, nitroIndex); }
    void UpdateShieldLevel() { MarkLoaded(shieldLevels, shieldIndex); }
    void UpdateMultiplierLevel() { MarkLoaded(multiplierLevels, multiplierIndex); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override { BuildStrips(); }

    void BuildStrips();
    void Paint(const LevelMarks& strip, int level, int loaded) const;
    void MarkLoaded(const LevelMarks& strip, int& index) const;

    LevelMarks nitroLevels, shieldLevels, multiplierLevels;
    int nitroIndex = 0;
    int shieldIndex = 0;
    int multiplierIndex = 0;
};

}  // namespace game
