#pragma once

// The flourish of a prize that comes out of a box.

#include "game/prelude.h"

namespace game {

// Grows from nothing while it spins, and comes to rest facing as it was placed.
class ItemInBox final : public Component {
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    Quat iniRot = kNoRotation;
    Vec3 iniScale{1};
    bool rotate = false;
    bool scale = false;
    float rotTime = 0;
};

// The rays behind it: they turn, spread, stay a while, shrink and switch themselves off.
class ItemBackInBox final : public Component {
public:
    float startTime = 0;      // seconds before they spread
    float endTime = 4;        // seconds for which they stay
    float speedRot = 0.3f;    // degrees per frame
    float scaleSpeed = 0.8f;  // per frame

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { enableTime = GameTime(); }
    void OnDisable() override { Rewind(); }
    void OnFrame() override;
    void Rewind();

    Quat iniRot = kNoRotation;
    Vec3 iniScale{1};
    bool scaleUp = true;
    float changeScaleTime = 0;
    float enableTime = 0;
};

}  // namespace game
