/*
 * Takes a run from the intro to its end. Play moves the two cars through the intro and hands over
 * to StartPlaying, whose InitGame sets up the vehicles and the GameAttribute record and then lets
 * OnFrame call UpdateGame. After a crash, SaveMe puts the same run back on the road, while
 * ResetGame banks the loot and starts the results. EndPlaying clears the flags and counters that
 * the next run relies on.
 */
#include "game/run/game_controller.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/random.h"
#include "game/foundation/game_data.h"
#include "game/foundation/purchase_info.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/police/boss_manager.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy_manager.h"
#include "game/run/animator_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/services/app_event_handler.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

constexpr int kFirstPlayStock = 3;

// The intro's two cars. They move by a fixed step per frame, and the getaway car only pulls away as the police close
// in.
struct IntroChase {
    // The distance at which the getaway car starts to move; Play moves only the police until the
    // gap is this small.
    static constexpr float kAlarmGap = 8;

    float Gap() const { return std::abs(car->Position().z - police->Position().z); }
    void MovePolice() const { police->MoveInWorld(kForward * step); }
    void MoveBoth() const {
        const float gap = Gap();
        // At a gap of 8 the car stands still, at 6 it moves a quarter of a step and just above 4
        // about half. From 4 down it takes the full step, so these moves no longer shrink the gap.
        // Callers first bring the gap down to kAlarmGap, which keeps the fraction from going
        // negative.
        car->MoveInWorld(kForward * (gap > kAlarmGap / 2 ? Lerp(0, step, (kAlarmGap - gap) / kAlarmGap) : step));
        MovePolice();
    }

    Ref<Object> car;
    Ref<Object> police;
    float step;
};

}  // namespace

REGISTER_COMPONENT(GameController);

void GameController::OnCreate() {
    Register(this);
    HideMenuParticles();
}

void GameController::OnStart() {
    firstPlay = GameData::LoadFirstPlay();
    saveMeUsed = GameData::LoadUsedSaveMe();
    tutorial = GameData::LoadTutorial();
    enemyFollowDistance = enemyFollowDistanceDefault;
    ResetFullMultiplyValue();
    cloudParticles->SetActive(false);

    // Until the tutorial is finished, every start finds the same stock.
    if (firstPlay) {
        ShopCharacter& shop = *ShopCharacter::Instance();
        shop.SetImpulsesOwned(0);
        shop.SetShieldsOwned(0);
        shop.SetFullMultiplysOwned(0);
        shop.AddImpulses(kFirstPlayStock);
        shop.AddShields(kFirstPlayStock);
        shop.AddFullMultiplys(kFirstPlayStock);
    }

    InitCrossBorders();
    // OnCreate of the record may not have run yet; GameAttribute::Instance then looks the
    // component up itself.
    GameAttribute::Instance()->OnPauseStateChanged.Add(this, &GameController::OnPause);
}

void GameController::OnFrame() {
    // Race time also runs through a pause, so the police and the pickups don't wait for it.
    if (gameplay && !BossManager::Instance()->BossHasAppeared()) raceTime += FrameTime();
    // waitTimeSM is a deadline, so pushing it on by each frame's time freezes what is left. Held
    // at 101 with a deadline of 103, it stands at 107 when the clock reaches 105: still 2 seconds.
    if (pauseSaveMe) waitTimeSM += FrameTime();
    if (updateGame) UpdateGame();
}

bool GameController::PlayerIsOnGameplay() const {
    return GameAttribute::Instance()->IsTicking() && PatternSystem::Instance()->GetLoadingComplete();
}

bool GameController::PlayerIsRunning() const {
    return GameAttribute::Instance()->life > 0 && PlayerIsOnGameplay();
}

