/*
 * Keeps the score, speed, life and side-hit state of the current run and times its chase windows.
 * Init clears the record for a new run, while ResetAttributesSaveMe keeps what the run has earned;
 * both call StartSideHitCounter to open a window. That loads two countdowns and starts a routine
 * which lowers them frame by frame while IsTicking holds. The vehicles are reached through
 * GameController, whose enemyFollow must be set before a window opens.
 */
#include "game/run/game_attribute.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "game/foundation/saturating.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/animator_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/character_particles_controller.h"
#include "game/run/game_controller.h"
#include "game/shop/missions.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

// At every other step of the tutorial the car stops dead.
constexpr int kGentleBrakeStep = 4;

// The player, the pursuer and the XL car may be null, so nulls are erased and callers can use each
// pointer unchecked.
std::vector<Controller*> VehiclesOfTheRun() {
    const GameController& game = *GameController::Instance();
    std::vector<Controller*> vehicles{game.player, game.enemyFollow};
    for (Controller* car : game.RandomEnemiesAndXL()) vehicles.push_back(car);
    std::erase(vehicles, nullptr);
    return vehicles;
}

}  // namespace

REGISTER_COMPONENT(GameAttribute);

// With nothing registered yet, finds the holder by its object name and registers its component, so
// later calls skip the search.
GameAttribute* GameAttribute::Instance() {
    if (!Singleton::Instance()) {
        if (Object* holder = FindObject("GameSingleton")) Register(holder->Get<GameAttribute>());
    }
    return Singleton::Instance();
}

void GameAttribute::OnCreate() {
    Register(this);
}

void GameAttribute::OnStart() {
    // With the default 20 this gives 10 seconds. It has to run before Init, which opens the first
    // window with this value.
    starterFirstSideHitCounterReset = starterSideHitCounterReset * 0.5f;
}

void GameAttribute::Init() {
    Missions& missions = *Missions::Instance();
    missions.SetMissionGroupRace(missions.GetMissionGroup());
    GUIController::Instance()->UpdateInfoMissions(false);
    PatternSystem::Instance()->ResetCounters();
    // Has to come before the counter starts: it writes the full window length, which
    // StartSideHitCounter then replaces with the shorter first one.
    ResetAttributes();
    StartSideHitCounter(0, true);
}

void GameAttribute::ResetAttributes() {
    isPlaying = true;
    pause = suspended = false;
    speed = starterSpeed;
    life = starterLife;
    distance = 0;
    coin = bill = saveMeCount = 0;
    sideHit = starterSideHit;
    sideHitCounterReset = starterSideHitCounterReset;
    sideHitCounterSlow = starterSideHitCounterSlow;
    Missions::Instance()->ResetMissionAttributes();
}

// Leaves distance, coin, bill, saveMeCount and speed as they are; GameController::SaveMe sets the
// speed afterwards.
void GameAttribute::ResetAttributesSaveMe() {
    life = starterLife;
    sideHit = starterSideHit;
    StartSideHitCounter(0, true);
    pause = suspended = false;
    isPlaying = true;
    PatternSystem::Instance()->ResetCountersSaveMe();
}

void GameAttribute::Reset() {
    PatternSystem::Instance()->ResetCounters();
    ResetSceneElements();
    if (CameraFollow* camera = CameraFollow::Instance()) camera->Reset();
    ResetController();
    if (Controller* player = GameController::Instance()->player) player->EndFullMultiply();
    // Ends the countdown routine, and also the pursuer's Run that StartSideHitCounter started on
    // this component.
    StopAllRoutines();
}

void GameAttribute::ResetSceneElements() {
    PatternSystem::Instance()->Reseted();
}

void GameAttribute::ResetController() {
    if (Controller* player = GameController::Instance()->player) {
        player->Reset();
        player->DisablePhysics();
        player->particles->DisableAll();
        if (AnimatorController* driver = player->GetAnimatorController()) driver->PlayerIdle();
    }
    if (Controller* pursuer = GameController::Instance()->enemyFollow) {
        pursuer->Reset();
        pursuer->DisablePhysics();
    }
    SoundManager::Instance()->FadeOut("Nitro", 0.5f);
}

void GameAttribute::Pause() {
    for (Controller* vehicle : VehiclesOfTheRun()) vehicle->Animation(0);
    if (Controller* player = GameController::Instance()->player) player->particles->PauseNitro();
    SoundManager::Instance()->PlayPauseMusic();
    // The flag changes before the event is raised, because GameController::OnPause reads it to
    // choose between pausing and resuming the sounds.
    pause = true;
    OnPauseStateChanged.Raise();
}

void GameAttribute::Resume() {
    AudioListener::SetVolume(1);
    for (Controller* vehicle : VehiclesOfTheRun()) vehicle->Animation(vehicle->GetAnimationSpeed());
    if (Controller* player = GameController::Instance()->player) player->particles->ResumeNitro();
    SoundManager::Instance()->StopPauseMusic();
    pause = false;
    OnPauseStateChanged.Raise();
}

