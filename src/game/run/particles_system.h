#pragma once

#include "game/prelude.h"
#include "game/run/effect_switches.h"

namespace game {

// An effect driver for a vehicle that carries effects of its own rather than borrowing the pool's. Any effect may be
// left out. Positions are in the world.
class ParticlesSystem final : public Component {
public:
    enum class CrashType { Nitro, SideWithCar, Obstacle };

    void InitParticles();
    void DisableAll();

    void EnableStartNitro() { Show(startNitro, DisableStartNitro()); }
    void EnableNitro();
    void DisableNitro();
    bool IsNitroActive() const;
    void PauseNitro();
    void ResumeNitro();
    void EnableShield();
    void DisableShield();

    void EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive);
    void EnableCoin(Vec3 pos);
    void EnableCoinBag(Vec3 pos) { ShowAt(coinBag, pos + kUp * coinBagY, DisableCoinBag()); }
    void EnableCoinEnemy(Vec3 pos) { ShowAt(coinEnemy, pos, DisableCoinEnemy()); }
    void EnableBill(Vec3 pos) { ShowAt(bill, pos + kUp * billY, DisableBill()); }
    void EnableItem(Vec3 pos);
    void EnableBillFall() { Show(billFall, DisableBillFall()); }
    void EnableFallRamp() { Show(fallRamp, DisableFallRamp()); }
    void EnableDerrapeInicial() { Show(derrapeInicial, DisableDerrapeInicial()); }

    // Each switches its effect off after the effect's own duration, and ends at once for one that is left out.
    Routine DisableStartNitro() { return SwitchOffWhenDone(startNitro); }
    Routine DisableCoin() { return SwitchOffWhenDone(coin); }
    Routine DisableCoinBag() { return SwitchOffWhenDone(coinBag); }
    Routine DisableCoinEnemy() { return SwitchOffWhenDone(coinEnemy); }
    Routine DisableBill() { return SwitchOffWhenDone(bill); }
    Routine DisableBillFall() { return SwitchOffWhenDone(billFall); }
    Routine DisableItem() { return SwitchOffWhenDone(item); }
    Routine DisableFallRamp() { return SwitchOffWhenDone(fallRamp); }
    Routine DisableDerrapeInicial() { return SwitchOffWhenDone(derrapeInicial); }
    Routine DisableCrash(CrashType crashType) { return SwitchOffWhenDone(CrashEffect(crashType)); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override { InitParticles(); }

    void DisableAllButNitro();
    // Switches the effect on and starts the routine that switches it off.
    void Show(Object* effect, Routine disable);
    void ShowAt(Object* effect, Vec3 position, Routine disable);
    Object* CrashEffect(CrashType crashType) const;
    void RestartCrash(Object& effect);

    Ref<Object> startNitro;
    Ref<Object> nitro;
    Ref<Object> crash;
    Ref<Object> crashText;
    Ref<Object> crashSideCar;
    Ref<Object> crashSideCarText;
    Ref<Object> crashNitro;
    Ref<Object> coin;
    Ref<Object> bill;
    Ref<Object> billFall;
    Ref<Object> item;
    Ref<Object> fallRamp;
    Ref<Object> derrapeInicial;  // the skid at the start
    Ref<Object> shield;
    Ref<Object> coinBag;
    Ref<Object> coinEnemy;

    // Local, and for a hit on the right.
    Vec3 crashSidePos{0};
    Vec3 crashPosText{0};
    Vec3 crashSideCarPos{0};
    Vec3 crashSideCarPosText{0};
    Vec3 crashNitroPos{0};
    Vec3 crashFrontPos{0};

    Vec3 coinPosRamp{0, 0, 1.1f};
    float coinY = 0.1f;
    float billY = 0.4f;
    float itemY = 1.5f;  // along the road, despite its name
    float coinBagY = 0.4f;
};

}  // namespace game
