/*
 * Leads the player through an ordered list of tutorial steps, with tutorialStep as the index of
 * the current one. TutorialInit resets everything for a new attempt, or marks the tutorial as over
 * when it isn't wanted. While the run goes on, TutorialUpdateGUI picks and moves the hint for the
 * current step, and TutorialStepDone advances the index when the step that was done is the one
 * expected. The last step starts a routine that waits, clears and saves the tutorial flags, and
 * tells the other systems.
 */
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/gui_controller.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

// Larger than any list of steps, so each test of tutorialStep against the size of the list reads
// it as finished.
constexpr int kNoTutorialStep = 9'999'999;
constexpr float kSecondsBeforeHint = 0.5f;
constexpr float kSecondsBeforeEnd = 5;

void HideCaption() {
    GUIController::Instance()->DisableTutorialBack();
    GUIController::Instance()->DisableTutorialText();
}

void ShowHint(const GameController::TutorialStep& step) {
    step.gui->SetActive(true);
    GUIController::Instance()->EnableTutorialBack();
    GUIController::Instance()->EnableTutorialText(TranslationsManager::Instance()->GetTranslationWithFullId(step.text));
}

// Slides a hint between -reach and reach, over and over. `way` is -1 for leftward and 1 for rightward.
void SweepHint(Object& hint, int way, int reach) {
    Sprite& sprite = *hint.Get<Sprite>();
    const int width = sprite.Width();
    // Rightward with a reach of 200 and a width of 50, the left edge runs from -200 to 150 in
    // steps of 5 and then jumps back. A hidden hint starts afresh instead of going on from where
    // it was last seen.
    const int start = way > 0 ? -reach : reach - width;
    int left = (hint.IsActiveSelf() ? sprite.leftAnchor.absolute : start) + 5 * way;
    if (way > 0 ? left > reach - width : left < -reach) left = start;
    sprite.leftAnchor.absolute = left;
    sprite.rightAnchor.absolute = left + width;
}

void RaiseHint(Object& hint, int reach) {
    Sprite& sprite = *hint.Get<Sprite>();
    // With a reach of 300 the bottom starts at -160 and climbs by 2 per call up to -94, then drops
    // back. The reach must be above 234, or the start isn't below -94 and the hint stands still.
    if (sprite.bottomAnchor.absolute < -94) {
        sprite.bottomAnchor.absolute += 2;
        sprite.topAnchor.absolute += 2;
    } else {
        sprite.bottomAnchor.absolute = 140 - reach;
        sprite.topAnchor.absolute = 160 - reach + sprite.Width();
    }
}

}  // namespace

void GameController::TutorialInit() {
    for (Object* trigger : tutorialColliders->Children()) trigger->SetActive(tutorial);
    if (!tutorial) {
        tutorialStep = kNoTutorialStep;
        GUIController::Instance()->DisableTutorial();
        Vantor::Bridge::logEventGoogleAnalytics("Game", "Level1", "Start");
        return;
    }

    OnTutorialStart.Raise();
    GUIController::Instance()->EnableTutorial();
    TutorialHide();
    tutorialStep = 0;
    tutorialStepDoneTime = 0;
    for (TutorialStep& step : tutorialSteps) step.SetDone(false);
    inStep1 = inStep2 = false;

    // After a crash nothing of the last attempt may stay: its ram, its police car, its hold on the input or its ending.
    policeHitsBeforeTutorialStart = PoliceHitsSoFar();
    // Until UpdateGame sets enemyRandInitialized again, UpdateEnemies sends nothing and the enemy
    // step acts as if there were no police car.
    tutorialPoliceInitialized = enemyRandInitialized = false;
    if (player && player->IsInputBlocked()) player->EnableInput();
    // The routine may still be in its wait from the last attempt, and would end the new one
    // halfway through.
    StopRoutine("EndTutorial");
}

void GameController::TutorialReset() {
    tutorial = true;
    GameData::SaveTutorial(true);
}

int GameController::GetTutorialStepInd(std::string_view id) const {
    const auto found = std::ranges::find(tutorialSteps, id, &TutorialStep::GetId);
    // An unknown id gives -1, which is below any valid step, so callers that compare with >= see
    // it as already reached.
    return found == tutorialSteps.end() ? -1 : static_cast<int>(found - tutorialSteps.begin());
}

void GameController::PassFirstStep() {
    // Set before the call, because TutorialStepDone refuses the first two steps while their flags
    // are down. This ties "left" and "right" to indexes 0 and 1 of the list.
    inStep1 = true;
    TutorialStepDone("left", "SlideLeft");
}

void GameController::PassSecondStep() {
    inStep2 = true;
    TutorialStepDone("right", "SlideRightx2");
}

