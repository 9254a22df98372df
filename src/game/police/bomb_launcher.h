#pragma once

// A launcher holds one pooled bomb at a time. Taking the next and arming it each last 0.4 s, so it drops at most one
// bomb in 0.8 s; an order that comes sooner waits.

#include <string_view>
#include <vector>

#include "engine/scene/layers.h"
#include "game/prelude.h"

namespace engine {
class Animator;
}

namespace game {

class Pull;

// By itself it only lets go of the bomb. How that reaches the road is up to a subclass.
class BombLauncher : public Component {
public:
    void StartBehaviour();
    void StopBehaviour();
    void OrderBombLaunching();
    // Whether a bomb would now land on something.
    bool IsItemBelow() const;

    void Describe(Fields& fields) override;

protected:
    BombLauncher() = default;

    virtual void launchBomb();
    virtual void prepareBomb();
    virtual void OnBombArmed();
    virtual void triggerAnimation(std::string_view trigger);

    // Lets go of the held bomb, and takes the next one a step later.
    void Release();
    void TriggerOwnAnimators(std::string_view trigger);

    Ref<Object> bomb;  // the one held

private:
    void OnStart() override;
    void OnDisable() override { StopBehaviour(); }

    void AfterOneStep(void (BombLauncher::*next)());
    void setBombAtLaunchPosition();
    void disableBomb();

    Ref<Object> launchPosition;
    std::vector<Ref<Animator>> bombAnimations;
    LayerMask avoidObjects;

    Ref<Pull> bombsPull;
    bool bombArmed = false;
    bool bombLaunchingOrdered = false;
};

// Drops its bombs straight down. It guides only the latest, so one must land before the next is released.
class VerticalBombLauncher final : public BombLauncher {
public:
    void Describe(Fields& fields) override;

private:
    void OnFrame() override;

    void launchBomb() override;
    void prepareBomb() override;
    // Plays the clip of the bomb released last, whatever the trigger.
    void triggerAnimation(std::string_view trigger) override;

    float fallingSpeed = 1;  // on top of the run's speed
    Ref<Object> bombFalling;
    bool isBombFalling = false;
};

// Puts a pooled bomb at its launch point, and leaves it to itself.
class BombThrower final : public Component {
public:
    void LaunchBomb();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Object> launchPosition;
    Ref<Pull> bombsPull;
};

}  // namespace game
