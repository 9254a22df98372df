#pragma once

#include <string>

#include "game/track/collectable_type.h"

namespace game {

// A digit of the daily mission, lying in the street. It only appears while the mission needs it.
class MissionItem final : public CollectableType {
public:
    void SetItemType() override { itemType = TypeItem::Mission; }
    void ItemGet(Controller& controller) override;
    void Enable() override;

private:
    std::string Digit() const { return std::to_string(itemEffectValue); }
    bool CanSpawnMissionItem() const;
    void HitMissionSymbol();
};

}  // namespace game
