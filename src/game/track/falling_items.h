#pragma once

#include <vector>

#include "game/track/obstacle_type.h"

namespace game {

// Hangs high above its slot and drops as the player comes near. It shows only when the race clock allows.
class FallingItem : public ObstacleType {
public:
    void HideObj() override;
    void UpdateItem() override;
    void ResetVerticalMovingItem() { verticalMovingItem = false; }

protected:
    // The two outcomes of the gate.
    void Admit();
    void Refuse();

    Routine UseVerticalMovingItem();
    Vec3 FallStep() const;
    void Land();

private:
    virtual void OnFallStart() = 0;
    // One frame of a fall that is under way.
    virtual void VerticalMovingItem() = 0;

    bool verticalMovingItem = false;
};

// A crate that lands on the road and is an ordinary obstacle from then on.
class VerticalObstacle final : public FallingItem {
public:
    Ref<Object> particlesVerticalFalling;
    Ref<Object> particlesVerticalCrashing;
    Ref<Object> textureVerticalCrashing;  // the mark on the road

    void SetItemType() override { itemType = TypeItem::Vertical_Obstacle; }
    void Enable() override;
    void Disable() override;

    void InitFallingParticles();
    void EnableFallingParticles();
    void DisableFallingParticles() { SetFallingEmission(false); }
    void PauseFallingParticles();
    void ResumeFallingParticles();
    void EnableCrashingParticles();
    void DisableCrashingParticles();

    void Describe(Fields& fields) override;

private:
    void InitItem() override;
    void OnFallStart() override;
    void VerticalMovingItem() override;
    void SetFallingEmission(bool on);

    bool fallingParticlesPause = false;
    std::vector<Ref<ParticleSystem>> fallingParticles;
};

// A bag of coins that floats down and pays when the player drives into it.
class VerticalCoins final : public FallingItem {
public:
    int itemValue = 0;  // coins, before multipliers

    void SetItemType() override { itemType = TypeItem::Vertical_Coins; }
    void ItemGet(Controller& controller) override;
    void Enable() override;
    void Disable() override;

    void SetValue(int value) { itemValue = value; }

    void Describe(Fields& fields) override;

private:
    void OnFallStart() override { verticalCrashSound = false; }
    void VerticalMovingItem() override;
    void MarkLandingPlace(bool shown);

    bool verticalCrashSound = false;
};

}  // namespace game