void GameController::TutorialStepDone(std::string_view idStepDone, const std::string& label) {
    // Comes before the tests, so input is given back even when the call is for the wrong step or
    // the tutorial is over.
    if (player) player->EnableInput();
    if (tutorialStep >= std::ssize(tutorialSteps)) return;
    TutorialStep& step = tutorialSteps[tutorialStep];
    if (step.GetId() != idStepDone || (tutorialStep == 0 && !inStep1) || (tutorialStep == 1 && !inStep2)) return;

    step.SetDone(true);
    ++tutorialStep;
    // Starts the pause before the next hint and the one second that the police wait for.
    tutorialStepDoneTime = raceTime;
    Vantor::Bridge::logEventGoogleAnalytics("Tutorial", "Step" + std::to_string(tutorialStep), label);
    // Equality holds just once, on the step that completes the list, so the ending is not started
    // twice.
    if (tutorialStep == std::ssize(tutorialSteps)) StartRoutine(EndTutorial(), "EndTutorial");
}

Routine GameController::EndTutorial() {
    HideHints();
    co_await Seconds(kSecondsBeforeEnd);
    GameAttribute& run = *GameAttribute::Instance();
    while (run.pause) co_await NextFrame();

    // The flag stays up during the wait, so until this line no distance points are earned and the
    // speed isn't raised.
    tutorial = false;
    // From here on nothing would release a car that is being held before an obstacle.
    run.speed = std::max(run.speed, run.starterSpeed);
    GameData::SaveTutorial(false);
    GameData::SaveFirstPlay(false);
    GameData::SaveToDisk();
    PatternSystem::Instance()->TutorialDone();
    GUIController::Instance()->OnTutorialFinished();
    OnTutorialFinished.Raise();
    Vantor::Bridge::logEventGoogleAnalytics("Game", "Level1", "Start_ftue");
}

void GameController::HideHints(const TutorialStep* except) {
    for (const TutorialStep& step : tutorialSteps) {
        // Steps are told apart by address, so `except` must point into tutorialSteps and not at a
        // copy.
        if (step.gui && &step != except) step.gui->SetActive(false);
    }
}

void GameController::TutorialHide() {
    HideHints();
    HideCaption();
}

void GameController::TutorialUpdateGUI() {
    if (tutorialStep >= std::ssize(tutorialSteps)) {
        HideCaption();
    } else if (IsInCorrectTutorialLane()) {
        TutorialHide();
    } else {
        const TutorialStep& step = tutorialSteps[tutorialStep];
        HideHints(&step);
        if (!step.gui) HideCaption();
        TutorialGUIStep(step);
    }
}

bool GameController::IsInCorrectTutorialLane() const {
    const bool onTheLeft = player->GetPositionStand() == Controller::Position::Left;
    // The second step accepts any position but Left, so its hint goes away as soon as the car has
    // left that side.
    return (tutorialStep == 0 && onTheLeft) || (tutorialStep == 1 && !onTheLeft);
}

void GameController::TutorialGUIStep(const TutorialStep& step) {
    const std::string& id = step.GetId();
    if (id == "shield") return;
    if (id == "enemy") {
        TutorialGUIEnemyStep(step);
        return;
    }
    if (!step.gui || raceTime - tutorialStepDoneTime < kSecondsBeforeHint) {
        HideCaption();
        return;
    }

    // The hint is moved before ShowHint switches it on, since SweepHint takes a hidden hint as the
    // sign to start over.
    if (id == "left") SweepHint(*step.gui, -1, tutorialGUIoffset);
    if (id == "right") SweepHint(*step.gui, 1, tutorialGUIoffset);
    if (id == "jump") RaiseHint(*step.gui, tutorialGUIoffset);
    ShowHint(step);
    // Must follow ShowHint, which switches the hint on and would undo the dark half of the blink.
    if (id == "nitro") BlinkHint(*step.gui);
}

// The player can't steer until the police car has drawn level.
void GameController::TutorialGUIEnemyStep(const TutorialStep& step) {
    // The front car is the one to watch, because UpdateEnemies searches the list from its start.
    const ControllerEnemyRandom* police = enemyRandInitialized && !enemyRandom.empty() ? enemyRandom.front() : nullptr;
    if (!police || !police->IsRunning() || police->IsReachingPlayer() || !step.gui) {
        player->BlockInput();
        TutorialHide();
        return;
    }
    player->EnableInput();
    // The hint points and sweeps towards the side on which the police car drives.
    const bool onTheRight = police->Owner().Position().x > player->Owner().Position().x;
    step.gui->Get<Sprite>()->flip = onTheRight;
    SweepHint(*step.gui, onTheRight ? 1 : -1, tutorialGUIoffset);
    ShowHint(step);
}

void GameController::BlinkHint(Object& hint) {
    hint.SetActive(tutorialBlink);
    // From zero, 13 visible calls bring the counter to 1.04 and 6 hidden ones to -0.16. After that
    // each round has 15 visible calls and 6 hidden ones.
    tutorialBlinkCont += tutorialBlink ? 0.08f : -0.2f;
    tutorialBlink = tutorialBlink ? tutorialBlinkCont < 1 : tutorialBlinkCont <= 0;
}

}  // namespace game
