#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Localization;
}

namespace game {

// Counters by mission key.
using MissionProgress = std::map<std::string, float, std::less<>>;

// The main progression: missions worked through in groups of three, each finished group raising the score multiplier.
// They are the terms of the texts that carry a description "KEY,amount". Only their done flags are stored; the group
// and the multiplier catch up with those after launch, one group per frame.
class Missions final : public Component, public Singleton<Missions> {
public:
    struct MissionData {
        std::string key;
        int amount = 0;
    };
    using MissionCompletedEventHandler = Event<int>;
    using MissionGroupCompletedEventHandler = Event<>;

    // Counted within one run.
    static constexpr const char* distKey = "DISTANCE";
    static constexpr const char* coinsKey = "COIN";
    static constexpr const char* billsKey = "BILL";
    static constexpr const char* policeHitsKey = "POLICE_HIT";
    static constexpr const char* saveMeKey = "SAVE_ME";
    static constexpr const char* rampKey = "RAMP";
    // Counted over any number of runs.
    static constexpr const char* totalDistKey = "TOTAL_DISTANCE";
    static constexpr const char* totalPoliceHitsKey = "TOTAL_POLICE_HIT";
    static constexpr const char* totalFullMultiplysKey = "USE_FULLMULTIPLY";
    static constexpr const char* totalMagicBoxKey = "USE_MAGIC_BOX";
    static constexpr const char* totalImpulsesKey = "USE_IMPULSE";
    static constexpr const char* totalShieldsKey = "USE_SHIELD";
    // Met by an upgrade level, or by the vehicle driven.
    static constexpr const char* nitroKey = "NITRO";
    static constexpr const char* shieldKey = "SHIELD";
    static constexpr const char* multScoreKey = "MULT_SCORE";
    static constexpr const char* useCarKey = "USE_CAR";

    // Raised at every check for each mission of the group that is done.
    MissionCompletedEventHandler OnMissionCompleted;
    MissionGroupCompletedEventHandler OnMissionGroupCompleted;

    // What the game counts.
    void AddDistance(float score);
    void AddCoins(float coins);
    void AddBills(float bills);
    void OnPoliceHit();
    void OnPlayerUsesSaveMe();
    void OnPlayerJumpsRamp();
    void OnPlayerUsesImpulse();
    void OnPlayerUsesShield();
    void OnPlayerUsesFullMultiply();
    void OnPlayerGetsMagicBox();
    // The box total is stored at every box, so the record's is the one to go back to when a box is taken back.
    void ReloadMagicBoxes();
    float PoliceHits() const;
    int TotalMagicBoxesObtained() const;
    float GetMultipleRacesMissionProgress(std::string_view key) const;
    // Zeroes the counters of one run.
    void ResetMissionAttributes();
    // Also reloads the totals from the record.
    void StartMissionAttributes();

    // The current group.
    bool IsMissionKeyActive(std::string_view key) const;
    bool AllMissionsDone() const { return missionGroup >= maxMissionGroup; }
    int GetFirstMissionInGroup() const { return missionGroup * nMissionsInGroup; }
    int GetNumMissionsInGroup() const { return nMissionsInGroup; }
    int GetMissionGroup() const { return missionGroup; }
    void SetMissionGroupRace(int group) { missionGroupRace = group; }
    int GetMissionGroupRace() const { return missionGroupRace; }
    int GetScoreMultiplyReward() const { return scoreMultiply; }
    void ResetMissions();

    // One mission, by its index in the whole list.
    int MissionCount() const { return static_cast<int>(missions.size()); }
    int GetMissionObjective(int index) const;
    float GetMissionProgress(int index) const;
    bool IsOneRaceMission(int index) const;
    bool IsOneActionMission(int index) const;
    bool IsMissionDone(int index) const;
    // The term that holds the mission's text.
    std::string GetKey(int index) const;
    Localization* GetLanguageSource() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ImportMissions();
    const MissionData* MissionAt(int index) const;
    void CheckMission(int index);
    bool CheckOneRaceMission(const MissionData& mission) const;
    static bool CheckUseCarMission(const MissionData& mission);
    static bool CheckNitroMission(const MissionData& mission);
    static bool CheckShieldMission(const MissionData& mission);
    static bool CheckMultScoreMission(const MissionData& mission);
    void CheckMultipleRacesMission(int index);
    void GroupCompleted();

    std::vector<MissionData> missions;
    int nMissionsInGroup = 3;
    int maxMissionGroup = 0;
    int missionGroup = 0;
    int missionGroupRace = 0;  // the group in which the run began
    int scoreMultiply = 1;
    MissionProgress oneRaceMissionsProgress;
    MissionProgress missionsProgress;
    std::vector<std::string> oneActionMissions{nitroKey, shieldKey, multScoreKey, useCarKey};
};

// The base for a mission with a rule of its own.
class Mission {
public:
    Mission(std::string key, int objectiveAmount) : key(std::move(key)), objectiveAmount(objectiveAmount) {}
    virtual ~Mission() = default;

    const std::string& Key() const { return key; }
    int Objective() const { return objectiveAmount; }
    virtual bool CheckMissionCompleted(const MissionProgress& progress) const = 0;

private:
    std::string key;
    int objectiveAmount;
};

}  // namespace game
