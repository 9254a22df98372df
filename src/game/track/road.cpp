#include "game/track/road.h"

namespace game {

std::array<TunnelType, TunnelType::kCount> TunnelType::AllTypes() {
    using enum BuildingType;
    using enum LaneType;
    return {{{Entrance, ThreeLanes},
             {Entrance, TwoLanesLeft},
             {Entrance, TwoLanesRight},
             {Corridor, ThreeLanes},
             {Corridor, TwoLanesLeft},
             {Corridor, TwoLanesRight},
             {Exit, ThreeLanes},
             {Exit, TwoLanesLeft},
             {Exit, TwoLanesRight}}};
}

Item::TypeItem TunnelType::ItemType() const {
    using enum Item::TypeItem;
    constexpr std::array kItemTypes{TunnelEntrance, TunnelEntrance2L, TunnelEntrance2R,  //
                                    TunnelCorridor, TunnelCorridor2L, TunnelCorridor2R,  //
                                    TunnelExit,     TunnelExit2L,     TunnelExit2R};
    return kItemTypes[Index()];
}

}  // namespace game
