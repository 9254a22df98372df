#pragma once

// Everything on the street that a vehicle can touch is an Item. Items are made once while loading, laid on a floor by
// the conveyor (Enable), perhaps hidden by a pickup or a smash (HideObj), and cleared with their floor (Disable).

#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Controller;

// Where everything that is not on the street waits.
inline constexpr Vec3 kParkingPlace{-100, -100, -100};

// Takes an object off its floor and puts it there.
void Park(Object& object);
// Skips the absent ones.
void SetAllActive(const std::vector<Ref<Object>>& objects, bool active);

class Item : public Component {
public:
    enum class TypeItem {
        Null,
        Coin,
        Bill,
        Obstacle,
        ItemSprint,
        ItemMagnet,
        ItemMultiplyX2,
        Moving_Obstacle,
        Obstacle_Barricade,
        Tunnel,
        Throw,
        Mission,
        Cross_Moving_Obstacle,
        Vertical_Obstacle,
        Vertical_Coins,
        TunnelEntrance,
        TunnelCorridor,
        TunnelExit,
        Magic_Box,
        Collect,
        TunnelWall,
        TunnelEntrance2R,
        TunnelCorridor2R,
        TunnelExit2R,
        TunnelEntrance2L,
        TunnelCorridor2L,
        TunnelExit2L,
        ItemShield,
        ItemCoinMultiplyX2,
        ItemBillMultiply,
        ItemBooster,
        ItemMultiplyX5,
        ItemMultiplyX10,
        ItemCoinMultiplyX5,
        ItemCoinMultiplyX10,
    };

    int itemID = 0;           // the pool it returns to: its template's index plus 1
    bool itemActive = false;  // enabled on the road
    TypeItem itemType = TypeItem::Null;
    bool useAbsorb = false;     // a magnet is pulling it
    float detectedTime = -100;  // game time at which it last entered a CoinRotation volume

    virtual void SetItemType() {}
    // A vehicle touched it.
    virtual void ItemGet(Controller& /*controller*/) {}
    // Takes it off the street at once. It stays enabled until its floor is cleared.
    virtual void HideObj();
    virtual void Enable();
    virtual void Disable();

    void SetItemActive(bool value);
    bool IsItemActive() const { return itemActive; }
    int CurrentPatternIndex() const { return currentPatternIndex; }
    void SetCurrentPatternIndex(int index) { currentPatternIndex = index; }

    // Whether traffic and police cars treat its kind as solid.
    bool IsBlocking() const;
    // Whether it is one of the pickups inside a power-up box.
    bool IsGenericBooster() const;
    // Whether a car can drive on top of it and drop off its end.
    bool HasObstacleFall() const { return hasObstacleFall; }
    bool SetHasObstacleFall();
    void SetParticles();

    // The centre is an offset from the object and the corners are in the world. All are zero without a collider.
    Vec3 GetBoxCenter() const;
    Vec3 GetBoxSize() const;
    Vec3 GetBoxMin() const;
    Vec3 GetBoxMax() const;

    static bool LookRight(Vec3 fw, Vec3 right) { return glm::dot(fw, right) > 0.9f; }
    static bool LookLeft(Vec3 fw, Vec3 right) { return glm::dot(fw, right) < -0.9f; }

    void Describe(Fields& fields) override;

protected:
    // Runs once, as the item is first laid: the copies are made in the loader, where there is no run to look at.
    // An override calls its base class's first.
    virtual void InitItem();
    // Switches the renderer of every direct child that has one.
    void ShowChildRenderers(bool shown);
    void ShowParticles(bool shown);

    std::vector<Ref<ParticleSystem>> particles;

private:
    void OnStart() final { InitItem(); }

    Ref<BoxCollider> boxCol;
    bool hasObstacleFall = false;
    int currentPatternIndex = -1;
};

std::vector<std::pair<std::string_view, Item::TypeItem>> EnumNames(Item::TypeItem);

}  // namespace game
