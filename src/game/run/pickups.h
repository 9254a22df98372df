#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "game/prelude.h"
#include "game/track/collectable_type.h"

namespace engine {
class Material;
}

namespace game {

// A collectable that pays the usual rewards and then starts a power-up on the player's car.
class PowerUpPickup : public CollectableType {
public:
    void ItemGet(Controller& controller) override;

private:
    virtual void StartPowerUp(Controller& player) = 0;
};

class Sprint final : public PowerUpPickup {
public:
    void SetItemType() override;

private:
    void StartPowerUp(Controller& player) override;
};

class MagnetItem final : public PowerUpPickup {
public:
    void SetItemType() override;

private:
    void StartPowerUp(Controller& player) override;
};

class ScoreMultiplier final : public PowerUpPickup {
public:
    void SetItemType() override;

private:
    void StartPowerUp(Controller& player) override;
};

// Shows only in the tutorial.
class Shield final : public PowerUpPickup {
public:
    void SetItemType() override;
    void Enable() override;

private:
    void StartPowerUp(Controller& player) override;
};

class BillMultiply final : public PowerUpPickup {
public:
    void SetItemType() override;

private:
    void StartPowerUp(Controller& player) override;
};

class CoinMultiplier final : public PowerUpPickup {
public:
    using PlayerPicksCoinBooster = Event<>;

    static PlayerPicksCoinBooster& OnCoinMultiplierActive();

    void SetItemType() override;
    void Describe(Fields& fields) override;

private:
    void StartPowerUp(Controller& player) override;

    std::shared_ptr<Material> coinMaterial;
    Color multiplierColor;
};

// Pays like any pickup, and starts nothing.
class AbracadabraBooster final : public PowerUpPickup {
private:
    void StartPowerUp(Controller&) override {}
};

// A volume on a vehicle: coins that enter it fly to that vehicle.
class Magnet final : public Component, public ContactListener {
private:
    void OnContactBegin(BoxCollider& other) override;
};

}  // namespace game
