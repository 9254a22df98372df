#pragma once

#include "game/prelude.h"
#include "game/run/character_particles_pool.h"
#include "game/run/effect_switches.h"

namespace game {

// Shows the pooled effects on a player's vehicle. At the start of a run each is hung under its anchor in the vehicle,
// so a placed effect travels on with the car. Positions are in the world.
class CharacterParticlesController final : public Component {
public:
    void SetParticlesForPlayer();
    void DisableAll();

    void EnableStartNitro();
    void EnableNitro();
    void DisableNitro();
    bool IsNitroActive() const;
    void PauseNitro();
    void ResumeNitro();
    void setFirePosition();

    void EnableShield();
    void DisableShield();
    void EnableTemporaryShield();
    void DisableTemporaryShield();
    void EnableMagnet();
    void DisableMagnet();

    void EnableCoin(Vec3 pos);
    void EnableCoinBag(Vec3 pos);
    void EnableBill(Vec3 pos);
    void EnableItem(Vec3 pos);
    void EnableEnemyCoin(Vec3 pos);
    void EnableEnemyHitCoins();
    void EnableEnemyXLHitGetCoins();

    void EnableBillFall();
    void EnableFallRamp();
    void EnableInitialSkid();
    void EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive);

    void Describe(Fields& fields) override;

private:
    using Effect = CharacterParticlesPool::Effect;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Switches the effect on, and off again after its own duration.
    void Show(Effect effect);
    void enableCrash(Effect effect);
    // Each switches its effect off once the duration of the effect's own system has passed. The crash one is kept, so
    // that the next crash can cut it short.
    Routine DisableParticle(Ref<Object> particle) { return SwitchOffWhenDone(particle); }
    Routine DisableCrash(Ref<Object> particle) { return SwitchOffWhenDone(particle); }
    void setCrashPosition(Vec3 obstaclePos, Object& particlePosition, Object* crashText);

    Ref<Object> startNitroPosition;
    Ref<Object> nitroPosition;
    Ref<Object> nitroFirePosition;
    Ref<Object> sidecrashObstaclePosition;
    Ref<Object> frontObstaclePosition;
    Ref<Object> sidecrashCarPosition;
    Ref<Object> crashNitroPosition;
    Ref<Object> coinPosition;
    Ref<Object> billPosition;
    Ref<Object> billFallPosition;
    Ref<Object> itemPosition;
    Ref<Object> fallRampPosition;
    Ref<Object> initialSkidPosition;
    Ref<Object> coinBagPosition;
    Ref<Object> enemyCoinPosition;
    Ref<Object> enemyHitCoinsPosition;
    Ref<Object> enemyXlHitCoinsPosition;
    Ref<Object> brokenShieldPosition;
    Ref<Object> magnetPosition;
    Ref<Object> shieldPosition;
    Ref<Object> temporaryShieldPosition;

    float coinY = 0.1f;
    float billY = 0.4f;
    float itemY = 1.5f;  // along the road, despite its name
    float coinBagY = 0.4f;
    float sidecrashCarTextPosition = 0.4f;
    Vec3 coinPosRamp{0, 0, 1.1f};
    bool isBike = false;

    RoutineHandle lastCrash;
};

}  // namespace game