void GameAttribute::StartSideHitCounter(float restoreSpeed, bool firstTime) {
    const GameController& game = *GameController::Instance();
    StartRoutine(game.enemyFollow->Run());
    if (game.IsDoingTutorial()) {
        // The countdown loop runs until both counters are spent, so in the tutorial the window
        // closes with the slow phase, after 5 seconds by default instead of 20.
        sideHitCounterReset = sideHitCounterSlow;
    } else {
        sideHitCounterReset = firstTime ? starterFirstSideHitCounterReset : starterSideHitCounterReset;
    }
    sideHitCounterSlow = starterSideHitCounterSlow;
    StartRoutine(UpdateSideHitCounter(restoreSpeed));
}

Routine GameAttribute::UpdateSideHitCounter(float restoreSpeed) {
    speedHeldBack = restoreSpeed;
    // The exchange leaves zero behind, so repeated calls pay out once: with 2.7 held back at speed
    // 8, the first call gives 10.7 and later ones add nothing.
    const auto giveSpeedBack = [this] { speed += std::exchange(speedHeldBack, 0.0f); };
    // Ends when both counters run out, when life is gone or when the side hit is restored. A pause
    // doesn't end it; the loop keeps waiting without counting.
    while ((sideHitCounterReset > 0 || sideHitCounterSlow > 0) && life > 0 && !SideHitRestored()) {
        if (IsTicking()) {
            sideHitCounterReset -= FrameTime();
            sideHitCounterSlow -= FrameTime();
        }
        if (sideHitCounterSlow <= 0) giveSpeedBack();
        co_await NextFrame();
    }
    // The pursuer restores the points once it has dropped back.
    GameController::Instance()->enemyFollow->Stop();
    // A restoration during the slow phase leaves the loop before the speed was returned, so it is
    // returned here. After a death it stays held back until the next counter overwrites it.
    if (SideHitRestored()) giveSpeedBack();
}

void GameAttribute::ActiveShakeCamera() {
    CameraFollow::Instance()->ActiveShake();
}

// With the defaults, 30 increments of 0.1 on a starting 5 give 8, and from 150 increments on the
// cap of 20 holds.
float GameAttribute::GetSpeedWithoutEffects() const {
    const GameController& game = *GameController::Instance();
    return std::min(game.speedMax, starterSpeed + game.GetSpeedTotalInc());
}

void GameAttribute::SlowSpeedTutorial() {
    // At the gentle step each call takes off 0.5, so a speed of 5 needs ten calls to reach zero.
    speed = GameController::Instance()->tutorialStep == kGentleBrakeStep ? std::max(speed - 0.5f, 0.0f) : 0;
}

void GameAttribute::ScoreAdd(float addScore, const std::string& text) {
    const GameController& game = *GameController::Instance();
    if (game.IsDoingTutorial()) return;

    int factor = Missions::Instance()->GetScoreMultiplyReward();
    // The order matters: the first bonus multiplies and the full one adds. A mission factor of 3
    // with multiplyValue 2 and raceMultiplyValue 1 gives 3 * 2 + 1 = 7, so 50 points become 350.
    if (game.player->IsMultiplyActive()) factor *= multiplyValue;
    if (game.player->IsFullMultiplyActive()) factor += game.raceMultiplyValue;
    const float points = static_cast<float>(factor) * addScore;
    if (AddPoints(points)) GUIController::Instance()->TextAdd(fmt::format("{}{}", text, points), false);
}

bool GameAttribute::AddPoints(float points) {
    // Points are dropped whole, not trimmed to fit, and a sum exactly at scoreMax is refused too.
    // The missions hear only of points that counted.
    if (distance + points >= GameController::Instance()->scoreMax) return false;
    distance += points;
    Missions::Instance()->AddDistance(points);
    return true;
}

void GameAttribute::AddCoins(float coinAmount) {
    const float coins = coinAmount * static_cast<float>(GameController::Instance()->CoinFactor());
    // The run counts whole coins while the missions get the fraction as well: 1.25 at a factor of
    // 2 adds 2 here and 2.5 there.
    coin = SaturatingAdd(coin, TruncateToInt(coins));
    Missions::Instance()->AddCoins(coins);
    GUIController::Instance()->HighlightCoinIcon();
}

void GameAttribute::Describe(Fields& fields) {
    FIELD(starterSpeed);
    FIELD(starterLife);
    FIELD(starterSideHit);
    FIELD(sideHitMax);
    FIELD(starterSideHitCounterReset);
    FIELD(starterSideHitCounterSlow);
    FIELD(speed);
    FIELD(bill);
    STATE(distance);
    STATE(coin);
    STATE(isPlaying);
    STATE(pause);
    STATE(suspended);
    STATE(multiplyValue);
    STATE(saveMeCount);
    STATE(life);
    STATE(sideHit);
    STATE(sideHitCounterReset);
    STATE(sideHitCounterSlow);
}

}  // namespace game
