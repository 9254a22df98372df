/*
 * Builds the list of missions from the text terms, counts what the player does under string keys,
 * and compares the two frame by frame. One map counts for the current run and is zeroed by
 * ResetMissionAttributes, the other holds totals loaded from GameData. OnFrame walks the current
 * group: CheckMission stores a done flag for a mission that is met, and a pass that finds all the
 * flags set calls GroupCompleted. The flags are read afresh each time, so a skip bought in the
 * shop counts like a mission played.
 */
#include "game/shop/missions.h"

#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/run/game_controller.h"
#include "game/shop/shop_character.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

// A decimal integer, with a sign and blanks around it if it likes.
std::optional<int> ParseAmount(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // For a text of blanks alone the search gives npos, which the min turns into the whole length;
    // on the next line npos + 1 wraps to 0. Such a text ends up empty and is refused.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    // from_chars accepts a minus but no plus. "+5" becomes 5, while "+-5" keeps its plus and is
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int amount = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // from_chars stops without an error at the first character it can't use, so "12x" would pass
    // as 12 without the test of the end.
    return error == std::errc() && stop == text.data() + text.size() ? std::optional(amount) : std::nullopt;
}

float CountOf(const MissionProgress& counters, std::string_view key) {
    const auto found = counters.find(key);
    return found == counters.end() ? 0 : found->second;
}

// The key must be present, since a missing one counts as 0: "USE_CAR,0" would otherwise be reached
// at once in maps that don't hold that key.
bool IsReached(const MissionProgress& counters, const Missions::MissionData& mission) {
    return counters.contains(mission.key) && CountOf(counters, mission.key) >= static_cast<float>(mission.amount);
}

// One unlocked vehicle at the level is enough, selected or not.
bool HasVehicleAtLevel(Purchases::Upgrade upgrade, int level) {
    return std::ranges::any_of(Purchases::PurchasesManager::Instance()->Vehicles(), [=](const auto& vehicle) {
        return vehicle.IsUnlocked() && vehicle.Level(upgrade) >= level;
    });
}

}  // namespace

REGISTER_COMPONENT(Missions);

void Missions::OnCreate() {
    Register(this);
    StartMissionAttributes();
}

void Missions::OnStart() {
    ImportMissions();
    StartMissionAttributes();
}

void Missions::ImportMissions() {
    missions.clear();
    for (const Term& term : GetLanguageSource()->Terms()) {
        if (std::ranges::count(term.description, ',') != 1) continue;
        const std::size_t comma = term.description.find(',');
        if (const std::optional<int> amount = ParseAmount(std::string_view(term.description).substr(comma + 1))) {
            // The position in this list is the index under which the done flag is stored, so
            // reordering the terms would hand a flag to another mission.
            missions.push_back({term.description.substr(0, comma), *amount});
        } else {
            LogWarning("The description of {} is not a mission's \"KEY,amount\": {}", term.key, term.description);
        }
    }
    // Whole groups only: 10 missions make 3 groups, and the tenth is not played.
    maxMissionGroup = MissionCount() / nMissionsInGroup;
}

void Missions::StartMissionAttributes() {
    missionsProgress[totalDistKey] = static_cast<float>(GameData::LoadTotalDistance());
    missionsProgress[totalPoliceHitsKey] = static_cast<float>(GameData::LoadTotalPoliceHits());
    missionsProgress[totalFullMultiplysKey] = static_cast<float>(GameData::LoadTotalFullMultiplys());
    missionsProgress[totalMagicBoxKey] = static_cast<float>(GameData::LoadTotalMagicBoxes());
    missionsProgress[totalImpulsesKey] = static_cast<float>(GameData::LoadTotalImpulses());
    missionsProgress[totalShieldsKey] = static_cast<float>(GameData::LoadTotalShields());
    ResetMissionAttributes();
}

