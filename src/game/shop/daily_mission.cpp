/*
 * Runs a mission of collecting a set of digits before a deadline, with rewards on a ladder that
 * climbs with each mission completed and falls to the bottom after one that was missed. OnStart
 * restores the symbols, the step and the deadline from GameData; CompleteSymbol marks pickups,
 * GiveReward pays, and CheckTimeDailyMission deals the next set once time is up. Symbols are
 * numbered from 1 in the saved data and in the methods, but from 0 in the array.
 */
#include "game/shop/daily_mission.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/mission_clock.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr const char* kRewardReason = "Daily_Reward";

}  // namespace

EnumTable<DailyMission::RewardType> EnumNames(DailyMission::RewardType) {
    using enum DailyMission::RewardType;
    return {{"Coin", Coin}, {"Box", Box}, {"Bill", Bill}};
}

REGISTER_COMPONENT(DailyMission);

void DailyMission::OnCreate() {
    Register(this);
}

void DailyMission::OnStart() {
    currentReward = rewards[RewardStep()];
    for (int number = 1; Symbol & symbol : symbols) {
        symbol = {GameData::LoadDailyMissionSymbol(number), GameData::LoadDailyMissionSymbolDone(number)};
        ++number;
    }
    missionTimeOut = GameData::LoadTimeDailyMission();
    // Nothing has been saved yet, so the first mission is dealt.
    if (missionTimeOut == GameData::kNever) NewMission();
}

void DailyMission::CheckTimeDailyMission() {
    if (ExeededTimeDailyMission()) NewMission();
    // Sets a new deadline but keeps the symbols and the reward.
    if (MissionClock::IsOutOfReach(missionTimeOut, 1)) SetDeadline();
}

bool DailyMission::ExeededTimeDailyMission() const {
    return MissionClock::HasPassed(missionTimeOut);
}

Ticks DailyMission::GetTimeLeft() const {
    return MissionClock::TimeLeft(missionTimeOut);
}

