#pragma once

#include <string>

#include "game/prelude.h"

namespace game {

// The record of the current run.
//
// A run, a revival and a side hit each open a chase window: while it lasts the pursuer is on the road and another side
// hit is fatal. It begins with a slow phase, at whose end the speed that the hit took comes back.
class GameAttribute final : public Component, public Singleton<GameAttribute> {
public:
    using PauseStateChangedEventHandler = Event<>;

    // Finds the record even before it is created.
    static GameAttribute* Instance();

    // Raised once `pause` has changed.
    PauseStateChangedEventHandler OnPauseStateChanged;

    void Init();
    void Reset();
    void ResetAttributes();
    void ResetAttributesSaveMe();
    void ResetSceneElements();
    void ResetController();

    void Pause();
    void Resume();
    // Whether the run's countdowns advance.
    bool IsTicking() const { return isPlaying && !pause; }

    void StartSideHitCounter(float restoreSpeed, bool firstTime);
    void RestoreSideHit() { sideHit = sideHitMax; }
    bool SideHitRestored() const { return sideHit == sideHitMax; }
    // The speed that a side hit took is still held back. The chase that opens a run or follows a revival takes none.
    bool IsSlowedBySideHit() const { return speedHeldBack > 0; }
    void ActiveShakeCamera();

    // The speed earned so far, without nitro or the loss from a side hit.
    float GetSpeedWithoutEffects() const;
    void SlowSpeedTutorial();
    void NormalSpeedTutorial() { speed = starterSpeed; }

    // Adds points with the run's multipliers, and shows them after the text.
    void ScoreAdd(float addScore, const std::string& text);
    // Adds points as they are. False when they would reach the cap, and are dropped.
    bool AddPoints(float points);
    void AddCoins(float coinAmount);

    void Describe(Fields& fields) override;

    float starterSpeed = 5;
    float starterLife = 1;
    float starterSideHit = 1;
    float sideHitMax = 2;
    float starterSideHitCounterReset = 20;      // seconds of a chase window
    float starterFirstSideHitCounterReset = 0;  // of the one that opens a run: half of that
    float starterSideHitCounterSlow = 5;        // of the slow phase

    float distance = 0;  // the score
    int coin = 0;
    int bill = 0;
    bool isPlaying = false;
    bool pause = false;
    bool suspended = false;
    int multiplyValue = 0;
    int saveMeCount = 0;
    float speed = 5;
    float life = 3;
    float sideHit = 2;
    float sideHitCounterReset = 20;
    float sideHitCounterSlow = 5;

private:
    void OnCreate() override;
    void OnStart() override;

    Routine UpdateSideHitCounter(float restoreSpeed);

    float speedHeldBack = 0;
};

}  // namespace game