void Missions::ResetMissionAttributes() {
    // The assignment also creates the keys, and IsOneRaceMission goes by their presence.
    for (const char* key : {distKey, coinsKey, billsKey, policeHitsKey, saveMeKey, rampKey})
        oneRaceMissionsProgress[key] = 0;
}

void Missions::AddDistance(float score) {
    oneRaceMissionsProgress[distKey] += score;
    missionsProgress[totalDistKey] += score;
}

void Missions::AddCoins(float coins) {
    oneRaceMissionsProgress[coinsKey] += coins;
}

void Missions::AddBills(float bills) {
    oneRaceMissionsProgress[billsKey] += bills;
}

void Missions::OnPoliceHit() {
    ++oneRaceMissionsProgress[policeHitsKey];
    ++missionsProgress[totalPoliceHitsKey];
}

void Missions::OnPlayerUsesSaveMe() {
    ++oneRaceMissionsProgress[saveMeKey];
}

void Missions::OnPlayerJumpsRamp() {
    ++oneRaceMissionsProgress[rampKey];
}

void Missions::OnPlayerUsesImpulse() {
    ++missionsProgress[totalImpulsesKey];
}

void Missions::OnPlayerUsesShield() {
    ++missionsProgress[totalShieldsKey];
}

void Missions::OnPlayerUsesFullMultiply() {
    ++missionsProgress[totalFullMultiplysKey];
}

void Missions::OnPlayerGetsMagicBox() {
    ++missionsProgress[totalMagicBoxKey];
}

void Missions::ReloadMagicBoxes() {
    missionsProgress[totalMagicBoxKey] = static_cast<float>(GameData::LoadTotalMagicBoxes());
}

// This is the total over several runs, and it drops to 0 when a mission with its key is reached.
float Missions::PoliceHits() const {
    return CountOf(missionsProgress, totalPoliceHitsKey);
}

int Missions::TotalMagicBoxesObtained() const {
    return TruncateToInt(CountOf(missionsProgress, totalMagicBoxKey));
}

float Missions::GetMultipleRacesMissionProgress(std::string_view key) const {
    return CountOf(missionsProgress, key);
}

// A mission that is done in one check completes its group in the next.
void Missions::OnFrame() {
    const PatternSystem* street = PatternSystem::Instance();
    if (!street || !street->GetLoadingComplete()) return;
    // AllMissionsDone has to be asked before the loop, as the indexes past the last whole group
    // can lie beyond the list.
    if (AllMissionsDone() || GameController::Instance()->IsDoingTutorial()) return;
    bool anyPending = false;
    for (int slot = 0; slot < nMissionsInGroup; ++slot) {
        const int index = GetFirstMissionInGroup() + slot;
        if (IsMissionDone(index)) {
            OnMissionCompleted.Raise(index);
        } else {
            CheckMission(index);
            anyPending = true;
        }
    }
    if (!anyPending) GroupCompleted();
}

// Run counters and the selected vehicle are looked at only while playing, upgrade levels only
// while not, and the totals in both cases.
void Missions::CheckMission(int index) {
    const MissionData& mission = missions[index];
    const bool met = GameController::Instance()->IsPlaying()
                         ? CheckOneRaceMission(mission) || CheckUseCarMission(mission)
                         : CheckNitroMission(mission) || CheckShieldMission(mission) || CheckMultScoreMission(mission);
    if (met) GameData::SaveMissionDone(index, 1);
    CheckMultipleRacesMission(index);
}

bool Missions::CheckOneRaceMission(const MissionData& mission) const {
    return IsReached(oneRaceMissionsProgress, mission);
}

// Here the amount is a vehicle's index in the catalogue, not a count, so 0 asks for the first one.
bool Missions::CheckUseCarMission(const MissionData& mission) {
    return mission.key == useCarKey && ShopCharacter::Instance()->GetSelectedCar() == mission.amount;
}

bool Missions::CheckNitroMission(const MissionData& mission) {
    return mission.key == nitroKey && HasVehicleAtLevel(Purchases::Upgrade::Nitro, mission.amount);
}

