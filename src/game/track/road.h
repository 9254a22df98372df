#pragma once

// The street's fixed vocabulary: where patterns put items and buildings, and the kinds of tunnel piece.

#include <array>

#include "game/track/item.h"

namespace game {

inline constexpr int kItemSlotsPerLane = 31;
inline constexpr int kBuildingSlotsPerSide = 8;

// The three lanes, and the two lines between them.
class RoadLane {
public:
    static constexpr int kCount = 5;

    static constexpr RoadLane Left() { return RoadLane(0); }
    static constexpr RoadLane SubLeft() { return RoadLane(1); }
    static constexpr RoadLane Middle() { return RoadLane(2); }
    static constexpr RoadLane SubRight() { return RoadLane(3); }
    static constexpr RoadLane Right() { return RoadLane(4); }
    static constexpr std::array<RoadLane, kCount> OrderedPositions() {
        return {Left(), SubLeft(), Middle(), SubRight(), Right()};
    }
    static constexpr std::array<RoadLane, 3> CirculablePositions() { return {Left(), Middle(), Right()}; }

    // Its place in OrderedPositions.
    constexpr int Index() const { return index; }
    // Of its first slot, on a floor.
    Vec3 Position() const { return {0.9f * static_cast<float>(index - 2), 0, 15}; }

    friend bool operator==(RoadLane, RoadLane) = default;

private:
    constexpr explicit RoadLane(int index) : index(index) {}

    int index;
};

class RoadSide {
public:
    static constexpr int kCount = 2;

    static constexpr RoadSide Left() { return RoadSide(0); }
    static constexpr RoadSide Right() { return RoadSide(1); }
    static constexpr std::array<RoadSide, kCount> OrderedSides() { return {Left(), Right()}; }

    constexpr int Index() const { return index; }
    // Of its first slot, on a floor. A building reaches 4 along its own -z, so the two rows cover the same stretch.
    Vec3 Position() const { return *this == Left() ? Vec3(-3, 0, 12) : Vec3(3, 0, 16); }
    Vec3 Angle() const { return {0, *this == Left() ? 180 : 0, 0}; }

    friend bool operator==(RoadSide, RoadSide) = default;

private:
    constexpr explicit RoadSide(int index) : index(index) {}

    int index;
};

class TunnelType {
public:
    enum class BuildingType { Entrance, Corridor, Exit };
    // A two-lane tunnel is named after the lanes that stay open.
    enum class LaneType { ThreeLanes, TwoLanesLeft, TwoLanesRight };

    static constexpr int kCount = 9;

    static constexpr TunnelType ThreeLanesEntrance() { return {BuildingType::Entrance, LaneType::ThreeLanes}; }
    static constexpr TunnelType TwoLanesLeftEntrance() { return {BuildingType::Entrance, LaneType::TwoLanesLeft}; }
    static constexpr TunnelType TwoLanesRightEntrance() { return {BuildingType::Entrance, LaneType::TwoLanesRight}; }
    static constexpr TunnelType ThreeLanesCorridor() { return {BuildingType::Corridor, LaneType::ThreeLanes}; }
    static constexpr TunnelType TwoLanesLeftCorridor() { return {BuildingType::Corridor, LaneType::TwoLanesLeft}; }
    static constexpr TunnelType TwoLanesRightCorridor() { return {BuildingType::Corridor, LaneType::TwoLanesRight}; }
    static constexpr TunnelType ThreeLanesExit() { return {BuildingType::Exit, LaneType::ThreeLanes}; }
    static constexpr TunnelType TwoLanesLeftExit() { return {BuildingType::Exit, LaneType::TwoLanesLeft}; }
    static constexpr TunnelType TwoLanesRightExit() { return {BuildingType::Exit, LaneType::TwoLanesRight}; }

    static std::array<TunnelType, kCount> AllTypes();
    static constexpr std::array<LaneType, 3> LaneTypes() {
        return {LaneType::ThreeLanes, LaneType::TwoLanesLeft, LaneType::TwoLanesRight};
    }
    static constexpr TunnelType GetTunnel(BuildingType building, LaneType laneType) { return {building, laneType}; }
    static constexpr TunnelType CorridorWith(LaneType laneType) { return {BuildingType::Corridor, laneType}; }

    BuildingType TypeOfBuilding() const { return building; }
    LaneType TypeOfLane() const { return laneType; }
    // Its place in AllTypes.
    int Index() const { return 3 * static_cast<int>(building) + static_cast<int>(laneType); }
    // The kind of item that stands for it in a pattern.
    Item::TypeItem ItemType() const;
    bool EqualsTo(Item::TypeItem itemType) const { return ItemType() == itemType; }

    friend bool operator==(TunnelType, TunnelType) = default;

private:
    constexpr TunnelType(BuildingType building, LaneType laneType) : building(building), laneType(laneType) {}

    BuildingType building;
    LaneType laneType;
};

}  // namespace game
