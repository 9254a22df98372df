#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace engine {
class AnimationClip;
}

namespace game {

class CameraFollow;
class Controller;
class ControllerEnemyFollow;
class ControllerEnemyRandom;

// Owns a run from its intro to the end of its results: score, speed, police, save-me and the first-run tutorial.
class GameController final : public Component, public Singleton<GameController> {
public:
    // The lane borders at which crossing cars stop: those driving right, then those driving left.
    struct CrossStop {
        std::array<int, 2> stop{};

        void Describe(Fields& fields);
    };

    struct TutorialStep {
        std::string id_NeverChange;
        Ref<Object> gui;   // the hint's sprite, if any
        std::string text;  // the term shown with the hint

        const std::string& GetId() const { return id_NeverChange; }
        bool IsDone() const { return done; }
        void SetDone(bool value) { done = value; }
        void Describe(Fields& fields);

    private:
        bool done = false;
    };

    // Where idle police cars are parked.
    static constexpr Vec3 posStartEnemies{0, 100, -100};

    Event<> OnPlay;
    // A reset point: raised at game over, on leaving a run and also before every intro.
    Event<> OnGameFinished;
    Event<> OnPlayerUsedSaveMe;
    Event<> OnTutorialStart;
    Event<> OnTutorialFinished;

    // Life cycle.
    Routine Play();
    void StartPlaying();
    void EndPlaying();
    void ResetGame();
    void OnPause();
    Routine OnScorePanelOpened();
    // Still true on the result screens.
    bool IsPlaying() const { return gameplay; }
    bool IsInitialized() const { return initialized; }
    bool PlayerIsOnGameplay() const;
    bool PlayerIsRunning() const;

    // Save-me. The car's Dead routine watches the deadline.
    void SetWaitTimeSaveMe();
    float GetWaitTimeSaveMe() const { return waitTimeSM; }
    void PauseSaveMeCountDown();
    void ResumeSaveMeCountDown();
    bool IsSaveMeCountDownHeld() const { return pauseSaveMe; }
    void ResetSaveMe();
    int GetSaveMeCost() const;
    void SaveMe();

    // Consumables.
    void GotImpulse(int num);
    void GotShield(int num);
    void GotFullMultiply(int num);
    void ResetFullMultiplyValue() { raceMultiplyValue = minfullMultiplyValue; }
    // Every coin picked up counts double.
    int CoinFactor() const { return 2 * coinMultiplyValue; }

    // Vehicles.
    Controller* GetPlayerController() const { return player; }
    ControllerEnemyFollow* GetEnemyFollowController() const { return enemyFollow; }
    const std::vector<Ref<ControllerEnemyRandom>>& GetEnemyRandomController() const { return enemyRandom; }
    ControllerEnemyRandom* GetEnemyRandomControllerXL() const { return enemyRandomXL; }
    std::vector<ControllerEnemyRandom*> RandomEnemiesAndXL() const;
    std::vector<Controller*> GetActiveEnemies() const;
    float GetEnemyFollowDistance() const { return enemyFollowDistance; }
    void StopRandomEnemies();
    void DisableEnemies();
    void DisableRandomEnemies();

    // The street.
    static constexpr float GetSizeLaneX() { return 1.8f; }
    static constexpr float GetLeftLaneX() { return -GetSizeLaneX(); }
    static constexpr float GetMiddleLaneX() { return 0; }
    static constexpr float GetRightLaneX() { return GetSizeLaneX(); }
    const std::array<float, 4>& GetCrossBorders() const { return crossBorders; }
    float GetSpeedTotalInc() const { return speedAdd * static_cast<float>(countAddSpeed); }

    // Tutorial.
    void TutorialInit();
    // Reports an action of the player's. In or out of the tutorial, this also switches the car's input on.
    void TutorialStepDone(std::string_view idStepDone, const std::string& label);
    void PassFirstStep();
    void PassSecondStep();
    void TutorialHide();
    void TutorialReset();
    // Runs under the name "EndTutorial".
    Routine EndTutorial();
    bool IsDoingTutorial() const { return tutorial; }
    bool Tutorial() const { return tutorial; }
    void SetTutorial(bool value) { tutorial = value; }
    bool IsSecondStepPassed() const { return inStep2; }
    // -1 when no step has that id.
    int GetTutorialStepInd(std::string_view id) const;
    bool IsAtTutorialStep(std::string_view id) const { return tutorial && tutorialStep == GetTutorialStepInd(id); }

    void Describe(Fields& fields) override;

    // Tuning. Speeds are units per second, times seconds and odds percentages.
    float speedAddEveryDistance = 20;
    float speedAdd = 0.1f;
    float speedMax = 20;
    float speedLessSideHit = 2.7f;
    int minfullMultiplyValue = 1;
    float saveMeTime = 3;
    float resumeTime = 3;
    int consumibleItemsMax = 9999;
    Vec3 posStartSaveMe{0, 1.1f, 14};

