#include "game/run/animator_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"

namespace game {
namespace {

constexpr const char* animatorIdle = "idle";
constexpr const char* animatorRun = "run";
constexpr const char* animatorDead = "dead";
constexpr const char* animatorSwapLeft = "swapLeft";
constexpr const char* animatorSwapRight = "swapRight";
constexpr const char* animatorHit = "hit";
constexpr const char* animatorJump = "jump";
constexpr const char* animatorRoll = "roll";
constexpr const char* animatorFall = "fall";
constexpr const char* animatorSpeed = "speed";
constexpr const char* animatorRandomJump = "randomJump";

constexpr int kJumpVariants = 10;

}  // namespace

REGISTER_COMPONENT(AnimatorController);

void AnimatorController::OnCreate() {
    characterAnimator = Get<Controller>()->GetModel()->Get<Animator>();
    for (const auto& clip : characterAnimator->Clips()) {
        if (clip->Name() != "Character_Dead") continue;
        hasDeadAnimation = clip->Length() > 0;
        break;
    }
}

void AnimatorController::OnStart() {
    PlayerIdle();
}

void AnimatorController::PlayerIdle() {
    EnterState(animatorIdle);
    HoldWheels(true);
}

void AnimatorController::CharacterRun() {
    SendSpeed();
    EnterState(animatorRun);
    HoldWheels(false);
}

void AnimatorController::CharacterDead() {
    HoldWheels(true);
    EnterState(animatorDead);
}

void AnimatorController::CharacterSwapLeft() {
    EnterState(animatorSwapLeft);
}

void AnimatorController::CharacterSwapRight() {
    EnterState(animatorSwapRight);
}

void AnimatorController::CharacterHit() {
    SendSpeed();
    EnterState(animatorHit);
}

void AnimatorController::CharacterJump(bool isNitroActive) {
    if (characterAnimator) {
        characterAnimator->SetInteger(animatorRandomJump, isNitroActive ? 0 : RandomInt(0, kJumpVariants));
    }
    EnterState(animatorJump);
}

void AnimatorController::CharacterRoll() {
    EnterState(animatorRoll);
}

void AnimatorController::CharacterFall() {
    HoldWheels(true);
    EnterState(animatorFall);
}

void AnimatorController::UpdateSpeed() {
    if (!characterAnimator) return;
    if (characterAnimator->GetBool(animatorRun) || characterAnimator->GetBool(animatorHit)) SendSpeed();
}

void AnimatorController::Resume() {
    EnableAnimators(true);
}

void AnimatorController::Pause() {
    EnableAnimators(false);
}

void AnimatorController::StopAnimation() {
    if (characterAnimator) characterAnimator->SetEnabled(false);
}

void AnimatorController::ResetLastStateVar() {
    if (characterAnimator && !lastStateVar.empty()) characterAnimator->SetBool(lastStateVar, false);
    lastStateVar.clear();
}

// A police car can be told to stop before it was ever on the street, and has found no animator yet.
void AnimatorController::EnterState(const std::string& flag) {
    ResetLastStateVar();
    if (characterAnimator) characterAnimator->SetBool(flag, true);
    lastStateVar = flag;
}

void AnimatorController::SendSpeed() {
    if (characterAnimator) characterAnimator->SetFloat(animatorSpeed, GameAttribute::Instance()->speed);
}

void AnimatorController::HoldWheels(bool held) {
    for (Animator* wheels : {wheelAnimatorFront, wheelAnimatorRear, wheelAnimatorExtra}) {
        if (wheels) wheels->SetBool(animatorDead, held);
    }
}

void AnimatorController::EnableAnimators(bool value) {
    for (Animator* each : {characterAnimator, wheelAnimatorFront, wheelAnimatorRear, wheelAnimatorExtra}) {
        if (each) each->SetEnabled(value);
    }
}

void AnimatorController::Describe(Fields& fields) {
    FIELD(wheelAnimatorFront);
    FIELD(wheelAnimatorRear);
    FIELD(wheelAnimatorExtra);
    STATE(lastStateVar);
}

}  // namespace game
