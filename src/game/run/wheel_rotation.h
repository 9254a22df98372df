#pragma once

#include "game/prelude.h"

namespace game {

// Spins one wheel about its x axis, while it is near enough to the player's car to be seen.
class WheelRotation final : public Component {
public:
    // A negative speed turns it backward.
    void EnableRotation(float speed);
    void DisableRotation() { rotate = false; }
    float GetSpeed() const { return speedFactor; }

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
    bool IsInSight() const;

    int invert = 1;        // -1 for a mirrored wheel
    float tSpeed = 0.07f;  // turns per update
    float speedFactor = 1;
    bool rotate = false;
    float t = 0;
    int updateCount = 0;
};

}  // namespace game
