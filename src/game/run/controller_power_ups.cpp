/*
 * Starts, times and ends the timed boosters, the nitro and the shields. A start method sets a time
 * field and switches the effect on, then starts a coroutine that counts the field down and undoes
 * the effect. The coroutine rereads the field each frame, so setting it to zero from outside ends
 * the effect with its usual clean-up. Countdowns stand still while the run is not ticking. Apart
 * from the nitro, a second pickup replaces the time left and does not add to it.
 */
#include "engine/core/log.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/gui/power_up_display_controller.h"
#include "game/police/controller_enemy_follow.h"
#include "game/run/camera_follow.h"
#include "game/run/character_particles_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr float kFlameOutSeconds = 0.5f;  // before the nitro's end
constexpr float kUsualBillOdds = 50;

void PayItemScore() {
    GameAttribute::Instance()->ScoreAdd(GameController::Instance()->scoreAddItem, "ITEM\n+");
}

}  // namespace

Controller::FinishCoinMultiplyEventHandler& Controller::OnCoinMultiplierFinish() {
    struct Finish : Event<> {};
    return Shared<Finish>();
}

void Controller::Sprint(float speed, float time) {
    LogInfo("Sprint!!");
    GameController& game = *GameController::Instance();
    GameAttribute& run = *GameAttribute::Instance();
    if (game.IsDoingTutorial()) {
        if (IsSprintActive()) return;
        game.TutorialStepDone("nitro", "DoubleTap");
        // Undoes a tutorial hold first, so that the boost is added to the normal tutorial speed.
        run.NormalSpeedTutorial();
    }

    UpdateAnimationSpeed(2);
    // Speed is added once while time piles up: 5 seconds taken with 2 left give 7 at the same
    // speed.
    if (!IsSprintActive()) {
        run.speed += speed;
        game.enemyFollow->Stop();
    }
    sprintTime += time;

    if (particles) {
        particles->EnableStartNitro();
        particles->EnableNitro();
    }
    TurnPoliceLightsOn();
    TurnHeadLightsOff();
    SoundManager::Instance()->Play("Nitro");
    SoundManager::Instance()->Play("NitroStart");
    // The old countdown must go before the new one starts, or both would subtract from sprintTime.
    sprintDuration.Stop();
    sprintDuration = StartRoutine(CancelSprint());
}

Routine Controller::CancelSprint() {
    LogInfo("Cancel Sprint!!");
    GameAttribute& run = *GameAttribute::Instance();
    CameraFollow* camera = CameraFollow::Instance();

    // A nitro that runs out in the air keeps its speed until the car lands.
    while (camera && (IsSprintActive() || !isGrounded)) {
        if (run.IsTicking()) sprintTime -= FrameTime();
        if (camera->FieldOfView() < camera->sprintFOV) camera->SetFieldOfView(camera->FieldOfView() + 1);
        if (sprintTime < kFlameOutSeconds) PutOutNitro();
        co_await NextFrame();
    }
    // A crash on the ground ends the burn without that last half second.
    PutOutNitro();

    UpdateAnimationSpeed(1);
    const float normalSpeed = run.GetSpeedWithoutEffects();
    const auto isViewWide = [camera] { return camera && camera->FieldOfView() > camera->normalFOV; };
    while (isViewWide() || run.speed > normalSpeed) {
        if (isViewWide()) camera->SetFieldOfView(camera->FieldOfView() - 0.1f);
        if (run.speed > normalSpeed) run.speed -= 10 * GameController::Instance()->speedAdd;
        // A sprint begun meanwhile owns sprintTime; going on would set it to zero below.
        if (IsSprintActive()) co_return;
        co_await NextFrame();
    }
    // Clears the overrun: a landing 0.4 seconds late leaves -0.4, which would cut the next 5
    // seconds to 4.6.
    sprintTime = 0;
}

// Called in every frame near the end of a burn; the check of IsNitroActive lets the sound fade and
// the lights change just once.
void Controller::PutOutNitro() {
    if (!particles || !particles->IsNitroActive()) return;
    particles->DisableNitro();
    SoundManager::Instance()->FadeOut("Nitro", kFlameOutSeconds);
    TurnPoliceLightsOff();
    TurnHeadLightsOn();
}

void Controller::ResetImpulses() {
    // Hands unspent impulses back to the shop and zeroes the count in one step, so a second call
    // returns nothing more.
    ShopCharacter::Instance()->AddImpulses(std::exchange(GameController::Instance()->raceTapTurbo, 0));
    PowerUpDisplayController::Instance()->UpdatePowerUpImpulse();
}

// Without the stop, a second pickup would leave two countdowns on one field, which would run out
// twice as fast.
void Controller::RestartRoutine(Routine routine, const std::string& name) {
    StopRoutine(name);
    StartRoutine(std::move(routine), name);
}

// Takes the field by member pointer so that one loop serves several boosters. The last step may go
// below zero: 0.01 left and a frame of 0.02 leave -0.01, and the loop ends. hasBar copies the time
// to the shared boosterTime, so with several boosters running it holds the value of whichever was
// stepped last.
Routine Controller::CountDown(float Controller::*time, bool hasBar) {
    while (this->*time > 0) {
        if (GameAttribute::Instance()->IsTicking()) {
            this->*time -= FrameTime();
            if (hasBar) boosterTime = this->*time;
        }
        co_await NextFrame();
    }
}

void Controller::Magnet(float time) {
    if (magnet) magnet->SetActive(true);
    magnetTime = boosterTime = time;
    PayItemScore();
    if (particles) particles->EnableMagnet();
    RestartRoutine(CancelMagnet(), "CancelMagnet");
}