std::string DailyMission::GetTimeLeftStr() const {
    const Ticks seconds = GetTimeLeft() / kTicksPerSecond;
    // 3725 seconds give 01:02:05. The hours are taken modulo 24, so the text has no place for
    // whole days.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// A reward that was not taken by now lapses.
void DailyMission::NewMission() {
    if (!IsDailyMissionDone() && !ExeededTimeDailyMission()) return;
    SetDeadline();
    // Has to come before SetSymbols: it reads from the old symbols whether the last mission was
    // completed, and the new ones all start as not done.
    SetReward();
    SetSymbols();
    GameData::SaveDailyMissionRewardDone(false);
    GameData::SaveToDisk();
    if (GUIController* gui = GUIController::Instance()) gui->UpdateDailyMission();
}

void DailyMission::SetDeadline() {
    missionTimeOut = MissionClock::NextDeadline();
    GameData::SaveTimeDailyMission(missionTimeOut);
}

void DailyMission::SetReward() {
    const int lastStep = static_cast<int>(rewards.size()) - 1;
    // On a ladder of five, completing step 3 leads to 4, and completing 4 stays there; a missed
    // mission leads back to 0 from any step.
    const int step = IsDailyMissionDone() ? std::min(RewardStep() + 1, lastStep) : 0;
    GameData::SaveDailyMissionReward(step);
    currentReward = rewards[step];
}

void DailyMission::SetSymbols() {
    for (int number = 1; Symbol & symbol : symbols) {
        // Each digit is drawn on its own, so the same one can come up more than once. It is kept
        // as text, the form in which pickups are compared with it.
        symbol = {std::to_string(RandomInt(0, 10)), false};
        GameData::SaveDailyMissionSymbol(number, symbol.digit);
        GameData::SaveDailyMissionSymbolDone(number, false);
        ++number;
    }
}

void DailyMission::SetSymbolDone(int number, bool done) {
    // Numbers start at 1; at throws for one outside the set.
    symbols.at(number - 1).done = done;
    GameData::SaveDailyMissionSymbolDone(number, done);
    GameData::SaveToDisk();
}

// One pickup marks one symbol. If a digit is wanted twice, the first pickup marks the earlier
// symbol and the next pickup the later one; a digit that is not wanted, or already complete,
// changes nothing.
void DailyMission::CompleteSymbol(const std::string& digit) {
    for (int number = 1; number <= kSymbolCount; ++number) {
        if (GetSymbol(number) != digit || GetSymbolDone(number)) continue;
        SetSymbolDone(number, true);
        ShowGUI();
        return;
    }
}

// Called after a symbol has been marked, so the last one brings up the reward and the others the
// progress.
void DailyMission::ShowGUI() const {
    if (IsDailyMissionDone()) {
        GUIController::Instance()->ShowRewardHud(true, false, false);
    } else {
        GUIController::Instance()->ShowSymbolsHud();
    }
}

bool DailyMission::IsSymbolInMission(const std::string& digit) const {
    return std::ranges::count(symbols, digit, &Symbol::digit) > 0;
}

bool DailyMission::IsSymbolCompleted(const std::string& digit) const {
    const auto isWanted = [&digit](const Symbol& symbol) { return symbol.digit == digit && !symbol.done; };
    // True only when no symbol with this digit is still open: with two of them and one done, it is
    // false. The first test is needed because none_of alone would also be true for a digit that is
    // not in the mission.
    return IsSymbolInMission(digit) && std::ranges::none_of(symbols, isWanted);
}

bool DailyMission::IsDailyMissionDone() const {
    return std::ranges::all_of(symbols, &Symbol::done);
}

bool DailyMission::IsDailyMissionRewardDone() const {
    return GameData::LoadDailyMissionRewardDone();
}

int DailyMission::RewardStep() const {
    // A saved step beyond a shortened ladder becomes its last one: 6 with five rewards gives 4.
    return std::min(GameData::LoadDailyMissionReward(), static_cast<int>(rewards.size()) - 1);
}

void DailyMission::GiveReward() {
    // Copied because CheckTimeDailyMission may start a new mission, which replaces currentReward
    // before the event is logged. Whether the mission is done and the reward still open is for the
    // caller to check.
    const Reward reward = currentReward;
    std::optional<ShopCharacter::BoxItemInfo> prize;
    {
        // The reward and the mark that it was taken are written together.
        GameData::Transaction transaction;
        ShopCharacter& shop = *ShopCharacter::Instance();
        if (reward.item == RewardType::Coin) shop.AddCoins(reward.amount, kRewardReason);
        if (reward.item == RewardType::Bill) shop.AddBills(reward.amount, kRewardReason);
        if (reward.item == RewardType::Box) prize = shop.UseBox();
        GameData::SaveDailyMissionRewardDone(true);
    }
    GUIController& gui = *GUIController::Instance();
    // The panel is chosen by whether a box was opened, and only then is there a prize to show.
    gui.OpenPanelReward(prize ? GUIController::RewardType::Box : GUIController::RewardType::DailyMission, prize);
    ShopCharacter::PlayBuySound();
    // Follows the saved mark, which a new mission clears; the other way round, the new reward
    // would count as taken.
    CheckTimeDailyMission();
    gui.UpdateDailyMission();
    Vantor::Bridge::logEventGoogleAnalytics("DailyMissionComplete", "Reward",
                                            fmt::format("x{}_{}", reward.amount, EnumName(reward.item)));
}

void DailyMission::Reward::Describe(Fields& fields) {
    FIELD(item);
    FIELD(amount);
}

void DailyMission::Describe(Fields& fields) {
    FIELD(rewards);
    STATE(currentReward);
    fields.AddCheck([this](const Data& where) {
        // An empty ladder would make the last step -1, and OnStart would read outside the list.
        if (rewards.empty()) where.Fail("the ladder needs at least one reward");
    });
}

}  // namespace game