Routine GameController::Play() {
    co_await NextFrame();
    MainMenuSceneController& stage = *MainMenuSceneController::Instance();
    SettingMaterial& shading = *SettingMaterial::Instance();
    shading.SnowMoving();
    StartRoutine(shading.SmoothStartWeather());
    GUIController::Instance()->StartPlaying();
    stage.StartAnimation();
    SoundManager::Instance()->Play("Bank");

    // The phases below are timed from this moment against the camera clip. For a clip of 10
    // seconds, the police set off after 4 and the chase loop ends at 9.99.
    const float began = GameTime();
    const float length = cameraFol->Get<ClipAnimation>()->Find("Ini")->Length();
    while (GameTime() < began + length / 2.5f) co_await NextFrame();

    stage.StartEnemyAnimation();
    // With the default starterSpeed of 5 the step is 0.085 units per frame.
    const IntroChase chase{ShopCharacter::Instance()->GetPlayer(), &EnemyManager::Instance()->FollowerEnemy()->Owner(),
                           0.017f * GameAttribute::Instance()->starterSpeed};
    chase.car->Get<Controller>()->EnablePilot();
    stage.DisableSkinDommy();
    // Ends by distance and not by time. If it outlasts the clip, the next loop is simply skipped.
    while (chase.Gap() > IntroChase::kAlarmGap) {
        co_await NextFrame();
        chase.MovePolice();
    }

    stage.AnimationRace(ShopCharacter::Instance()->GetSelectedCar());
    while (GameTime() < began + length - 0.01f) {
        co_await NextFrame();
        chase.MoveBoth();
    }

    SoundManager::Instance()->Play("InitSkid");
    SoundManager::Instance()->Play("InitSkidBang");
    stage.EndEnemyAnimation();
    stage.EndAnimation();
    InitCamera();
    // The cars have to keep moving while the camera swings round, or they would stand still until
    // the run starts.
    while (!cameraFol->IsLookingForward()) {
        co_await NextFrame();
        chase.MoveBoth();
    }

    if (!tutorial) {
        GUIController::Instance()->EnablePauseBtt();
        GUIController::Instance()->ShowConsumiblesBtt();
    }
    StartPlaying();
}

void GameController::InitCamera() {
    cameraFol->Init(*ShopCharacter::Instance()->GetPlayer());
}

void GameController::StartPlaying() {
    GameData::CountRace();
    gameplay = true;
    TutorialInit();
    InitGame();
}

void GameController::InitGame() {
    InitTimes();
    // By default the first extra police car is allowed at a race time between 70 and 90 seconds.
    // Both lists need at least one entry.
    moreEnemiesTime = RandomFloat(moreEnemiesTimeMin.front(), moreEnemiesTimeMax.front());
    numEnemies = EnemyManager::Instance()->MaxRandomEnemies() > 0 ? 1 : 0;
    enemyWaves = false;

    // One property of the car picks both distances, so camera and pursuer change together: the
    // pursuer follows at 3.2 instead of 4.
    const bool nearer = ShopCharacter::Instance()->SelectedVehicleData().CameraNearer();
    cameraFol->SetTargetDistance(nearer ? cameraFol->distanceSmall : cameraFol->distanceDefault);
    enemyFollowDistance = nearer ? enemyFollowDistanceSmall : enemyFollowDistanceDefault;

    InitParticles();
    InitPlayer();
    InitEnemyFollow();
    enemyRandomXL = EnemyManager::Instance()->SpecialEnemy();
    // Has to follow InitEnemyFollow, because Init opens a chase window and that uses enemyFollow
    // without a null check.
    GameAttribute::Instance()->Init();

    enemyRandInitialized = false;
    updateGame = true;
    initialized = true;
    // Raised last, so listeners find the player, the pursuer and the record ready.
    OnPlay.Raise();
}

void GameController::InitPlayer() {
    Object& car = *ShopCharacter::Instance()->GetPlayer();
    player = car.Get<Controller>();
    ColliderSpawnCheck::Instance()->SetPlayer(&car);
    player->InitPlayer();
}

void GameController::InitEnemyFollow() {
    enemyFollow = EnemyManager::Instance()->FollowerEnemy();
    enemyFollow->Enable();
    StartRoutine(enemyFollow->Run());
}

void GameController::OnPause() {
    if (GameAttribute::Instance()->pause) {
        SoundManager::Instance()->PauseGameplaySounds();
    } else {
        SoundManager::Instance()->ResumeGameplaySounds();
    }
}

void GameController::SetWaitTimeSaveMe() {
    // An absolute time on the game clock: called at 100 with the default 3 seconds, it gives 103.
    waitTimeSM = GameTime() + saveMeTime;
}

void GameController::PauseSaveMeCountDown() {
    pauseSaveMe = true;
    SoundManager::Instance()->Pause("SaveMe");
}

void GameController::ResumeSaveMeCountDown() {
    pauseSaveMe = false;
    SoundManager::Instance()->Play("SaveMe");
}

