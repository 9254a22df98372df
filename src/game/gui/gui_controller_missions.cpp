/*
 * Fills and animates the three mission pages, and the mission rows and daily mission of the pause
 * screen, and fills the mission popup. The pages open in much the same way: ShowMissionPage
 * switches to one, its widgets pop in, and an Update method writes the current state into them.
 * That state stays in Missions, DailyMission, CollectMission and GameData, so an Update method can
 * be called again at any time to catch up. Routines hold back models and amounts during the
 * pop-in, while UpdateDailyMissionGUI and UpdateCollectMissionGUI keep the open page's moving
 * parts in step.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/services/bridge.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

// Models and amounts wait until their rows have popped in.
constexpr float kRewardDelaySeconds = 0.5f;

// One row of a mission group. Once every group is done, the last one stays on show.
struct GroupRow {
    int mission;
    bool done;
};

// Menu, pause screen and popup all take their rows from here, so they agree on which group is on
// show. When all missions are done the start moves back by one group: with groups of 3 and a first
// mission of 30, the rows are 27, 28 and 29, each marked as done without asking GameData.
std::vector<GroupRow> GroupRows() {
    const Missions& missions = *Missions::Instance();
    const bool allDone = missions.AllMissionsDone();
    const int size = missions.GetNumMissionsInGroup();
    const int first = missions.GetFirstMissionInGroup() - (allDone ? size : 0);
    std::vector<GroupRow> rows;
    for (int mission = first; mission < first + size; ++mission) {
        rows.push_back({mission, allDone || GameData::LoadMissionDone(mission)});
    }
    return rows;
}

// With 2 of 3 rows done the bar stands at 2 / 3, about 0.67; without the casts the integer
// division would give 0 until the last row. The rows must not be empty. The label shows one more
// than the present reward factor, 5 for a factor of 4, until all missions are done and the factor
// is shown as it is.
void ShowGroupProgress(const std::vector<GroupRow>& rows, ProgressBar& bar, Label& reward) {
    const Missions& missions = *Missions::Instance();
    const auto done = std::ranges::count_if(rows, &GroupRow::done);
    bar.SetValue(static_cast<float>(done) / static_cast<float>(rows.size()));
    reward.SetText(FactorText(missions.GetScoreMultiplyReward() + (missions.AllMissionsDone() ? 0 : 1)));
}

// The text gets two thirds of the row's width, and the fraction is cut off: 300 gives 200, and 100
// gives 66.
void FitToRow(Label& text, Sprite& background) {
    text.SetSize({static_cast<int>(static_cast<float>(background.Width()) / 1.5f), background.Height()});
}

// A mission that is done but not yet paid doesn't count as given, so its symbols and marks stay in
// view until the reward has been handed over.
bool IsDailyRewardGiven() {
    const DailyMission& daily = *DailyMission::Instance();
    return daily.IsDailyMissionDone() && daily.IsDailyMissionRewardDone();
}

// Three states come out of this. While the mission runs, symbols, marks and time are shown; once
// it is done but unpaid, the time goes; once it is paid, the symbols become grey zeros without
// marks and the time is back.
void FillSymbols(const std::array<Label*, 4>& digits, const std::array<Object*, 4>& marks, Label& timeLeft) {
    const DailyMission& daily = *DailyMission::Instance();
    const bool given = IsDailyRewardGiven();
    for (int i = 0; i < DailyMission::kSymbolCount; ++i) {
        // DailyMission numbers its symbols from 1, the arrays count from 0.
        digits[i]->SetText(given ? "0" : daily.GetSymbol(i + 1));
        digits[i]->color = given ? kGrey : kWhite;
        marks[i]->SetActive(!given && daily.GetSymbolDone(i + 1));
    }
    Show(timeLeft, given || !daily.IsDailyMissionDone());
}

// The ladder's lists may be shorter than the ladder.
template <class T>
T* EntryOf(const std::vector<Ref<T>>& list, int index) {
    // Null stands for "no widget for this step", and callers test for it before they use the
    // entry. Just the upper end is checked, so the index must not be negative.
    return index < std::ssize(list) ? list[index].Get() : nullptr;
}

// Steps count from 0 and days from 1, so step 2 ends in "3:" and a last step 4 in "5+". Being last
// wins over being current: the last label keeps its number even on the current day.
std::string DayText(int step, bool isCurrent, bool isLast) {
    if (isCurrent && !isLast) return Translate("TEXTOS/TEXTO_85");
    return fmt::format("{} {}{}", Translate("TEXTOS/TEXTO_86"), step + 1, isLast ? "+" : ":");
}

// Compares the shortest list with the longest: sizes 3, 3 and 4 fail, and so do lists that are all
// empty. The row methods rely on this when they check an index against one list and then use it on
// the others.
template <class... Lists>
void RequireSameRows(const Data& where, std::string_view view, const Lists&... lists) {
    const auto [fewest, most] = std::minmax({lists.size()...});
    if (fewest == 0 || fewest != most) where.Fail(fmt::format("each list of {} needs one entry per row", view));
}

}  // namespace

void GUIController::DescribeMissions(Fields& fields) {
    FIELD(buyMissionGpBtt);
    FIELD(buyMissionDailyBtt);
    FIELD(buyMissionCollectBtt);
    FIELD(gpSpark);
    FIELD(dailySpark);
    FIELD(weeklySpark);
    FIELD(arrowCompleteSprite);
    FIELD(arrowIncompleteSprite);

    FIELD(buyMissionButtons);
    FIELD(buyMissionPrices);
    FIELD(buyMissionLabelsMM);
    FIELD(progressBarMissionsMM);
    FIELD(arrowMissionsMM);
    FIELD(numberArrowMissionsMM);
    FIELD(completeMissionsMM);
    FIELD(rewardMissionsMM);
    FIELD(backMissionMM);
    FIELD(missionTitleMM);
    FIELD(missionTitleTextMM);
    FIELD(missionTitleText2MM);
    FIELD(missionStarsMM);

    FIELD(missionLabelsGP);
    FIELD(progressBarMissionsGP);
    FIELD(arrowMissionsGP);
    FIELD(numberArrowMissionsGP);
    FIELD(completeMissionsGP);
    FIELD(uncompleteMissionsGP);
    FIELD(rewardMissionsGP);
    FIELD(backMissionGP);
    FIELD(missionTitleTextGP);
    FIELD(missionTitleText2GP);

    FIELD(infoMissionLabels);
    FIELD(progressBarInfoMissions);
    FIELD(arrowInfoMissions);
    FIELD(numberArrowInfoMissions);
    FIELD(completeInfoMissions);
    FIELD(uncompleteInfoMissions);
    FIELD(rewardInfoMissions);
    FIELD(backInfoMission);
    FIELD(infoMissionTitleText);
    FIELD(infoMissionTitleText2);

    FIELD(symbolDMLabel1);
    FIELD(symbolDMLabel2);
    FIELD(symbolDMLabel3);
    FIELD(symbolDMLabel4);
    FIELD(symbolDMComplete1);
    FIELD(symbolDMComplete2);
    FIELD(symbolDMComplete3);
    FIELD(symbolDMComplete4);
    FIELD(titleDMText);
    FIELD(timeDM);
    FIELD(dayDM);
    FIELD(rewardDM);
    FIELD(iconDM);
    FIELD(completeDM);
    FIELD(currentDM);
    FIELD(doneDM);
    FIELD(rewardDM1);
    FIELD(rewardDM1_Back);
    FIELD(rewardDM2);
    FIELD(rewardDM2_Back);

    FIELD(symbolDM2Label1);
    FIELD(symbolDM2Label2);
    FIELD(symbolDM2Label3);
    FIELD(symbolDM2Label4);
    FIELD(symbolDM2Complete1);
    FIELD(symbolDM2Complete2);
    FIELD(symbolDM2Complete3);
    FIELD(symbolDM2Complete4);
    FIELD(titleDM2Text);
    FIELD(timeDM2);
    FIELD(amountDMpause);
    FIELD(rewardDMpause);
    FIELD(spriteRewardName1);
    FIELD(spriteRewardName2);
    FIELD(reward3D);
    FIELD(reward23D);

    FIELD(timeCL);
    FIELD(arrowCL);
    FIELD(arrowCLgray);
    FIELD(arrowCLgreen);
    FIELD(doneCL);
    FIELD(completeCL);
    FIELD(incompleteCL);
    FIELD(amountCL);
    FIELD(iconCL);
    FIELD(rewardCL);
    FIELD(amountRewardCL);
    FIELD(titleIconCL);
    FIELD(titleTextCL);
    FIELD(titleText2CL);
    FIELD(titleDescCL);
    FIELD(indCL);
    FIELD(rayosCL);
    FIELD(titleIconCL_3D);
    FIELD(titleIconCL_Back);
    FIELD(rewardCL_3D);
    FIELD(rewardCL_Back);

    // The lists are read through this when the check runs, not when it is added. A new list that
    // is filled row by row belongs in the check of its view. The daily lists have none, since they
    // go through EntryOf, which accepts short ones.
    fields.AddCheck([this](const Data& where) {
        RequireSameRows(where, "the mission group", buyMissionLabelsMM, buyMissionButtons, buyMissionPrices,
                        arrowMissionsMM, numberArrowMissionsMM, completeMissionsMM, backMissionMM);
        RequireSameRows(where, "the pause screen's missions", missionLabelsGP, arrowMissionsGP, numberArrowMissionsGP,
                        completeMissionsGP, uncompleteMissionsGP, backMissionGP);
        RequireSameRows(where, "the mission popup", infoMissionLabels, arrowInfoMissions, numberArrowInfoMissions,
                        completeInfoMissions, uncompleteInfoMissions, backInfoMission);
        RequireSameRows(where, "the collect missions", indCL, arrowCL, doneCL, completeCL, incompleteCL, amountCL,
                        iconCL, rewardCL, amountRewardCL, rayosCL, rewardCL_3D, rewardCL_Back);
    });
}

void GUIController::OpenPanelMission() {
    SetAllPanelsActiveIf(false);
    panelMission->SetActive(true);
    OpenPanelMissionGP(true);
}

// Ties each page to its button and its spark in one table, so a new page needs one more entry
// here. The page passed in has to be one of the panels listed.
void GUIController::ShowMissionPage(Object& page) {
    SwitchTab({{*buyMissionGpBtt, *panelMissionGP, *gpSpark},
               {*buyMissionDailyBtt, *panelMissionDaily, *dailySpark},
               {*buyMissionCollectBtt, *panelMissionCollect, *weeklySpark}},
              page);
}

// The rows are filled before the page is shown, so the texts that pop in are already current.
// ChangeMissionGroup passes false, because the player hasn't left the page and it shouldn't be
// logged as another visit.
void GUIController::OpenPanelMissionGP(bool logScreen) {
    UpdateMissions();
    ShowMissionPage(*panelMissionGP);
    Bounce(missionTitleMM->Owner());
    PopIn(*missionTitleTextMM);
    PopIn(*missionTitleText2MM);
    for (Sprite* star : missionStarsMM) PopIn(*star);
    PopInAll(progressBarMissionsMM->Owner());
    for (Sprite* row : backMissionMM) PopIn(*row);
    if (logScreen) Vantor::Bridge::logScreenGoogleAnalytics("Gameplay Missions");
}

// The part that menu, pause and popup rows have in common. What differs between them, such as
// marks, prices and text size, stays with the callers.
void GUIController::LabelMissionRow(int row, int mission, bool done, Label& text, Sprite& badge, Label& number) const {
    text.SetTerm(Missions::Instance()->GetKey(mission));
    badge.SetSprite(done ? arrowCompleteSprite : arrowIncompleteSprite);
    SetNumber(number, row + 1);
}

void GUIController::UpdateMissions() {
    const std::vector<GroupRow> rows = GroupRows();
    for (int i = 0; i < std::ssize(rows); ++i) {
        const auto [mission, done] = rows[i];
        // The index is checked here; the lists used beside this one have the same length by the
        // check in DescribeMissions.
        Label& menuText = *buyMissionLabelsMM.at(i);
        LabelMissionRow(i, mission, done, menuText, *arrowMissionsMM[i], *numberArrowMissionsMM[i]);
        Show(*completeMissionsMM[i], done);
        Show(*buyMissionButtons[i], !done);
        // A finished mission has nothing left to buy: its button was hidden just above, and its
        // price isn't looked up.
        if (!done) {
            SetNumber(*buyMissionPrices[i], ShopCharacter::Instance()->missionPrice.at(mission));
            buyMissionPrices[i]->color = kWhite;
        }

        Label& pauseText = *missionLabelsGP.at(i);
        LabelMissionRow(i, mission, done, pauseText, *arrowMissionsGP[i], *numberArrowMissionsGP[i]);
        FitToRow(pauseText, *backMissionGP[i]);
        completeMissionsGP[i]->SetActive(done);
        uncompleteMissionsGP[i]->SetActive(!done);
    }
    if (Missions::Instance()->AllMissionsDone()) missionTitleText2MM->SetTerm("MISSION_SCREENS/ALL_DONE");
    ShowGroupProgress(rows, *progressBarMissionsMM, *rewardMissionsMM);
    ShowGroupProgress(rows, *progressBarMissionsGP, *rewardMissionsGP);
}

// At the start of a run the popup is filled as if the group were complete, since only then will it be seen.
void GUIController::UpdateInfoMissions(bool missionGroupDone) {
    std::vector<GroupRow> rows = GroupRows();
    for (int i = 0; i < std::ssize(rows); ++i) {
        // The rows are a local list, so marking them done changes nothing but this popup. With one
        // of three missions finished and the group still open, all three rows show as complete and
        // the bar stands at 3 / 3.
        if (!missionGroupDone) rows[i].done = true;
        const auto [mission, done] = rows[i];
        Label& text = *infoMissionLabels.at(i);
        LabelMissionRow(i, mission, done, text, *arrowInfoMissions[i], *numberArrowInfoMissions[i]);
        FitToRow(text, *backInfoMission[i]);
        if (!done) text.color = kWhite;
        completeInfoMissions[i]->SetActive(done);
        uncompleteInfoMissions[i]->SetActive(!done);
    }
    ShowGroupProgress(rows, *progressBarInfoMissions, *rewardInfoMissions);
}

// The old rows have to be gone before the page is filled again, or their texts would change to the
// new group in full view. The rows then pop in as on any other opening.
Routine GUIController::ChangeMissionGroup() {
    co_await ShrinkAway(backMissionMM);
    OpenPanelMissionGP(false);
}

void GUIController::OpenPanelMissionDaily() {
    // Goes first, so that whatever the time check changes is in place when UpdateDailyMission
    // reads the symbols and rewards.
    DailyMission::Instance()->CheckTimeDailyMission();
    ShowMissionPage(*panelMissionDaily);
    PopIn(*titleDMText);
    for (Label* digit : {symbolDMLabel1, symbolDMLabel2, symbolDMLabel3, symbolDMLabel4}) {
        PopIn(*digit->Owner().Parent());
    }
    PopIn(*timeDM);
    for (Label* day : dayDM) PopIn(*day->Owner().Parent());
    PopIn(*rewardDM1_Back);
    PopIn(*rewardDM2_Back);
    StartRoutine(EnableDMRewards());
    UpdateDailyMission();
    Vantor::Bridge::logScreenGoogleAnalytics("Daily Missions");
}

// Fills the menu page and the pause screen in one go, so a caller needn't know which of them is
// open.
void GUIController::UpdateDailyMission() {
    FillSymbols({symbolDMLabel1, symbolDMLabel2, symbolDMLabel3, symbolDMLabel4},
                {symbolDMComplete1, symbolDMComplete2, symbolDMComplete3, symbolDMComplete4}, *timeDM);
    FillSymbols({symbolDM2Label1, symbolDM2Label2, symbolDM2Label3, symbolDM2Label4},
                {symbolDM2Complete1, symbolDM2Complete2, symbolDM2Complete3, symbolDM2Complete4}, *timeDM2);
    UpdateDailyMissionReward();
}

void GUIController::UpdateDailyMissionReward() {
    UpdateDailyMissionRewardMM();
    UpdateDailyMissionRewardPause();
}

void GUIController::UpdateDailyMissionRewardMM() {
    const DailyMission& daily = *DailyMission::Instance();
    const int current = daily.RewardStep();
    for (int step = 0; step < std::ssize(daily.rewards); ++step) {
        // The current step stays the same after its reward has been given, so it needs a test of
        // its own. With current at 2 and nothing given yet, steps 0 and 1 are grey and marked, and
        // step 2 is marked as current; once given, step 2 joins the earned ones and no step is
        // current.
        const bool earned = step < current || (step == current && IsDailyRewardGiven());
        // The last label is the end of the list, not of the ladder: with 5 labels and 7 steps, the
        // fifth gets the "+" and the two steps after it have no label. Calling back() is sound
        // here, since an entry was found and the list can't be empty.
        if (Label* day = EntryOf(dayDM, step)) day->SetText(DayText(step, step == current, day == dayDM.back()));
        if (Label* reward = EntryOf(rewardDM, step)) {
            reward->SetText(reward == rewardDM.back() ? Translate("TEXTOS/TEXTO_95")
                                                      : std::to_string(daily.rewards[step].amount));
        }
        if (Sprite* icon = EntryOf(iconDM, step)) icon->color = earned ? kGrey : kWhite;
        if (Object* mark = EntryOf(completeDM, step)) mark->SetActive(earned);
        if (Object* mark = EntryOf(doneDM, step)) mark->SetActive(earned);
        if (Object* mark = EntryOf(currentDM, step)) mark->SetActive(step == current && !earned);
    }
}

void GUIController::UpdateDailyMissionRewardPause() {
    const DailyMission& daily = *DailyMission::Instance();
    const int current = daily.RewardStep();
    // The pause screen shows the reward still to be earned, which is the next step's as soon as
    // the current one has been given.
    const int next = current + (IsDailyRewardGiven() ? 1 : 0);
    const auto lastLabel = std::ssize(rewardDM) - 1;
    // With 5 labels the last is 4. Current 3 with its reward given makes next 4, which counts as
    // last; current 4 with its reward given makes next 5, which is why current is tested too.
    const bool isLast = current == lastLabel || next == lastLabel;
    if (isLast) {
        amountDMpause->SetText({});
    } else {
        // When the ladder's own last step has been given, next is one past its end, and the last
        // amount is repeated. The ladder needs at least one reward for that.
        SetNumber(*amountDMpause,
                  (next < std::ssize(daily.rewards) ? daily.rewards[next] : daily.rewards.back()).amount);
    }
    rewardDMpause->SetSprite(isLast ? spriteRewardName2 : spriteRewardName1);
    reward3D->SetActive(!isLast);
    reward23D->SetActive(isLast);
}

// Updates just the screen that is open, and only while its time label is active. The models get
// the centre of their back sprites anew on each call, so they follow when the sprites move.
void GUIController::UpdateDailyMissionGUI() {
    if (IsPanelMissionDaily() && timeDM->Owner().IsActive()) {
        timeDM->SetText(DailyMission::Instance()->GetTimeLeftStr());
        Set3D(rewardDM1_Back->WorldCenter(), *rewardDM1);
        Set3D(rewardDM2_Back->WorldCenter(), *rewardDM2);
    } else if (IsPanelPause() && timeDM2->Owner().IsActive()) {
        timeDM2->SetText(DailyMission::Instance()->GetTimeLeftStr());
    }
}

Routine GUIController::EnableDMRewards() {
    for (Object* model : {rewardDM1, rewardDM2}) model->SetActive(false);
    co_await Seconds(kRewardDelaySeconds);
    for (Object* model : {rewardDM1, rewardDM2}) model->SetActive(true);
}

// Ends by working the reward out again instead of switching both models on, as EnableDMRewards
// does: these two stand for the ordinary and the last reward, and just one of them may be seen.
Routine GUIController::EnableDM2Rewards() {
    for (Object* model : {reward3D, reward23D}) model->SetActive(false);
    amountDMpause->SetText({});
    co_await Seconds(kRewardDelaySeconds);
    UpdateDailyMissionRewardPause();
}

void GUIController::OpenPanelMissionCollect() {
    CollectMission::Instance()->CheckTimeCollectMission();
    ShowMissionPage(*panelMissionCollect);
    PopIn(*titleIconCL);
    for (Label* text : {titleTextCL, titleText2CL, timeCL, titleDescCL}) PopIn(*text);
    for (Object* mark : completeCL) PopIn(*mark->Parent());
    UpdateCollectMission();
    StartRoutine(EnableCollectAmounts());
    Vantor::Bridge::logScreenGoogleAnalytics("Collect Missions");
}

void GUIController::UpdateCollectMission() {
    const CollectMission& collect = *CollectMission::Instance();
    timeCL->SetText(collect.GetTimeLeftStr());
    for (int row = 0; row < std::ssize(collect.missions); ++row) FillCollectRow(row);
}

void GUIController::FillCollectRow(int row) {
    const CollectMission& collect = *CollectMission::Instance();
    const CollectMission::Mission& mission = collect.missions[row];
    const bool isCurrent = row == collect.GetCurrentMission();
    // Closed means that the row can no longer change, not that it was won. With mission 2 current,
    // rows 0 and 1 are closed and each shows the complete or the incomplete mark by its own
    // result, while row 2 has neither until it is done.
    const bool closed = row < collect.GetCurrentMission() || (isCurrent && collect.IsCollectMissionDone());
    const bool succeeded = closed && collect.IsMissionSucceed(row);

    indCL.at(row)->SetText(fmt::format("{} {}", Translate("TEXTOS/TEXTO_91"), row + 1));
    arrowCL[row]->SetSprite(isCurrent ? arrowCLgreen : arrowCLgray);
    // The collected amount belongs to the current mission alone, so the other rows count from 0.
    amountCL[row]->SetText(ProgressText(isCurrent ? collect.GetCurrentAmount() : 0, mission.amount));
    amountCL[row]->color = closed ? kWhite : amountCLcolor;
    iconCL[row]->color = rewardCL[row]->color = closed ? kGrey : kWhite;
    amountRewardCL[row]->SetText(closed ? "" : FactorText(mission.reward.amount));
    rewardCL_3D[row]->SetActive(!closed);
    rayosCL[row]->SetActive(!closed);
    doneCL[row]->SetActive(closed);
    completeCL[row]->SetActive(succeeded);
    incompleteCL[row]->SetActive(closed && !succeeded);
}

void GUIController::UpdateCollectMissionGUI() {
    if (!IsPanelMissionCollect()) return;
    Set3D(titleIconCL_Back->WorldCenter(), *titleIconCL_3D);
    // Back sprites and models are paired by index, which relies on the equal lengths checked in
    // DescribeMissions.
    for (std::size_t i = 0; i < rewardCL_3D.size(); ++i) Set3D(rewardCL_Back[i]->WorldCenter(), *rewardCL_3D[i]);
}

// Switches the labels themselves and leaves their texts alone, so the rows can be filled before or
// during the wait.
Routine GUIController::EnableCollectAmounts() {
    for (Label* amount : amountRewardCL) amount->SetEnabled(false);
    co_await Seconds(kRewardDelaySeconds);
    for (Label* amount : amountRewardCL) amount->SetEnabled(true);
}

}  // namespace game
