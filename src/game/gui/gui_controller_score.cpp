/*
 * Runs the end of a race: a record popup, the reward popups, the mission popup and then the score
 * screen, where the results count up. EndRace() shows one popup at a time and waits until its
 * panel is inactive, so whatever closes a panel also moves the sequence forward. The record popup
 * closes on a touch and the mission popup on a timer. The count-up works from the run's figures in
 * GameAttribute and the stored totals in GameData, which must already include the run.
 */
#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/police/boss_manager.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr float kCountUpFrames = 100;
// From the opening of the mission-group popup.
constexpr float kSecondsUntilNextGroup = 2;
// Also counted from the opening of the popup, so it has to exceed kSecondsUntilNextGroup plus the
// time the rows take to shrink. Otherwise the panel closes first and the new group opens it again.
constexpr float kSecondsUntilClose = 4.5f;

// A number on its way up. Its last step may overshoot for a frame.
struct Counter {
    // Rounding the step up keeps it at 1 or more for a positive amount, so the count can't stall
    // and takes at most 100 steps. For 250 the step is 3: the value reaches 252 after 84 steps,
    // and the next Advance() sets it back to 250. An amount of 0 is never running.
    explicit Counter(double amount)
        : target(TruncateToInt(amount)), step(TruncateToInt(std::ceil(amount / kCountUpFrames))) {}

    bool IsRunning() const { return value < target; }
    void Advance() { value = IsRunning() ? SaturatingAdd(value, step) : target; }

    int target;
    int step;
    int value = 0;
};

int RunScore() {
    return TruncateToInt(GameAttribute::Instance()->distance);
}

// Makes the selected vehicle's display model the only one on show in the holder.
void ShowVehicleIn(Object& holder, Vec3 position, float yaw, float scale) {
    // Hiding comes before SetActive(true) below, since the model may itself be a child of this
    // holder from an earlier call.
    for (Object* earlier : holder.Children()) earlier->SetActive(false);
    Object& model = *ShopCharacter::Instance()->SelectedVehicleData().ShopInfo().Model();
    model.AttachTo(&holder);
    model.SetLocalPosition(position);
    model.SetLocalEulerAngles({0, yaw, 0});
    model.SetLocalScale(Vec3(scale));
    model.SetLayerRecursively(holder.Layer());
    model.SetActive(true);
    for (Object* part : model.Subtree()) {
        if (part->Name() == "Shadow") part->SetActive(false);
    }
}

// Takes the Ref by value, as the routine may outlive its caller's argument. The panel has to be
// active before the wait begins, or the routine ends at once.
Routine WhileShown(Ref<Object> panel) {
    while (panel->IsActive()) co_await NextFrame();
}

}  // namespace

void GUIController::DescribeScore(Fields& fields) {
    FIELD(finalScore);
    FIELD(finalCoins);
    FIELD(finalBills);
    FIELD(skinScore3D);
    FIELD(skinRecord3D);
    FIELD(skinRecordBack);
    FIELD(recordLb);
}

Routine GUIController::EndRace() {
    HideAll();
    // The run is in the record by now, so a tie with the old high score counts as a record too.
    if (RunScore() == GameData::LoadHighScore()) {
        GameData::OnRecordAchieved();
        // Stays set until ShowOnNewHighScore reads and clears it.
        showRecordLabel = true;
        OpenPanelInfoRecord();
        co_await WhileShown(panelInfoRecord);
    }
    co_await ShowRunRewards();
    OpenPanelScore();
    GameController& run = *GameController::Instance();
    run.StartRoutine(run.OnScorePanelOpened());
    if (run.IsPlaying()) co_await CountUpResults();
}

Routine GUIController::ShowRunRewards() {
    // One box, however many were picked up.
    if (GameController::Instance()->magicBoxCount > 0) {
        OpenPanelReward(RewardType::Box);
        co_await WhileShown(panelReward);
    }
    if (DailyMission* daily = DailyMission::Instance();
        daily->IsDailyMissionDone() && !daily->IsDailyMissionRewardDone()) {
        // The rewards share panelReward with the box, so one popup must be gone before the next
        // opens.
        daily->GiveReward();
        co_await WhileShown(panelReward);
    }
    if (CollectMission* collect = CollectMission::Instance();
        collect->IsCollectMissionDone() && !collect->IsCollectMissionRewardDone()) {
        collect->GiveReward();
        co_await WhileShown(panelReward);
    }
    if (Missions::Instance()->GetMissionGroup() != Missions::Instance()->GetMissionGroupRace()) {
        OpenPanelInfoMission();
        // Not awaited: the group change runs while this routine waits for the panel, which
        // CheckCloseInfoMissionScreen() gets closed.
        StartRoutine(ChangeInfoMissionGroup());
        co_await WhileShown(panelInfoMission);
    }
}

