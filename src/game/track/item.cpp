/*
 * Runs the common life of a street item, from its first setup to its clearing. The first start
 * collects the collider, the particle systems and the drive-over flag, and later calls work from
 * those stored references. Enabling and disabling go through one setter, which keeps the active
 * flag and the object's own state equal. Hiding leaves that flag alone and moves the object to the
 * parking place, so a hidden item still counts as enabled until it is disabled.
 */
#include "game/track/item.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "game/run/booster.h"
#include "game/track/ramp.h"
#include "game/track/theme_materials.h"

namespace game {

REGISTER_COMPONENT(Item);

EnumTable<Item::TypeItem> EnumNames(Item::TypeItem) {
    using enum Item::TypeItem;
    return {
        {"Null", Null},
        {"Coin", Coin},
        {"Bill", Bill},
        {"Obstacle", Obstacle},
        {"ItemSprint", ItemSprint},
        {"ItemMagnet", ItemMagnet},
        {"ItemMultiplyX2", ItemMultiplyX2},
        {"Moving_Obstacle", Moving_Obstacle},
        {"Obstacle_Barricade", Obstacle_Barricade},
        {"Tunnel", Tunnel},
        {"Throw", Throw},
        {"Mission", Mission},
        {"Cross_Moving_Obstacle", Cross_Moving_Obstacle},
        {"Vertical_Obstacle", Vertical_Obstacle},
        {"Vertical_Coins", Vertical_Coins},
        {"TunnelEntrance", TunnelEntrance},
        {"TunnelCorridor", TunnelCorridor},
        {"TunnelExit", TunnelExit},
        {"Magic_Box", Magic_Box},
        {"Collect", Collect},
        {"TunnelWall", TunnelWall},
        {"TunnelEntrance2R", TunnelEntrance2R},
        {"TunnelCorridor2R", TunnelCorridor2R},
        {"TunnelExit2R", TunnelExit2R},
        {"TunnelEntrance2L", TunnelEntrance2L},
        {"TunnelCorridor2L", TunnelCorridor2L},
        {"TunnelExit2L", TunnelExit2L},
        {"ItemShield", ItemShield},
        {"ItemCoinMultiplyX2", ItemCoinMultiplyX2},
        {"ItemBillMultiply", ItemBillMultiply},
        {"ItemBooster", ItemBooster},
        {"ItemMultiplyX5", ItemMultiplyX5},
        {"ItemMultiplyX10", ItemMultiplyX10},
        {"ItemCoinMultiplyX5", ItemCoinMultiplyX5},
        {"ItemCoinMultiplyX10", ItemCoinMultiplyX10},
    };
}

void Item::Describe(Fields& fields) {
    FIELD(itemType);
    STATE(itemActive);
}

void Item::InitItem() {
    boxCol = Get<BoxCollider>();
    SetParticles();
    SetHasObstacleFall();
}

// Inactive systems are included because ShowParticles switches their objects off, and a search of
// active ones would miss those.
void Item::SetParticles() {
    const std::vector<ParticleSystem*> found = Owner().GetAllInChildren<ParticleSystem>(Inactive::Include);
    particles.assign(found.begin(), found.end());
}

// Looks at direct children and no deeper, and stores the answer that HasObstacleFall later
// returns.
bool Item::SetHasObstacleFall() {
    hasObstacleFall =
        std::ranges::any_of(Owner().Children(), [](const Object* child) { return child->Get<ObstacleFall>(); });
    return hasObstacleFall;
}

void Item::HideObj() {
    // An item that a magnet is pulling stays where it is.
    if (useAbsorb) return;
    // A pickup in a power-up box is a child of that box, so the parent is parked and takes the
    // pickup along. The test also proves that the parent exists before it is dereferenced.
    if (IsGenericBooster()) {
        Park(*Owner().Parent());
        return;
    }
    Park(Owner());
    ShowParticles(false);
}

void Item::Enable() {
    SetItemActive(true);
    // An empty list is filled here so that ShowParticles has something to switch, and the call
    // after it brings back what HideObj turned off.
    if (particles.empty()) SetParticles();
    ShowParticles(true);
    if (auto* selector = Get<MaterialSelector>()) selector->SelectMaterial();
}

void Item::Disable() {
    SetItemActive(false);
}

void Item::SetItemActive(bool value) {
    itemActive = value;
    Owner().SetActive(value);
}

void Item::ShowParticles(bool shown) {
    for (ParticleSystem* system : particles) system->Owner().SetActive(shown);
}

void Item::ShowChildRenderers(bool shown) {
    for (const Object* child : Owner().Children()) {
        if (auto* renderer = child->Get<Renderer>()) renderer->SetEnabled(shown);
    }
}

// A kind missing from this list, such as Throw or Coin, does not stop a moving obstacle that
// touches it.
bool Item::IsBlocking() const {
    switch (itemType) {
        case TypeItem::Obstacle:
        case TypeItem::Moving_Obstacle:
        case TypeItem::Obstacle_Barricade:
        case TypeItem::Cross_Moving_Obstacle:
        case TypeItem::Vertical_Obstacle:
        case TypeItem::TunnelWall: return true;
        default: return false;
    }
}

bool Item::IsGenericBooster() const {
    return Owner().Parent() && Owner().Parent()->Get<Booster>();
}

// Applies the object's own scale axis by axis: a centre at 0.5 under a scale of 2 gives 1.
Vec3 Item::GetBoxCenter() const {
    return boxCol ? boxCol->center * Owner().LocalScale() : Vec3(0);
}

Vec3 Item::GetBoxSize() const {
    return boxCol ? boxCol->size * Owner().LocalScale() : Vec3(0);
}

Vec3 Item::GetBoxMin() const {
    return boxCol ? boxCol->WorldBounds().min : Vec3(0);
}

Vec3 Item::GetBoxMax() const {
    return boxCol ? boxCol->WorldBounds().max : Vec3(0);
}

void Park(Object& object) {
    object.AttachTo(nullptr);
    object.SetPosition(kParkingPlace);
}

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (Object* object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace game
