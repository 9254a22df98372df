/*
 * Turns a pair of lanes into a single step left, right or none, and applies such a step to a lane.
 */
#include "game/police/lane_position.h"

#include <algorithm>

namespace game {

using Helper = MovementDirection::MovementDirectionHelper;

Helper MovementDirection::From(LanePosition lane) {
    return Helper(lane.Index());
}

std::optional<MovementDirection> Helper::To(LanePosition lane) const {
    return ToIndex(lane.Index());
}

std::optional<MovementDirection> Helper::To(Controller::Position position) const {
    using Position = Controller::Position;
    constexpr std::array kFromTheLeft{Position::Left, Position::Middle, Position::Right};
    // A position outside the array gives index 3, one past the right lane's 2.
    return ToIndex(static_cast<int>(std::ranges::find(kFromTheLeft, position) - kFromTheLeft.begin()));
}

std::optional<MovementDirection> Helper::ToIndex(int index) const {
    if (index == fromLaneIndex) return std::nullopt;
    // Only the side counts, not the distance: left to right also gives one step, which ends in the
    // middle.
    return index > fromLaneIndex ? Right() : Left();
}

LanePosition LanePosition::LaneOn(std::optional<MovementDirection> direction) const {
    // A step right from the right lane gives 3, clamped back to 2.
    return direction ? LanePosition(std::clamp(index + direction->Step(), Left().index, Right().index)) : *this;
}

}  // namespace game
