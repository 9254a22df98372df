#pragma once

#include <string>

#include "game/prelude.h"

namespace engine {
class Animator;
}

namespace game {

// Drives a vehicle's animators: the one on its model, of which exactly one state flag is set, and those of its wheels.
class AnimatorController final : public Component {
public:
    void PlayerIdle();
    void CharacterRun();
    void CharacterDead();
    void CharacterSwapLeft();
    void CharacterSwapRight();
    void CharacterHit();
    void CharacterJump(bool isNitroActive);
    void CharacterRoll();
    void CharacterFall();

    void UpdateSpeed();
    void Resume();
    void Pause();
    void StopAnimation();
    void ResetLastStateVar();
    void SetLastStateVar(std::string name) { lastStateVar = std::move(name); }
    // A vehicle with such a clip plays it instead of tumbling.
    bool HasDeadAnimation() const { return hasDeadAnimation; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    void EnterState(const std::string& flag);
    void SendSpeed();
    void HoldWheels(bool held);
    void EnableAnimators(bool value);

    Ref<Animator> characterAnimator;
    Ref<Animator> wheelAnimatorFront;
    Ref<Animator> wheelAnimatorRear;
    Ref<Animator> wheelAnimatorExtra;
    std::string lastStateVar;
    bool hasDeadAnimation = false;
};

}  // namespace game
