#pragma once

#include "engine/physics/collider.h"
#include "game/track/obstacle_type.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Blows up the player's car and random police cars alike. The pursuer drives through it.
class Bomb final : public ObstacleType, public ContactListener {
public:
    // It answers contacts itself.
    void ItemGet(Controller&) override {}
    void Enable() override { Owner().SetActive(true); }

    void OnBarrelHitGround();
    void explode(BoxCollider& collider);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnContactBegin(BoxCollider& other) override;

    void ThrowUp(BoxCollider& collider) const;
    void ShowExplosion(bool on);
    // Nobody should see a coin inside a barrel: what lies where one lands is blown off the road.
    void ClearPickupsBelow() const;

    Ref<Object> model;
    float expansiveForce = 0;  // upward, for one physics step
    Ref<Object> explossionParticles;
    Ref<Object> groundExplossion;
    Ref<Object> shadow;             // may be absent
    Ref<Object> hitGroundParticle;  // may be absent
    Ref<Object> scorch;             // left on the road by the landing; may be absent
};

// On a bomb's shadow: shows it only while the bomb is on or just above the road.
class ShadowActivate final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Object> bomb;
    Ref<MeshRenderer> meshRenderer;
};

}  // namespace game
