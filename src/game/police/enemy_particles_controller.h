#pragma once

#include "game/prelude.h"

namespace game {

// A police car's own crash and landing effects.
class EnemyParticlesController final : public Component {
public:
    void EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive);
    void EnableFallRamp();
    void DisableAll();

    void Describe(Fields& fields) override;

private:
    void OnStart() override { InitParticles(); }

    void InitParticles();
    void PlaceSideCrash(float obstacleX);
    Routine DisableParticle(Ref<Object> particle, float duration);

    Ref<Object> crash;
    Ref<Object> crashText;  // may be absent
    Ref<Object> fallRamp;
    // Local positions. Those of a side crash are for an obstacle on the right.
    Vec3 crashSidePos{0};
    Vec3 crashFrontPos{0};
    Vec3 crashPosText{0};

    float crashDuration = 0;
    float fallRampDuration = 0;
    RoutineHandle crashHiding;
};

}  // namespace game
