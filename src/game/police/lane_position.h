#pragma once

#include <array>
#include <optional>

#include "game/run/controller.h"

namespace game {

class LanePosition;

// One lane to the side. Where a direction is optional, none means staying.
class MovementDirection {
public:
    // Finds the way from one lane to another: `MovementDirection::From(here).To(there)`.
    class MovementDirectionHelper {
    public:
        explicit MovementDirectionHelper(int fromLaneIndex) : fromLaneIndex(fromLaneIndex) {}

        std::optional<MovementDirection> To(LanePosition lane) const;
        // No lane counts as lying beyond the right one.
        std::optional<MovementDirection> To(Controller::Position position) const;

    private:
        std::optional<MovementDirection> ToIndex(int index) const;

        int fromLaneIndex;
    };

    static constexpr MovementDirection Left() { return MovementDirection(-1); }
    static constexpr MovementDirection Right() { return MovementDirection(1); }
    static MovementDirectionHelper From(LanePosition lane);

    int Step() const { return step; }

    friend bool operator==(MovementDirection, MovementDirection) = default;

private:
    constexpr explicit MovementDirection(int step) : step(step) {}

    int step;
};

// A lane as a boss knows it.
class LanePosition {
public:
    static constexpr float LaneSize = 1.8f;

    static constexpr LanePosition Left() { return LanePosition(0); }
    static constexpr LanePosition Middle() { return LanePosition(1); }
    static constexpr LanePosition Right() { return LanePosition(2); }
    static constexpr std::array<LanePosition, 3> Lanes() { return {Middle(), Right(), Left()}; }

    // From the left.
    int Index() const { return index; }
    // Where one move leads. There is nothing beyond the outer lanes.
    LanePosition LaneOn(std::optional<MovementDirection> direction) const;

    float centralLanePosition() const { return static_cast<float>(index - 1) * LaneSize; }
    // How near to the middle a move toward it, and its tilt, may end.
    float movementThreshold() const { return *this == Middle() ? 0.25f : 0; }
    float rotationThreshold() const { return *this == Middle() ? 0.15f : 0; }

    friend bool operator==(LanePosition, LanePosition) = default;

private:
    constexpr explicit LanePosition(int index) : index(index) {}

    int index;
};

}  // namespace game
