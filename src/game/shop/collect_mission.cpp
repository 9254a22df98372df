/*
 * Runs a series of timed collecting missions whose progress is kept in GameData. OnStart restores
 * the state, Collect counts one pickup at a time, GiveReward pays out, and CheckTimeCollectMission
 * moves on once the deadline has passed. The amount lives both in memory and in the saved data,
 * and whether a mission is done is judged by the saved one, so it has to be saved before the
 * question is asked.
 */
#include "game/shop/collect_mission.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/gui_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/shop/mission_clock.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr const char* kRewardReason = "Collect_Reward";
constexpr int kMissionDays = 7;

void Grant(const CollectMission::Reward& reward) {
    ShopCharacter& shop = *ShopCharacter::Instance();
    // Each enumerator has its own case and there is no default, so a new reward type grants
    // nothing until it is added here.
    switch (reward.item) {
        case CollectMission::RewardType::Coin: return shop.AddCoins(reward.amount, kRewardReason);
        case CollectMission::RewardType::Impulse: return shop.AddImpulses(reward.amount);
        case CollectMission::RewardType::Shield: return shop.AddShields(reward.amount);
        case CollectMission::RewardType::Bill: return shop.AddBills(reward.amount, kRewardReason);
    }
}

}  // namespace

EnumTable<CollectMission::RewardType> EnumNames(CollectMission::RewardType) {
    using enum CollectMission::RewardType;
    return {{"Coin", Coin}, {"Impulse", Impulse}, {"Shield", Shield}, {"Bill", Bill}};
}

REGISTER_COMPONENT(CollectMission);

void CollectMission::OnCreate() {
    Register(this);
}

void CollectMission::OnStart() {
    // The saved number may lie beyond a list that has since become shorter: 9 with five missions
    // becomes 4. The mission has to be settled before the amount, whose limit depends on it.
    currentMission = std::min(GameData::LoadCollectMission(), LastIndex());
    currentAmount = std::min(GameData::LoadCollectAmount(), GetMissionAmount());
    missionTimeOut = GameData::LoadTimeCollectMission();
    // Each new version of the game begins the series afresh.
    if (missionTimeOut == GameData::kNever || AppEventHandler::FirstTimeNewVersion()) {
        // Reset leaves currentMission at -1, which counts as done; that lets NewMission past its
        // first check, and its increment then lands on mission 0.
        Reset();
        NewMission();
    }
}

const CollectMission::Mission& CollectMission::Current() const {
    // Before the first mission the index is -1, and this gives mission 0.
    return missions[std::clamp(currentMission, 0, LastIndex())];
}

void CollectMission::CheckTimeCollectMission() {
    if (ExeededTimeCollectMission()) NewMission();
    // Renews only the deadline; the mission and the amount collected so far stay.
    if (MissionClock::IsOutOfReach(missionTimeOut, kMissionDays)) SetDeadline();
}

bool CollectMission::ExeededTimeCollectMission() const {
    return MissionClock::HasPassed(missionTimeOut);
}

Ticks CollectMission::GetTimeLeft() const {
    return MissionClock::TimeLeft(missionTimeOut);
}

std::string CollectMission::GetTimeLeftStr() const {
    // Rounds up by adding a day less one tick: a single tick left gives 1, exactly two days give
    // 2, and nothing left gives 0.
    const Ticks days = (GetTimeLeft() + kTicksPerDay - 1) / kTicksPerDay;
    return fmt::format("{} {}", days, TranslationsManager::Instance()->GetTranslationWithFullId("TEXTOS/TEXTO_90"));
}

void CollectMission::Reset() {
    currentMission = -1;
    currentAmount = 0;
    // The -1 exists only in memory; the number saved is that of the first mission.
    GameData::SaveCollectMission(0);
    GameData::SaveCollectAmount(0);
    for (int index = 0; index <= LastIndex(); ++index) GameData::SaveCollectMissionSucceed(index, false);
}

// A reward that was not taken by now lapses.
void CollectMission::NewMission() {
    if (!IsCollectMissionDone() && !ExeededTimeCollectMission()) return;
    SetDeadline();
    // Moves on whether or not the last mission was completed. With five missions, 4 stays 4, so
    // the last one repeats.
    currentMission = std::min(currentMission + 1, LastIndex());
    currentAmount = 0;
    GameData::SaveCollectMission(currentMission);
    GameData::SaveCollectMissionRewardDone(false);
    GameData::SaveCollectAmount(0);
    if (GUIController* gui = GUIController::Instance()) gui->UpdateCollectMission();
}

void CollectMission::SetDeadline() {
    missionTimeOut = MissionClock::DeadlineInDays(kMissionDays);
    GameData::SaveTimeCollectMission(missionTimeOut);
}

void CollectMission::Collect() {
    if (IsCollectMissionDone()) return;
    // Saved before the second check, which reads the saved amount. With 10 wanted, the tenth
    // pickup passes the first check and is caught by the second, so the success is recorded and
    // shown once; later pickups stop at the first.
    GameData::SaveCollectAmount(++currentAmount);
    if (!IsCollectMissionDone()) return;
    GameData::SaveCollectMissionSucceed(currentMission, true);
    ShowGUI();
}

void CollectMission::ShowGUI() const {
    GUIController::Instance()->ShowRewardHud(false, false, true);
}

bool CollectMission::IsCollectMissionDone() const {
    return currentMission == -1 || GameData::LoadCollectAmount() >= GetMissionAmount();
}

bool CollectMission::IsMissionSucceed(int index) const {
    return GameData::LoadCollectMissionSucceed(index);
}

bool CollectMission::IsCollectMissionRewardDone() const {
    return GameData::LoadCollectMissionRewardDone();
}

// Pays without asking whether the mission is done or the reward already taken, so the caller has
// to ask first. The reward is copied at the start, because CheckTimeCollectMission may move on to
// another mission before it is logged.
void CollectMission::GiveReward() {
    const Reward reward = GetReward();
    {
        // The reward and the mark that it was taken are written together.
        GameData::Transaction transaction;
        Grant(reward);
        GameData::SaveCollectMissionRewardDone(true);
    }
    GUIController& gui = *GUIController::Instance();
    gui.OpenPanelReward(GUIController::RewardType::Collect);
    ShopCharacter::PlayBuySound();
    // Has to follow the saved mark: a new mission clears it, and setting it afterwards would mark
    // the new mission's reward as taken.
    CheckTimeCollectMission();
    gui.UpdateCollectMission();
    // A reward of 50 coins is logged as x50_Coin.
    Vantor::Bridge::logEventGoogleAnalytics("CollectMissionComplete", "Reward",
                                            fmt::format("x{}_{}", reward.amount, EnumName(reward.item)));
}

void CollectMission::Reward::Describe(Fields& fields) {
    FIELD(item);
    FIELD(amount);
}

void CollectMission::Mission::Describe(Fields& fields) {
    FIELD(amount);
    FIELD(reward);
}

void CollectMission::Describe(Fields& fields) {
    FIELD(missions);
    STATE(currentMission);
    STATE(currentAmount);
    fields.AddCheck([this](const Data& where) {
        // With an empty list Current would have nothing to return.
        if (missions.empty()) where.Fail("there must be at least one mission");
    });
}

}  // namespace game
