/*
 * Moves a run forward by one frame at a time: score, speed, police cars and the clouds that travel
 * with the camera. UpdateGame is the entry point and does nothing unless the game is being played
 * and the player is running. It fetches the police cars once, when their time has come, and from
 * then on UpdateEnemies sends at most one per call. The Init, Reset, Stop and Disable methods
 * prepare or clear the same cars between runs. Two clocks are in use: raceTime for the schedule of
 * the run and GameTime() for the gaps between police cars.
 */
#include "engine/core/random.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/police/boss_manager.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy_manager.h"
#include "game/run/booster.h"
#include "game/run/camera_follow.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/shop/missions.h"

namespace game {
namespace {

constexpr float initEnemyRandomTime = 2;  // of race time, before any police car
constexpr float kSecondsBetweenEnemies = 2;
constexpr float kCloudDistance = 90;
constexpr Vec3 kPursuerParking{100, 1000, 100};

}  // namespace

void GameController::InitCrossBorders() {
    // Borders lie one lane width apart, starting one and a half widths left of the centre. A lane
    // width of 2 gives -3, -1, 1 and 3.
    float border = -1.5f * GetSizeLaneX();
    for (float& each : crossBorders) {
        each = border;
        border += GetSizeLaneX();
    }
}

void GameController::InitTimes() {
    raceTime = 0;
    magicBoxCount = 0;
    // The first of each kind may come after a third of the usual gap.
    missionSymbolTime = -missionSymbolMinTime / 1.5f;
    // A time in the past gives the first item a head start. With a minimum gap of 30 this is -20,
    // so 30 seconds have gone by when raceTime reaches 10.
    magicBoxTime = -magicBoxMinTime / 1.5f;
    collectTime = -collectMinTime / 1.5f;
    billTime = -billMinTime / 1.5f;
    verticalObstacleTime = -verticalObstacleMinTime / 1.5f;
    verticalCoinsTime = -verticalCoinsMinTime / 1.5f;
    BoosterManager::Instance()->InitBoosterTimes();
}

void GameController::InitParticles() {
    // The clouds are moved before they are switched on, so they don't appear at the place where
    // the last run left them.
    UpdateParticles();
    cloudParticles->SetActive(true);
    HideMenuParticles();
}

void GameController::HideMenuParticles() {
    for (const auto& effect : {billParticles, roadParticles, newspaperParticles, dustParticles})
        effect->SetActive(false);
}

void GameController::UpdateParticles() {
    const Vec3 clouds = cloudParticles->Position();
    cloudParticles->SetPosition({clouds.x, clouds.y, cameraFol->Owner().Position().z + kCloudDistance});
}

void GameController::UpdateGame() {
    if (!gameplay || !PlayerIsRunning()) return;
    // The flag keeps the cars from being put back at their start on each frame. TutorialInit
    // clears it, which makes this block run again for a new attempt.
    if (!enemyRandInitialized && IsTimeToInitEnemies()) {
        InitEnemyRandom();
        enemyRandInitialized = true;
    }
    TutorialUpdateGUI();
    // The tutorial earns no distance points and so grants no achievements.
    if (!tutorial) UpdateDistance();
    UpdateSpeed();
    UpdateEnemies();
    UpdateParticles();
}

void GameController::UpdateDistance() {
    GameAttribute& run = *GameAttribute::Instance();
    // Unlike in ScoreAdd, the score multiplier also multiplies the full multiply.
    int factor = Missions::Instance()->GetScoreMultiplyReward();
    // The full multiply is added before the timed multiplier is applied. A mission reward of 3, a
    // raceMultiplyValue of 2 and a multiplyValue of 5 give (3 + 2) * 5 = 25 points per unit
    // driven.
    if (player->IsFullMultiplyActive()) factor += raceMultiplyValue;
    if (player->IsMultiplyActive()) factor *= run.multiplyValue;
    run.AddPoints(static_cast<float>(factor) * run.speed * FrameTime());
    GrantAchievements();
}

// A threshold passed while signed out counts as granted, and is never unlocked later.
void GameController::GrantAchievements() {
    const auto& thresholds = AppEventHandler::AchievementPoints;
    // The saved number is both the count of thresholds dealt with and the index of the next one.
    // The thresholds must ascend, because saving i + 1 also marks all earlier ones as done.
    for (int i = GameData::LoadPlayerAchievements(); i < std::ssize(thresholds); ++i) {
        if (GameAttribute::Instance()->distance < static_cast<float>(thresholds[i])) continue;
        if (AppEventHandler::IsPlayerGameCenterAuthenticated()) {
            Vantor::Bridge::UnlockAchievement(AppEventHandler::Achievements[i]);
        }
        GameData::SavePlayerAchievements(i + 1);
    }
}

void GameController::UpdateSpeed() {
    GameAttribute& run = *GameAttribute::Instance();
    distanceCheck += run.speed * FrameTime();
    if (distanceCheck < speedAddEveryDistance) return;

    // A raise that would overshoot is refused, not shortened: at 29.5 with a speedAdd of 1 and a
    // speedMax of 30 the speed stays at 29.5.
    if (run.speed + speedAdd <= speedMax && run.SideHitRestored() && !tutorial) {
        run.speed += speedAdd;
        ++countAddSpeed;
    }
    // A sprint may exceed the limit. Once it is over, the speed is cut back here, at the next
    // distance check and not at once.
    if (run.speed >= speedMax && !player->IsSprintActive()) run.speed = speedMax;
    // Cleared even when the raise was refused, so a side hit that hasn't been restored costs the
    // car this raise, and the next chance comes a full interval later.
    distanceCheck = 0;
}

bool GameController::IsTimeToInitEnemies() const {
    if (EnemyManager::Instance()->MaxRandomEnemies() <= 0 || raceTime <= initEnemyRandomTime) return false;
    // In the tutorial the police wait for the "enemy" step and for one more second of race time
    // after the step before it was done.
    return !tutorial || (tutorialStep >= GetTutorialStepInd("enemy") && raceTime - tutorialStepDoneTime > 1);
}

void GameController::TakeEnemiesFromRoster() {
    // Emptied first because this runs both at a reset and at the start of the police, and the cars
    // would otherwise be listed twice.
    enemyRandom.clear();
    for (Object* car : EnemyManager::Instance()->GetAllRandomEnemies()) {
        enemyRandom.push_back(car->Get<ControllerEnemyRandom>());
    }
    enemyRandomXL = EnemyManager::Instance()->SpecialEnemy();
}

std::vector<ControllerEnemyRandom*> GameController::RandomEnemiesAndXL() const {
    std::vector<ControllerEnemyRandom*> cars(enemyRandom.begin(), enemyRandom.end());
    // The XL car may be absent. Leaving it out here spares the callers a null test of their own.
    if (enemyRandomXL) cars.push_back(enemyRandomXL);
    return cars;
}

std::vector<Controller*> GameController::GetActiveEnemies() const {
    std::vector<Controller*> active;
    for (ControllerEnemyRandom* car : RandomEnemiesAndXL()) {
        if (car->IsRunning()) active.push_back(car);
    }
    return active;
}

void GameController::InitEnemyRandom() {
    TakeEnemiesFromRoster();
    for (ControllerEnemyRandom* car : RandomEnemiesAndXL()) car->EnableAt(posStartEnemies);
    // The wait for the XL car counts from the moment the police are ready, not from the start of
    // the race.
    enemyXLtime = GameTime();
}

void GameController::ResetEnemies() {
    enemyFollow->Owner().SetPosition(kPursuerParking);
    TakeEnemiesFromRoster();
    for (ControllerEnemyRandom* car : RandomEnemiesAndXL()) car->Owner().SetPosition(posStartEnemies);
}

void GameController::StopRandomEnemies() {
    for (ControllerEnemyRandom* car : RandomEnemiesAndXL()) car->Stop(Vec3(0));
}

void GameController::DisableEnemies() {
    if (enemyFollow) enemyFollow->Disable();
    DisableRandomEnemies();
}

void GameController::DisableRandomEnemies() {
    for (ControllerEnemyRandom* car : RandomEnemiesAndXL()) car->Disable();
}

void GameController::UpdateEnemies() {
    if (BossManager::Instance()->BossHasAppeared() || !enemyRandInitialized) return;
    if (raceTime <= initEnemyRandomTime + 0.1f || GameTime() - newEnemyTime <= kSecondsBetweenEnemies) return;
    // Rolled on each frame that gets this far, so the odds are per frame. A failed roll also puts
    // off UpdateEnemyCount.
    if (!PassesOdds(newEnemyOdds)) return;
    // The tutorial sends a single car.
    if (tutorial && (tutorialPoliceInitialized || PoliceHitsSoFar() != policeHitsBeforeTutorialStart)) return;

    UpdateEnemyCount();
    if (IsEnemyXLDue() && enemyRandomXL->isAvailable() && enemyRandomXL->Run()) {
        newEnemyTime = enemyXLtime = GameTime();
        return;
    }
    // numEnemies limits how far down the list a car may be taken: at 2, just the first two can be
    // sent, however many the roster holds. The first one that is available and accepts Run() ends
    // the search.
    for (int i = 0; i < numEnemies && i < std::ssize(enemyRandom); ++i) {
        if (enemyRandom[i]->isAvailable() && enemyRandom[i]->Run()) {
            tutorialPoliceInitialized = true;
            newEnemyTime = GameTime();
            return;
        }
    }
}

// One more car is allowed in each window of the schedule. After that the count rises and dips in waves.
void GameController::UpdateEnemyCount() {
    const int most = EnemyManager::Instance()->MaxRandomEnemies();
    const int windows = static_cast<int>(moreEnemiesTimeMin.size());
    // With three windows and room for five cars, a count of 1 draws its next time from entry 1 and
    // becomes 2, then draws from entry 2 and becomes 3. At 3 there is no entry left to read, so it
    // waits out the last time drawn, becomes 4, and the waves take over.
    if (!enemyWaves && numEnemies <= windows && numEnemies < most) {
        if (raceTime <= moreEnemiesTime) return;
        if (numEnemies < windows) {
            moreEnemiesTime = RandomFloat(moreEnemiesTimeMin[numEnemies], moreEnemiesTimeMax[numEnemies]);
        }
        ++numEnemies;
        return;
    }

    const auto waveLength = [this] { return RandomFloat(waveEnemiesDurationMin, waveEnemiesDurationMax); };
    if (!enemyWaves) {
        enemyWaves = true;
        waveEnemiesTime = raceTime + waveLength();
    }
    if (raceTime <= waveEnemiesTime) return;
    const bool rising = numEnemies < most;
    // Once the count has reached the most allowed, it swings between that and one less. With a
    // most of 5, it stays at 5 for a full wave length and at 4 for half of one.
    numEnemies = rising ? numEnemies + 1 : most - 1;
    waveEnemiesTime = raceTime + waveLength() * (rising ? 1 : 0.5f);
}

bool GameController::IsEnemyXLDue() const {
    const float waited = GameTime() - enemyXLtime;
    // With limits of 20 and 40 seconds, the car never comes before 20, comes by chance up to 40,
    // and is certain to be due after that.
    return waited > enemyXLtimeMax || (waited > enemyXLtimeMin && PassesOdds(enemyXLodds));
}

int GameController::PoliceHitsSoFar() {
    return TruncateToInt(Missions::Instance()->PoliceHits());
}

}  // namespace game
