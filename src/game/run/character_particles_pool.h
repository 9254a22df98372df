/*
 * Gives access to a fixed set of shared effects, by enumerator or by a named getter. Effect
 * doubles as the index into two parallel arrays: the templates, which Describe lists as fields,
 * and the instances, which OnCreate makes from them. The getters dereference those instances, so
 * they may be called only after OnCreate. They hand out the instance itself and not a copy, so
 * what one caller changes the next one sees.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace game {

// The scene's one copy of every vehicle effect. The vehicle in play borrows them all.
class CharacterParticlesPool final : public Component, public Singleton<CharacterParticlesPool> {
public:
    // The source file matches its field names to these by position, so a new effect needs its name
    // at the same place there.
    enum class Effect {
        StartNitro,
        Nitro,
        SidecrashObstacle,
        SidecrashCar,
        CrashNitro,
        Coin,
        Bill,
        BillFall,
        Item,
        FallRamp,
        InitialSkid,
        Shield,
        CoinBag,
        EnemyHitCoins,
        EnemyXlHitCoins,
        EnemyCoin,
        BrokenShield,
        TemporaryShield,
        Magnet,
        Abracadabra,
    };
    // The last enumerator sets the size of both arrays: Abracadabra is 19, which gives 20. An
    // effect added after it would index past the end unless this line names the new last one.
    static constexpr std::size_t kEffectCount = static_cast<std::size_t>(Effect::Abracadabra) + 1;

    // Takes every effect back, so that none is destroyed with a vehicle.
    void ResetPool();

    Object& Pooled(Effect effect) const { return *effects[static_cast<std::size_t>(effect)]; }
    Object& StartNitro() const { return Pooled(Effect::StartNitro); }
    Object& Nitro() const { return Pooled(Effect::Nitro); }
    Object& SidecrashObstacle() const { return Pooled(Effect::SidecrashObstacle); }
    Object& SidecrashCar() const { return Pooled(Effect::SidecrashCar); }
    Object& CrashNitro() const { return Pooled(Effect::CrashNitro); }
    Object& Coin() const { return Pooled(Effect::Coin); }
    Object& Bill() const { return Pooled(Effect::Bill); }
    Object& BillFall() const { return Pooled(Effect::BillFall); }
    Object& Item() const { return Pooled(Effect::Item); }
    Object& FallRamp() const { return Pooled(Effect::FallRamp); }
    Object& InitialSkid() const { return Pooled(Effect::InitialSkid); }
    Object& Shield() const { return Pooled(Effect::Shield); }
    Object& CoinBag() const { return Pooled(Effect::CoinBag); }
    Object& EnemyHitCoins() const { return Pooled(Effect::EnemyHitCoins); }
    Object& EnemyXlHitCoins() const { return Pooled(Effect::EnemyXlHitCoins); }
    Object& EnemyCoin() const { return Pooled(Effect::EnemyCoin); }
    Object& BrokenShield() const { return Pooled(Effect::BrokenShield); }
    Object& TemporaryShield() const { return Pooled(Effect::TemporaryShield); }
    Object& Magnet() const { return Pooled(Effect::Magnet); }
    Object& Abracadabra() const { return Pooled(Effect::Abracadabra); }

    // Parts of effects. The text may be absent.
    Object* SidecrashCarText() const { return sidecrashCarText; }
    // FallRamp must have at least one child, since front() on an empty vector is undefined.
    Object& FallRampSecond() const { return *FallRamp().Children().front(); }
    const std::vector<Object*>& NitroFires() const { return Nitro().Children(); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::array<Template, kEffectCount> templates;
    std::array<Ref<Object>, kEffectCount> effects;
    Ref<Object> sidecrashCarText;
};

}  // namespace game
