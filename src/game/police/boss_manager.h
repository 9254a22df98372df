#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace game {

class BossBehaviour;
class GameController;

// Decides when a boss fight starts, and counts the run's levels by its bosses: level n ends as boss n is shown.
class BossManager final : public Component, public Singleton<BossManager> {
public:
    // Also while an appearance still waits for the street to be ready.
    bool BossIsOnScene() const { return BossHasAppeared() || showingBoss; }
    bool BossHasAppeared() const { return selectedBoss != nullptr; }
    // On scene, or coming back after a revival. The street lays no tunnel meanwhile.
    bool BossIsDue() const { return BossIsOnScene() || returning; }
    BossBehaviour* SelectedBoss() const { return selectedBoss; }
    int GameLevel() const { return BossIsOnScene() ? bossAppearances : bossAppearances + 1; }
    // Such as "Level3" or "Boss2". Empty during a run.
    const std::string& LevelReachedLastGame() const { return levelReachedLastGame; }
    void SetBossAppearanceProbability(float percent) { bossAppearanceProbability = percent; }

    void OnPlay();
    void OnGameFinished();
    void OnPlayerUsedSaveMe();
    void ResetAll();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Register(this); }
    void OnStart() override;
    void OnFrame() override;

    void initBosses();
    bool hasPassedEnoughTimeToBossAppearance() const;
    bool bossShouldAppear() const;
    Routine showRandomBossWhenPatternSystemIsReady();
    // No tunnel shares the screen with a boss: what was laid of one must be behind the camera.
    static bool IsStreetReady();
    void CancelPendingAppearance();
    void showRandomBoss();
    void onBossDefeated();
    void resetSelectedBoss();
    void disableBoss(BossBehaviour& boss);

    // Seconds of running. The first boss is the first since the scene was loaded, not the first of each run.
    float minimunTimeUntilFirstTimeBossAppears = 0;
    float minimunTimeBetweenBossAppearances = 0;
    float bossAppearanceProbability = 0;  // percent per frame, once that time has passed
    std::vector<Template> bossTemplates;

    Ref<GameController> gameController;
    std::vector<Ref<BossBehaviour>> bossInstances;
    Ref<BossBehaviour> selectedBoss;
    RoutineHandle pendingAppearance;
    bool showingBoss = false;
    bool returning = false;  // a revival parked the boss, which comes back by a timer
    bool hasFirstBossAppeared = false;
    float timeSinceLastBossAppearance = 0;
    int bossAppearances = 0;  // in this run
    std::string levelReachedLastGame;
};

}  // namespace game
