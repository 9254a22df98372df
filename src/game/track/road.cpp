/*
 * Lists the kinds of tunnel piece and gives the item type of each, with both lists in the order
 * that Index() computes.
 */
#include "game/track/road.h"

namespace game {

std::array<TunnelType, TunnelType::kCount> TunnelType::AllTypes() {
    return {ThreeLanesEntrance(), TwoLanesLeftEntrance(), TwoLanesRightEntrance(),  //
            ThreeLanesCorridor(), TwoLanesLeftCorridor(), TwoLanesRightCorridor(),  //
            ThreeLanesExit(),     TwoLanesLeftExit(),     TwoLanesRightExit()};
}

Item::TypeItem TunnelType::ItemType() const {
    using enum Item::TypeItem;
    // Rows follow the building and columns the lanes: TwoLanesLeftExit has index 3 * 2 + 1 = 7,
    // which is TunnelExit2L.
    constexpr std::array kItemTypes{TunnelEntrance, TunnelEntrance2L, TunnelEntrance2R,  //
                                    TunnelCorridor, TunnelCorridor2L, TunnelCorridor2R,  //
                                    TunnelExit,     TunnelExit2L,     TunnelExit2R};
    return kItemTypes[Index()];
}

}  // namespace game