bool Missions::CheckShieldMission(const MissionData& mission) {
    return mission.key == shieldKey && HasVehicleAtLevel(Purchases::Upgrade::Shield, mission.amount);
}

bool Missions::CheckMultScoreMission(const MissionData& mission) {
    return mission.key == multScoreKey && HasVehicleAtLevel(Purchases::Upgrade::ScoreMultiplier, mission.amount);
}

// The total starts again, for the next mission with that key.
void Missions::CheckMultipleRacesMission(int index) {
    const MissionData& mission = missions[index];
    if (!IsReached(missionsProgress, mission)) return;
    GameData::SaveMissionDone(index, 1);
    // Slots are checked in order, so when two missions of a group share this key, the first one
    // reached uses up the count and the second finds 0 in the same frame.
    missionsProgress[mission.key] = 0;
    GameData::SaveMultipleRacesMissionProgress(mission.key, 0);
    GameData::SaveToDisk();
}

void Missions::GroupCompleted() {
    // Both numbers move on before the GUI is called, so what it reads from here belongs to the new
    // group.
    ++scoreMultiply;
    ++missionGroup;
    GUIController& gui = *GUIController::Instance();
    if (GameController::Instance()->IsPlaying()) {
        gui.UpdateMissions();
        ShopCharacter::PlayBuySound();
    } else {
        gui.StartRoutine(gui.ChangeMissionGroup());
    }
    gui.ShowRewardHud(false, true, false);
    gui.ShowScoreReward();
    // Without this, what was counted for the old group would count for the new one too: 500 of
    // distance already covered could meet a new mission at once. The totals carry on.
    ResetMissionAttributes();
    OnMissionGroupCompleted.Raise();
}

bool Missions::IsMissionKeyActive(std::string_view key) const {
    if (AllMissionsDone()) return false;
    for (int slot = 0; slot < nMissionsInGroup; ++slot) {
        const int index = GetFirstMissionInGroup() + slot;
        if (missions[index].key == key && !IsMissionDone(index)) return true;
    }
    return false;
}

// The flags have to go together with the group: if they stayed set, OnFrame would run through the
// finished groups again.
void Missions::ResetMissions() {
    for (int index = 0; index < MissionCount(); ++index) GameData::SaveMissionDone(index, 0);
    missionGroup = 0;
}

// Null for an index outside the list, which the getters below turn into an objective and a
// progress of 0, and into true for the two yes-or-no questions.
const Missions::MissionData* Missions::MissionAt(int index) const {
    return index >= 0 && index < MissionCount() ? &missions[index] : nullptr;
}

int Missions::GetMissionObjective(int index) const {
    const MissionData* mission = MissionAt(index);
    return mission ? mission->amount : 0;
}

float Missions::GetMissionProgress(int index) const {
    const MissionData* mission = MissionAt(index);
    if (!mission) return 0;
    // The fraction is cut, not rounded: 99.7 of 100 reads as 99, in step with IsReached, which
    // doesn't accept it yet either.
    return std::trunc(CountOf(IsOneRaceMission(index) ? oneRaceMissionsProgress : missionsProgress, mission->key));
}

bool Missions::IsOneRaceMission(int index) const {
    const MissionData* mission = MissionAt(index);
    return !mission || oneRaceMissionsProgress.contains(mission->key);
}

bool Missions::IsOneActionMission(int index) const {
    const MissionData* mission = MissionAt(index);
    return !mission || std::ranges::count(oneActionMissions, mission->key) > 0;
}

bool Missions::IsMissionDone(int index) const {
    return GameData::LoadMissionDone(index);
}

std::string Missions::GetKey(int index) const {
    return GetLanguageSource()->Terms().at(index).key;
}

Localization* Missions::GetLanguageSource() const {
    return &Localization::Instance();
}

void Missions::Describe(Fields& fields) {
    STATE(missionGroup);
    STATE(missionGroupRace);
    STATE(scoreMultiply);
}

}  // namespace game
