#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/template.h"
#include "game/prelude.h"

namespace game {

class BombLauncher;
class Controller;
class EnemyPerception;
class MovementController;
class RandomMovementBehaviour;

// Reports the start or the end of a level or of its fight.
void LogLevelEvent(const std::string& level, const std::string& moment);
void CrossFadeMusicTo(std::string_view name);

class BossBehaviour : public Component {
public:
    using BossDefeatedEventHandler = Event<>;

    // The boss is gone.
    BossDefeatedEventHandler OnBossDefeated;

    // The scheduler calls it as soon as it has made the copy, ahead of the engine, so it must bear being repeated.
    void OnStart() override = 0;
    void Activate(int difficultyLevel);
    void AbortBehaviour() { abortBehaviour(); }

    void Describe(Fields& fields) override;

protected:
    void OnDisable() override { StopListening(); }

    virtual void activateBoss() = 0;
    virtual void updateAction() = 0;
    virtual void OnPlayerDead() = 0;
    virtual void OnPlayerUsedSaveMe() = 0;
    virtual void abortBehaviour() = 0;

    // Of the collider's top, above the object's origin.
    float colliderHeight() const;

    float initialDistanceToPlayer = 0;
    float initialHeight = 0;
    int difficulty = 0;  // which boss of the run this is, from 1
    Ref<Controller> player;

private:
    void OnFrame() final;
    void StopListening();
};

// Lets the player catch up, keeps its distance and drops bombs for a time, then flees and leaves a reward.
class BomberBossBehaviour : public BossBehaviour {
public:
    void OnStart() override;
    // The phases: bombing, flight and the end.
    void StartBehaviour();
    void OnBossMaximunTimeReached();
    void BossDefeated();

    bool BossStarted() const { return bossStarted; }

    void Describe(Fields& fields) override;

protected:
    virtual void setReward();

    Template rewardTemplate;
    Ref<BombLauncher> bombLauncher;

private:
    void OnDisable() override { behaviourFinished(); }

    void activateBoss() override;
    void updateAction() override {}
    void OnPlayerDead() override { abortBehaviour(); }
    void OnPlayerUsedSaveMe() override { abortBehaviour(); }
    void abortBehaviour() override;

    void playBossEntrance();
    void startBehaviour() const;
    void stopBehaviour() const;
    void ScheduleBomb();
    void launchBomb();
    void FleeFromPlayer();
    void ShowFleeParticles(bool shown);
    void behaviourFinished();

    // Seconds, by level.
    Curve bossDurationOverDifficultyLevel;
    Curve timeBetweenBombLaunchesOverDifficultyLevel;
    std::vector<Ref<Object>> fleeFromPlayerParticles;

    Ref<RandomMovementBehaviour> randomMovementBehaviour;
    Ref<MovementController> movementController;
    Ref<EnemyPerception> perception;
    bool bossDefeated = false;  // its bombing time is over
    bool bossStarted = false;
};

// A bomber in the air. It sets its reward down on the road, and the street lays special patterns for it.
class HelicopterBomberBossBehaviour final : public BomberBossBehaviour {
public:
    // Which of the street's boss patterns go with this fight.
    int EvaluateDifficulty() const;

    void Describe(Fields& fields) override;

private:
    void setReward() override;

    Curve patternDifficulty;  // by level
};

}  // namespace game
