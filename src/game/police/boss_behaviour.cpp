/*
 * Runs a boss fight from the approach to the flight, mostly by events and timers rather than per
 * frame. Activate subscribes to the player's death and revival and places the boss ahead; the
 * perception's distance events then bring on the music and the bombing. One timer ends the bombing
 * and another, which renews itself, orders the bombs. After that the boss speeds away, leaves its
 * reward, and raises OnBossDefeated once it is far enough. An abort stops all this at any phase
 * without raising that event.
 */
#include "game/police/boss_behaviour.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/timer_manager.h"
#include "game/police/bomb_launcher.h"
#include "game/police/enemy_perception.h"
#include "game/police/movement_controller.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"

namespace game {

REGISTER_COMPONENT(BomberBossBehaviour);
REGISTER_COMPONENT(HelicopterBomberBossBehaviour);

namespace {

using Vantor::Timer::TimerManager;

// Multiples of the run's speed.
constexpr float kApproachSpeed = 0.5f;
constexpr float kFleeSpeed = 2;

constexpr float kEntranceDistance = 5;  // before the bombing starts, the music does
constexpr float kSecondsToReward = 1.5f;
constexpr float kRewardDetour = 10;  // past whatever it would have landed on

// A timer of no length never fires, so the fight would never end.
bool StaysAboveZero(const Curve& curve) {
    // The curves are evaluated at the boss's level to give timer lengths, so an empty one is
    // refused as well.
    return !curve.IsEmpty() && std::ranges::all_of(curve.Points(), [](Vec2 point) { return point.y > 0; });
}

}  // namespace

void LogLevelEvent(const std::string& level, const std::string& moment) {
    // For the third boss, level is "3_Boss" and the action sent is "Level3_Boss". The label is
    // "Start", or "Start_ftue" during a first-time use.
    Vantor::Bridge::logEventGoogleAnalytics("Game", "Level" + level,
                                            GameData::IsFirstTimeUse() ? moment + "_ftue" : moment);
}

void CrossFadeMusicTo(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ChangeMusicTo(name, 1);
}

void BossBehaviour::Describe(Fields& fields) {
    FIELD(initialDistanceToPlayer);
    FIELD(initialHeight);
    STATE(difficulty);
}

void BossBehaviour::Activate(int difficultyLevel) {
    difficulty = difficultyLevel;
    // The same boss is activated again for later fights. Without this, its handlers would pile up
    // and run several times per event.
    StopListening();
    GameController& run = *GameController::Instance();
    player = run.GetPlayerController();
    player->OnPlayerDead.Add(this, &BossBehaviour::OnPlayerDead);
    run.OnPlayerUsedSaveMe.Add(this, &BossBehaviour::OnPlayerUsedSaveMe);
    Owner().SetActive(true);
    activateBoss();
}

void BossBehaviour::StopListening() {
    if (player) player->OnPlayerDead.RemoveAll(this);
    if (GameController* run = GameController::Instance()) run->OnPlayerUsedSaveMe.RemoveAll(this);
}

void BossBehaviour::OnFrame() {
    // This stands still while the player is not running. A bomber's updateAction is empty, so its
    // fight does not depend on it.
    if (GameController::Instance()->PlayerIsRunning()) updateAction();
}

float BossBehaviour::colliderHeight() const {
    const BoxCollider* box = Get<BoxCollider>();
    // A box of height 2 centred at 1, on an object scaled by 1.5, reaches (1 + 1) * 1.5 = 3 above
    // the origin. Without a box the result is 0.
    return box ? (box->size.y / 2 + box->center.y) * Owner().LocalScale().y : 0;
}

void BomberBossBehaviour::Describe(Fields& fields) {
    BossBehaviour::Describe(fields);
    FIELD(bossDurationOverDifficultyLevel);
    FIELD(timeBetweenBombLaunchesOverDifficultyLevel);
    FIELD(rewardTemplate);
    FIELD(fleeFromPlayerParticles);
    STATE(bossDefeated);
    fields.AddCheck([this](const Data& where) {
        if (!StaysAboveZero(bossDurationOverDifficultyLevel) ||
            !StaysAboveZero(timeBetweenBombLaunchesOverDifficultyLevel)) {
            where.Fail("a bomber's duration and its time between bombs must be above 0 at every level");
        }
        if (!rewardTemplate) where.Fail("a bomber needs a rewardTemplate");
        if (!Get<MovementController>() || !Get<RandomMovementBehaviour>() || !Get<BombLauncher>() ||
            !Get<EnemyPerception>()) {
            where.Fail(
                "a bomber needs a lane mover, a RandomMovementBehaviour, a bomb launcher and an EnemyPerception");
        }
    });
}

void BomberBossBehaviour::OnStart() {
    randomMovementBehaviour = Get<RandomMovementBehaviour>();
    movementController = Get<MovementController>();
    bombLauncher = Get<BombLauncher>();
    perception = Get<EnemyPerception>();
}

// The mover is not told of the new place: it believes in the lane where the last fight ended until its first move.
void BomberBossBehaviour::activateBoss() {
    // Clears what an interrupted fight left running. The two perception events below are not
    // covered by it and are removed separately, or they would be handled twice.
    abortBehaviour();
    perception->OnEnemyReachedMinimunDistanceToPlayer.RemoveAll(this);
    perception->OnEnemyIsInCustomRange.RemoveAll(this);
    bossDefeated = false;
    ShowFleeParticles(false);

    const float z = player->Owner().Position().z + initialDistanceToPlayer;
    Owner().SetPosition({GameController::GetMiddleLaneX(), initialHeight, z});
    movementController->SetIsRunning(true);
    // At half the run's speed the boss falls back towards the player, until the minimum distance
    // is reached and StartBehaviour sets the multiplier to 1.
    movementController->SetSpeedMultiplier(kApproachSpeed);

    const float nearest = perception->MinimunDistanceToPlayer();
    perception->OnEnemyReachedMinimunDistanceToPlayer.Add(this, &BomberBossBehaviour::StartBehaviour);
    perception->StartBehaviour();
    // If the nearest distance is 20, the range is 20 to 25, so the boss music starts while the
    // boss is still closing in.
    perception->setCustomRange(nearest, nearest + kEntranceDistance);
    perception->OnEnemyIsInCustomRange.Add(this, &BomberBossBehaviour::playBossEntrance);
}

void BomberBossBehaviour::playBossEntrance() {
    CrossFadeMusicTo("BossMusic");
    // Range and handler both go, so the entrance plays once per fight.
    perception->removeCustomRange();
    perception->OnEnemyIsInCustomRange.RemoveAll(this);
}

void BomberBossBehaviour::StartBehaviour() {
    // Only logs the start, despite the similar name; the phase itself is set up in this method.
    startBehaviour();
    randomMovementBehaviour->InitBehaviour();
    movementController->SetSpeedMultiplier(1);
    // The boss now keeps near this distance, and reaching it again must not start a second set of
    // timers.
    perception->OnEnemyReachedMinimunDistanceToPlayer.RemoveAll(this);
    bombLauncher->StartBehaviour();
    const float duration = bossDurationOverDifficultyLevel.Evaluate(static_cast<float>(difficulty));
    TimerManager::Instance()->AddTimer(
        duration, [this] { OnBossMaximunTimeReached(); }, this);
    ScheduleBomb();
    bossStarted = true;
}

void BomberBossBehaviour::startBehaviour() const {
    LogLevelEvent(fmt::format("{}_Boss", difficulty), "Start");
}

void BomberBossBehaviour::stopBehaviour() const {
    LogLevelEvent(fmt::format("{}_Boss", difficulty), "End");
}

void BomberBossBehaviour::ScheduleBomb() {
    const float interval = timeBetweenBombLaunchesOverDifficultyLevel.Evaluate(static_cast<float>(difficulty));
    TimerManager::Instance()->AddTimer(
        interval, [this] { launchBomb(); }, this);
}

void BomberBossBehaviour::launchBomb() {
    if (bossDefeated) return;
    // With something below, this turn is skipped instead of being left with the launcher as a
    // waiting order. The next turn is scheduled either way.
    if (!bombLauncher->IsItemBelow()) bombLauncher->OrderBombLaunching();
    ScheduleBomb();
}

void BomberBossBehaviour::OnBossMaximunTimeReached() {
    bossDefeated = true;
    stopBehaviour();
    // Must come before the flight is set up: it removes this boss's timers and its
    // maximum-distance handler, and so would cancel the reward and the end of the fight. It leaves
    // the perception running, which has to report that distance.
    behaviourFinished();
    CrossFadeMusicTo("MainMusic");
    FleeFromPlayer();
    perception->OnEnemyReachedMaximunDistanceToPlayer.Add(this, &BomberBossBehaviour::BossDefeated);
}

void BomberBossBehaviour::FleeFromPlayer() {
    ShowFleeParticles(true);
    SoundManager::Instance()->Play("FleeFromPlayer");
    // Owned by this boss, so an abort within these 1.5 s also cancels the reward.
    TimerManager::Instance()->AddTimer(
        kSecondsToReward, [this] { setReward(); }, this);
    movementController->SetSpeedMultiplier(kFleeSpeed);
}

void BomberBossBehaviour::ShowFleeParticles(bool shown) {
    for (const auto& effect : fleeFromPlayerParticles) effect->SetActive(shown);
}

void BomberBossBehaviour::setReward() {
    Instantiate(*rewardTemplate, Owner().Position(), Owner().LocalRotation());
}

void BomberBossBehaviour::BossDefeated() {
    perception->OnEnemyReachedMaximunDistanceToPlayer.RemoveAll(this);
    perception->StopBehaviour();
    // Raised last, because the manager answers by parking the boss and dropping its selection.
    OnBossDefeated.Raise();
}

void BomberBossBehaviour::abortBehaviour() {
    // OnBossDefeated is not raised here, so whoever aborts a fight has to park the boss and
    // restore the street. After a death, the boss stays selected until the manager hears of a
    // revival or the end of the game.
    behaviourFinished();
    perception->StopBehaviour();
}

// Also runs as the scene ends, when the rest may be gone.
void BomberBossBehaviour::behaviourFinished() {
    if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
    // Set last in OnStart, so if it is present the other components have been looked up too.
    if (!perception) return;
    perception->OnEnemyReachedMaximunDistanceToPlayer.RemoveAll(this);
    randomMovementBehaviour->StopBehaviour();
    bombLauncher->StopBehaviour();
}

void HelicopterBomberBossBehaviour::Describe(Fields& fields) {
    BomberBossBehaviour::Describe(fields);
    FIELD(patternDifficulty);
}

int HelicopterBomberBossBehaviour::EvaluateDifficulty() const {
    // The fraction is cut off: a curve value of 2.9 gives 2.
    return static_cast<int>(patternDifficulty.Evaluate(static_cast<float>(difficulty)));
}

void HelicopterBomberBossBehaviour::setReward() {
    const Vec3 above = Owner().Position();
    // Looking below is a plain raycast and works although the launcher has been stopped. Over an
    // obstacle at z 120, the reward is put down at 130 instead.
    const float z = bombLauncher->IsItemBelow() ? above.z + kRewardDetour : above.z;
    Instantiate(*rewardTemplate, {above.x, 0, z}, Owner().LocalRotation()).SetActive(true);
}

}  // namespace game