void GameController::ResetSaveMe() {
    waitTimeSM = 0;
    pauseSaveMe = false;
    SoundManager::Instance()->Stop("SaveMe");
}

int GameController::GetSaveMeCost() const {
    // The first save-me ever is free and leaves saveMeCount at 0, so the next costs 1, then 2,
    // then 3. ResetAttributes zeroes the count, which brings the price back to 1 in a new run.
    return saveMeUsed ? GameAttribute::Instance()->saveMeCount + 1 : 0;
}

void GameController::SaveMe() {
    // The Dead routine watches the save-me deadline, so it is stopped before the run is put back
    // together.
    player->StopRoutine("Dead");
    pauseSaveMe = false;
    // A revival in the tutorial starts the tutorial over and isn't counted, so it doesn't use up
    // the free one.
    if (tutorial) {
        TutorialInit();
    } else {
        GUIController::Instance()->EnablePauseBtt();
        CountSaveMe();
        SoundManager::Instance()->Play("BuyClick");
    }

    GameAttribute& run = *GameAttribute::Instance();
    run.ResetAttributesSaveMe();
    run.ResetSceneElements();
    cameraFol->Reset();
    StopRandomEnemies();
    ResetEnemies();
    run.ResetController();
    // ResetAttributesSaveMe leaves the speed alone. This restores what the distance has earned,
    // without nitro or a side hit's loss.
    run.speed = run.GetSpeedWithoutEffects();

    player->UpdateAnimationSpeed(1);
    player->EnableUpdateAction();
    player->StartRoutine(player->Flashing());
    // Comes after ResetController, which has just put the driver in the idle animation.
    if (AnimatorController* driver = player->GetAnimatorController()) driver->CharacterRun();
    enemyFollow->TurnPoliceLightsOff();
    enemyFollow->EnableUpdateAction();

    OnPlayerUsedSaveMe.Raise();
    GUIController::Instance()->ShowConsumiblesBtt();
}

void GameController::CountSaveMe() {
    if (saveMeUsed) {
        ++GameAttribute::Instance()->saveMeCount;
    } else {
        saveMeUsed = true;
        // Written to disk at once, so that a restart doesn't bring the free save-me back.
        GameData::SaveUsedSaveMe(true);
        GameData::SaveToDisk();
    }
    Missions::Instance()->OnPlayerUsesSaveMe();
}

// Needs a player, and leaves gameplay and updateGame set; EndPlaying clears them.
void GameController::ResetGame() {
    OnGameFinished.Raise();
    {
        // The nitro charges left over and the run's loot are banked in one write.
        GameData::Transaction transaction;
        player->ResetImpulses();
        GameAttribute::Instance()->isPlaying = false;
        SettingMaterial::Instance()->ResetCurve();
        player->StopAllRoutines();
        player->SetEnabled(false);
        GameData::SaveRace();
    }
    GUIController& gui = *GUIController::Instance();
    gui.StartRoutine(gui.EndRace());
    pauseSaveMe = false;
    AppEventHandler::UpdateAddRaces();
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

void GameController::EndPlaying() {
    OnGameFinished.Raise();
    gameplay = updateGame = initialized = false;
    InitTimes();
    GameAttribute::Instance()->Reset();
    // Written straight to the flags, so OnPauseStateChanged isn't raised and OnPause doesn't run.
    GameAttribute::Instance()->pause = GameAttribute::Instance()->suspended = false;
    DisableEnemies();
    GUIController::Instance()->StopPlaying();
    // With no increments left, GetSpeedWithoutEffects is back at starterSpeed, unless speedMax is
    // lower.
    countAddSpeed = 0;
    distanceCheck = 0;
    cloudParticles->SetActive(false);
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

Routine GameController::OnScorePanelOpened() {
    // Makes the body a coroutine, one that finishes without waiting.
    co_return;
}

void GameController::GotImpulse(int num) {
    // As in the two methods below, the amount goes straight to the stock in ShopCharacter; no copy
    // is kept here.
    ShopCharacter::Instance()->AddImpulses(num);
}

void GameController::GotShield(int num) {
    ShopCharacter::Instance()->AddShields(num);
}

void GameController::GotFullMultiply(int num) {
    ShopCharacter::Instance()->AddFullMultiplys(num);
}

}  // namespace game