    float scoreMax = 1'000'000'000;
    float scoreAddObs = 50;
    float scoreAddEnemy = 500;
    float scoreAddEnemyXL = 1000;
    float scoreAddItem = 100;
    float scoreAddRamp = 50;
    float scoreAddRampBus = 100;
    float scoreAddFall = 100;
    int coinsAddEnemy = 10;
    int coinsAddEnemyXL = 100;

    float enemyFollowDistanceDefault = 4;
    float enemyFollowDistanceSmall = 3.2f;
    float newEnemyOdds = 85;
    float enemyXLtimeMin = 45;
    float enemyXLtimeMax = 60;
    float enemyXLodds = 5;
    // The windows of race time in which one more police car is allowed.
    std::vector<float> moreEnemiesTimeMin{70, 120};
    std::vector<float> moreEnemiesTimeMax{90, 150};
    float waveEnemiesDurationMin = 45;
    float waveEnemiesDurationMax = 60;
    float enemyStayDuration = 1;
    float enemyStayTime = 60;

    bool nearCrossStop = true;
    float nearCrossDistBefore = 30;
    float nearCrossDistAfter = 0;
    std::vector<CrossStop> crossStops;

    float missionSymbolMinTime = 15;
    float magicBoxMinTime = 60;
    float magicBoxOdds = 4;
    float collectMinTime = 60;
    float collectOdds = 50;
    float billMinTime = 60;
    float billOdds = 50;
    float verticalObstacleMinTime = 15;
    float verticalObstacleIniTime = 60;
    float verticalObstacleMoreTime = 180;
    float verticalCoinsMinTime = 60;
    float verticalCoinsIniTime = 70;

    // Moving obstacles find their drive animation by the names of these clips.
    std::shared_ptr<AnimationClip> itemBwClip;
    std::shared_ptr<AnimationClip> itemFwClip;

    // The scene.
    Ref<CameraFollow> cameraFol;
    Ref<Object> cloudParticles;
    Ref<Object> billParticles;
    Ref<Object> roadParticles;
    Ref<Object> newspaperParticles;
    Ref<Object> dustParticles;
    Ref<Object> rainParticles;
    Ref<Object> snowParticles;
    Ref<Object> lightningParticles;
    std::vector<TutorialStep> tutorialSteps;
    Ref<Object> tutorialColliders;
    int tutorialGUIoffset = 350;  // half the width of a hint's sweep

    // The run.
    Ref<Controller> player;
    Ref<ControllerEnemyFollow> enemyFollow;
    std::vector<Ref<ControllerEnemyRandom>> enemyRandom;
    Ref<ControllerEnemyRandom> enemyRandomXL;
    bool saveMeUsed = false;  // ever, on this device
    bool firstPlay = false;
    int tutorialStep = 0;  // the number of steps done
    float raceTime = 0;
    int countAddSpeed = 0;
    int magicBoxCount = 0;
    int coinMultiplyValue = 1;
    int billMultiplyValue = 1;
    int raceMultiplyValue = 1;
    int raceShieldHits = 0;
    int raceTapTurbo = 0;
    // The race time at which each kind was last laid.
    float missionSymbolTime = 0;
    float magicBoxTime = 0;
    float collectTime = 0;
    float billTime = 0;
    float verticalObstacleTime = 0;
    float verticalCoinsTime = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void DescribeTuning(Fields& fields);
    void DescribeState(Fields& fields);
    void InitCrossBorders();
    void InitCamera();
    void InitGame();
    void InitPlayer();
    void InitEnemyFollow();
    void InitTimes();
    void InitParticles();
    void HideMenuParticles();
    void CountSaveMe();

    void UpdateGame();
    void UpdateDistance();
    void GrantAchievements();
    void UpdateSpeed();
    void UpdateParticles();

    bool IsTimeToInitEnemies() const;
    void InitEnemyRandom();
    void TakeEnemiesFromRoster();
    void UpdateEnemies();
    void UpdateEnemyCount();
    bool IsEnemyXLDue() const;
    void ResetEnemies();
    static int PoliceHitsSoFar();

    void TutorialUpdateGUI();
    void TutorialGUIStep(const TutorialStep& step);
    void TutorialGUIEnemyStep(const TutorialStep& step);
    bool IsInCorrectTutorialLane() const;
    void BlinkHint(Object& hint);
    void HideHints(const TutorialStep* except = nullptr);

    bool gameplay = false;
    bool updateGame = false;
    bool initialized = false;
    float waitTimeSM = 0;  // on the game clock
    bool pauseSaveMe = false;
    float distanceCheck = 0;
    std::array<float, 4> crossBorders{};

    float enemyFollowDistance = 0;
    bool enemyRandInitialized = false;
    int numEnemies = 0;
    bool enemyWaves = false;
    float moreEnemiesTime = 0;  // race time
    float waveEnemiesTime = 0;  // race time
    float newEnemyTime = 0;     // game clock
    float enemyXLtime = 0;      // game clock

    bool tutorial = false;
    float tutorialStepDoneTime = 0;
    float tutorialBlinkCont = 0;
    bool tutorialBlink = true;
    bool inStep1 = false;
    bool inStep2 = false;
    int policeHitsBeforeTutorialStart = 0;
    bool tutorialPoliceInitialized = false;
};

}  // namespace game