// The stored totals already hold the run, so they count up from what they were before it.
Routine GUIController::CountUpResults() {
    const GameAttribute& record = *GameAttribute::Instance();
    Counter nscore(record.distance);
    Counter ncoin(record.coin);
    Counter nbill(record.bill);
    // With 1250 coins stored and 250 from this run, the total counts up from 1000 to 1250.
    const int prevTotalCoins = GameData::LoadCoin() - record.coin;
    const int prevTotalBills = GameData::LoadBill() - record.bill;

    PlaySound("Score");
    while ((nscore.IsRunning() || ncoin.IsRunning() || nbill.IsRunning()) && GameController::Instance()->IsPlaying()) {
        ShowResults(nscore.value, ncoin.value, nbill.value);
        SetTotalCoins(SaturatingAdd(prevTotalCoins, ncoin.value));
        SetTotalBills(SaturatingAdd(prevTotalBills, nbill.value));
        for (Counter* counter : {&nscore, &ncoin, &nbill}) counter->Advance();
        co_await NextFrame();
    }
    StopSound("Score");
    // Final figures come from the targets and from storage, so neither an overshoot nor an early
    // end of play stays on the screen.
    ShowResults(nscore.target, ncoin.target, nbill.target);
    SetTotalCoins(GameData::LoadCoin());
    SetTotalBills(GameData::LoadBill());
}

void GUIController::ShowResults(int points, int runCoins, int runBills) {
    SetNumber(*finalScore, points);
    SetNumber(*finalCoins, runCoins);
    SetNumber(*finalBills, runBills);
}

void GUIController::OpenPanelScore() {
    SetHighScore(GameData::LoadHighScore());
    SetAllPanelsActiveIf(false);
    panelScore->SetActive(true);
    ShowVehicleIn(*skinScore3D, {-36, -350, 30}, 0, 400);
    Vantor::Bridge::logEventGoogleAnalytics("Score", BossManager::Instance()->LevelReachedLastGame(),
                                            fmt::format("{}", GameAttribute::Instance()->distance));
    Vantor::Bridge::logScreenGoogleAnalytics("Score");
}

void GUIController::OpenPanelInfoRecord() {
    panelInfoRecord->SetActive(true);
    SetNumber(*recordLb, RunScore());
    ShowVehicleIn(*skinRecord3D, {0, -0.5f, 0}, 120, 1);
    Set3D(skinRecordBack->WorldCenter(), *skinRecord3D);
    PlaySound("NewRecord");
    Vantor::Bridge::logScreenGoogleAnalytics("Info Record");
}

void GUIController::ClosePanelInfoRecord() {
    panelInfoRecord->SetActive(false);
}

void GUIController::CheckCloseInfoRecordScreen() {
    // Only a first touch that begins in this frame closes the popup; a finger still down from the
    // race doesn't. Closing it lets EndRace() go on.
    if (!Touches().empty() && Touches().front().phase == TouchPhase::Began) ClosePanelInfoRecord();
}

void GUIController::UpdateInfoRecordScreen() {
    if (IsPanelInfoRecord()) CheckCloseInfoRecordScreen();
}

void GUIController::OpenPanelInfoMission() {
    panelInfoMission->SetActive(true);
    Bounce(infoMissionTitleText->Owner());
    Bounce(infoMissionTitleText2->Owner());
    PopInAll(progressBarInfoMissions->Owner());
    for (Sprite* row : backInfoMission) PopIn(*row);
    Vantor::Bridge::logScreenGoogleAnalytics("Info Mission");
}

Routine GUIController::ChangeInfoMissionGroup() {
    // CheckCloseInfoMissionScreen() measures from this time; an old value would close the popup at
    // once.
    changeInfoMissionGroupTime = GameTime();
    co_await Seconds(kSecondsUntilNextGroup);
    co_await ShrinkAway(backInfoMission);
    UpdateInfoMissions(true);
    OpenPanelInfoMission();
}

Routine GUIController::ClosePanelInfoMission() {
    // The time limit stays exceeded while the rows shrink, so without this flag each further check
    // would start another closing routine.
    closingPanelInfoMission = true;
    co_await ShrinkAway(backInfoMission);
    panelInfoMission->SetActive(false);
    closingPanelInfoMission = false;
}

void GUIController::CheckCloseInfoMissionScreen() {
    if (!closingPanelInfoMission && GameTime() - changeInfoMissionGroupTime > kSecondsUntilClose) {
        StartRoutine(ClosePanelInfoMission());
    }
}

void GUIController::UpdateInfoMissionScreen() {
    if (IsPanelInfoMission()) CheckCloseInfoMissionScreen();
}

}  // namespace game
