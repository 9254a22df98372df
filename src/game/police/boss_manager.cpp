/*
 * Times the boss fights of a run and keeps its level count. Bosses are created once, parked out of
 * sight and reused. While the player runs without a boss, a clock counts up; past the minimum time
 * each frame draws a chance, and a routine then waits for the street before activating a random
 * boss. Its defeat, a revival and the end or start of a run all go through resetSelectedBoss,
 * which parks it and turns the normal street patterns back on.
 */
#include "game/police/boss_manager.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/timer_manager.h"
#include "game/police/boss_behaviour.h"
#include "game/run/camera_follow.h"
#include "game/run/game_controller.h"
#include "game/track/pattern_system.h"

namespace game {

REGISTER_COMPONENT(BossManager);

namespace {

using Vantor::Timer::TimerManager;

// Ten below the road, where a boss waits between fights.
constexpr Vec3 kParkingSpot{0, -10, 0};
constexpr float kSecondsBeforeReturn = 3;  // after a save-me

void LayNormalPatterns(bool normal) {
    if (PatternSystem* street = PatternSystem::Instance()) street->SetShouldInstantiateItems(normal);
}

}  // namespace

void BossManager::Describe(Fields& fields) {
    FIELD(minimunTimeUntilFirstTimeBossAppears);
    FIELD(minimunTimeBetweenBossAppearances);
    FIELD(bossAppearanceProbability);
    FIELD(bossTemplates);
    STATE(showingBoss);
    STATE(hasFirstBossAppeared);
    STATE(timeSinceLastBossAppearance);
    STATE(bossAppearances);
    STATE(levelReachedLastGame);
    fields.AddCheck([this](const Data& where) {
        for (const Template& boss : bossTemplates) {
            if (!boss || !boss->Get<BossBehaviour>()) where.Fail(fmt::format("'{}' is not a boss", boss.Name()));
        }
    });
}

void BossManager::OnStart() {
    gameController = GameController::Instance();
    gameController->OnPlayerUsedSaveMe.Add(this, &BossManager::OnPlayerUsedSaveMe);
    gameController->OnGameFinished.Add(this, &BossManager::OnGameFinished);
    gameController->OnPlay.Add(this, &BossManager::OnPlay);
    initBosses();
}

void BossManager::initBosses() {
    for (const Template& each : bossTemplates) {
        BossBehaviour* boss = Instantiate(*each, kParkingSpot, each->Rotation()).Get<BossBehaviour>();
        // Run by hand so that the boss has found its components before anything can activate it.
        boss->OnStart();
        bossInstances.emplace_back(boss);
    }
}

void BossManager::OnFrame() {
    if (!gameController->PlayerIsRunning() || BossIsOnScene() || GameData::LoadTutorial()) return;
    timeSinceLastBossAppearance += FrameTime();
    // The routine sets showingBoss, which stops this method at its first check and so prevents a
    // second appearance while the first one waits.
    if (bossShouldAppear()) pendingAppearance = StartRoutine(showRandomBossWhenPatternSystemIsReady());
}

bool BossManager::hasPassedEnoughTimeToBossAppearance() const {
    return timeSinceLastBossAppearance >=
           (hasFirstBossAppeared ? minimunTimeBetweenBossAppearances : minimunTimeUntilFirstTimeBossAppears);
}

bool BossManager::bossShouldAppear() const {
    // Drawn anew each frame: at 1 percent and 60 frames a second, a boss comes after 100 frames on
    // average, or about 1.7 s.
    return !bossInstances.empty() && hasPassedEnoughTimeToBossAppearance() &&
           RandomFloat(0, 100) < bossAppearanceProbability;
}

Routine BossManager::showRandomBossWhenPatternSystemIsReady() {
    showingBoss = true;
    while (!IsStreetReady()) co_await NextFrame();
    // Looked up again, since the wait may have lasted many frames.
    if (GameData::LoadTutorial()) {
        showingBoss = false;
        co_return;
    }
    LayNormalPatterns(false);
    showRandomBoss();
    // Follows showRandomBoss because that raises the count: the first boss makes it 1, and level 1
    // ends. Its defeat then logs the start of level 2.
    LogLevelEvent(std::to_string(bossAppearances), "End");
}

bool BossManager::IsStreetReady() {
    const PatternSystem& street = *PatternSystem::Instance();
    const float cameraZ = GameController::Instance()->cameraFol->Owner().Position().z;
    return !street.IsMakingComplexPattern() && !street.IsTunnelBetween(cameraZ, std::numeric_limits<float>::max());
}

void BossManager::CancelPendingAppearance() {
    pendingAppearance.Stop();
    // A stopped routine cannot clear this itself. During a fight, selectedBoss still keeps
    // BossIsOnScene true.
    showingBoss = false;
}

void BossManager::showRandomBoss() {
    returning = false;
    selectedBoss = bossInstances[RandomInt(0, static_cast<int>(bossInstances.size()))];
    selectedBoss->OnBossDefeated.Add(this, &BossManager::onBossDefeated);
    selectedBoss->Activate(++bossAppearances);
    hasFirstBossAppeared = true;
}

void BossManager::onBossDefeated() {
    LogLevelEvent(std::to_string(bossAppearances + 1), "Start");
    resetSelectedBoss();
}

void BossManager::resetSelectedBoss() {
    if (selectedBoss) {
        disableBoss(*selectedBoss);
        // Reset only if a boss was there, so a revival that merely cancels a waiting appearance
        // keeps the time already counted.
        timeSinceLastBossAppearance = 0;
    }
    LayNormalPatterns(true);
}

void BossManager::disableBoss(BossBehaviour& boss) {
    boss.Owner().SetPosition(kParkingSpot);
    boss.OnBossDefeated.Remove(this, &BossManager::onBossDefeated);
    selectedBoss = nullptr;
    showingBoss = false;
}

// The fight starts over at the same level.
void BossManager::OnPlayerUsedSaveMe() {
    // If no boss was active yet, this is all that happens, and the chance is drawn again once the
    // player runs.
    CancelPendingAppearance();
    if (!selectedBoss) return;
    CrossFadeMusicTo("MainMusic");
    selectedBoss->AbortBehaviour();
    resetSelectedBoss();
    // showRandomBoss will count up again: a fight with boss 3 goes to 2 here and returns as 3. The
    // boss itself is picked at random again and may be another one.
    --bossAppearances;
    // resetSelectedBoss has just turned the normal patterns on, but the boss is coming back.
    LayNormalPatterns(false);
    if (TimerManager* timers = TimerManager::Instance()) {
        returning = true;
        timers->AddTimer(
            kSecondsBeforeReturn, [this] { showRandomBoss(); }, this);
    }
}

// This is also raised before the next run's intro, which must not overwrite what the score screen shows.
void BossManager::OnGameFinished() {
    if (levelReachedLastGame.empty()) {
        // Read before ResetAll sets the count to 0. Losing to the second boss gives "Boss2",
        // losing after beating it gives "Level3".
        levelReachedLastGame = fmt::format("{}{}", BossIsOnScene() ? "Boss" : "Level", GameLevel());
    }
    ResetAll();
}

void BossManager::OnPlay() {
    levelReachedLastGame.clear();
    ResetAll();
}

void BossManager::ResetAll() {
    // Cancels a boss that was due to return after a revival, which would otherwise turn up in the
    // next run.
    TimerManager::Instance()->RemoveAllTimersFrom(this);
    returning = false;
    CancelPendingAppearance();
    bossAppearances = 0;
    CrossFadeMusicTo("MainMusic");
    if (selectedBoss) selectedBoss->AbortBehaviour();
    resetSelectedBoss();
    // Needed although resetSelectedBoss does the same, because that skips it when no boss is
    // selected.
    timeSinceLastBossAppearance = 0;
}

}  // namespace game