Routine Controller::CancelMagnet() {
    co_await CountDown(&Controller::magnetTime);
    if (magnet) magnet->SetActive(false);
    if (particles) particles->DisableMagnet();
}

void Controller::Multiply(float time) {
    GUIController::Instance()->StartScoreX2();
    scoreMultiplyTime = boosterTime = time;
    isMultiply = true;
    PayItemScore();
    RestartRoutine(CancleMultiply(), "CancleMultiply");
}

Routine Controller::CancleMultiply() {
    co_await CountDown(&Controller::scoreMultiplyTime);
    GUIController::Instance()->EndScoreX2();
    isMultiply = false;
}

void Controller::CoinMultiply(float time) {
    coinMultiplyTime = boosterTime = time;
    isCoinMultiply = true;
    PayItemScore();
    RestartRoutine(CancelCoinMultiply(), "CancelCoinMultiply");
}

Routine Controller::CancelCoinMultiply() {
    co_await CountDown(&Controller::coinMultiplyTime);
    ResetCoinMultiply();
}

// Flag and value are reset before the event is raised, so its listeners already find the normal
// state. ResetBoosters calls this directly, so the event may come without a booster having run.
void Controller::ResetCoinMultiply() {
    isCoinMultiply = false;
    GameController::Instance()->coinMultiplyValue = 1;
    OnCoinMultiplierFinish().Raise();
}

void Controller::BillMultiply(float time) {
    billMultiplyTime = boosterTime = time;
    isBillMultiply = true;
    PayItemScore();
    RestartRoutine(CancelBillMultiply(), "CancelBillMultiply");
}

Routine Controller::CancelBillMultiply() {
    co_await CountDown(&Controller::billMultiplyTime);
    ResetBillMultiply();
}

void Controller::ResetBillMultiply() {
    isBillMultiply = false;
    GameController::Instance()->billOdds = kUsualBillOdds;
    GameController::Instance()->billMultiplyValue = 1;
}

void Controller::JumpDouble(float time) {
    jumpTime = time;
    isDoubleJump = true;
    PayItemScore();
    RestartRoutine(CancleJumpDouble(), "CancleJumpDouble");
}

Routine Controller::CancleJumpDouble() {
    co_await CountDown(&Controller::jumpTime, false);
    isDoubleJump = false;
}

void Controller::ResetBoosters() {
    ResetCoinMultiply();
    ResetBillMultiply();
}

// Each countdown then ends at its next step.
void Controller::StopItems() {
    sprintTime = magnetTime = scoreMultiplyTime = coinMultiplyTime = billMultiplyTime = shieldTime = boosterTime = 0;
    isShield = false;
}

// Counts for the player, whichever controller is asked. Each bool adds 0 or 1, so a magnet and a
// temporary shield give 2; nitro and double jump are not counted.
int Controller::NumItemsWithTimeBarActive() const {
    const Controller& car = *GameController::Instance()->player;
    return car.IsMultiplyActive() + car.IsMagnetActive() + car.IsCoinMultiplyActive() + car.IsBillMultiplyActive() +
           car.IsTemporaryShieldActive();
}

void Controller::StartShield() {
    isShield = true;
    if (particles) particles->EnableShield();
}

void Controller::CancelShield() {
    if (particles) particles->DisableShield();
    isShield = false;
}

void Controller::StartTemporaryShield(float time) {
    if (!isShield) {
        StartShield();
        GameController& game = *GameController::Instance();
        if (game.IsDoingTutorial()) game.TutorialStepDone("shield", "Shield");
    }
    if (particles) particles->EnableTemporaryShield();
    shieldTime = boosterTime = time;
    RestartRoutine(UpdateTemporaryShieldTime(), "UpdateTemporaryShieldTime");
}

Routine Controller::UpdateTemporaryShieldTime() {
    co_await CountDown(&Controller::shieldTime);
    if (particles) particles->DisableTemporaryShield();
    // Shop hits outlast the timer: with any left the shield stays up.
    if (GameController::Instance()->raceShieldHits <= 0) CancelShield();
}

// The temporary shield is spent before those from the shop.
void Controller::DecreaseShieldHits() {
    GameController& game = *GameController::Instance();
    if (IsTemporaryShieldActive()) {
        // Zero lets UpdateTemporaryShieldTime finish and remove the temporary effect on its next
        // step.
        shieldTime = boosterTime = 0;
    } else {
        --game.raceShieldHits;
        PowerUpDisplayController::Instance()->UpdatePowerUpShield();
    }
    // Holds for both branches: with 2 shop hits, losing the temporary shield leaves 2 and the
    // shield stays; two more hits bring the count to 0 and end it.
    if (game.raceShieldHits <= 0) CancelShield();
}

void Controller::ResetShields() {
    GameController::Instance()->raceShieldHits = 0;
    PowerUpDisplayController::Instance()->UpdatePowerUpShield();
}

void Controller::FullMultiply() {
    // Keeps a repeated call from showing the reward again.
    if (isFullMultiply) return;
    isFullMultiply = true;
    GUIController::Instance()->ShowScoreReward();
}

void Controller::EndFullMultiply() {
    isFullMultiply = false;
    GameController::Instance()->ResetFullMultiplyValue();
    GUIController::Instance()->ShowScoreReward();
}

void Controller::ResetPowerUps() {
    ResetShields();
    EndFullMultiply();
}

}  // namespace game
