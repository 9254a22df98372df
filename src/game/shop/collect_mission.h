#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace game {

// A number of gems to pick up within a week. The missions follow one another, and the last repeats.
class CollectMission final : public Component, public Singleton<CollectMission> {
public:
    enum class RewardType { Coin, Impulse, Shield, Bill };
    struct Reward {
        RewardType item = RewardType::Coin;
        int amount = 0;

        void Describe(Fields& fields);
    };
    struct Mission {
        int amount = 0;
        Reward reward;

        void Describe(Fields& fields);
    };

    std::vector<Mission> missions;
    int currentAmount = 0;

    // Starts the next mission if this one's time is up.
    void CheckTimeCollectMission();
    bool ExeededTimeCollectMission() const;
    Ticks GetTimeLeft() const;
    // Days, rounded up, and the word for them.
    std::string GetTimeLeftStr() const;

    void Collect();
    int GetCurrentAmount() const { return currentAmount; }
    int GetMissionAmount() const { return Current().amount; }
    int GetCurrentMission() const { return currentMission; }
    bool IsCollectMissionDone() const;
    bool IsMissionSucceed(int index) const;

    bool IsCollectMissionRewardDone() const;
    Reward GetReward() const { return Current().reward; }
    void GiveReward();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    const Mission& Current() const;
    int LastIndex() const { return static_cast<int>(missions.size()) - 1; }
    void Reset();
    void NewMission();
    void SetDeadline();
    void ShowGUI() const;

    int currentMission = -1;    // -1 before the first
    Ticks missionTimeOut = -1;  // local time
};

std::vector<std::pair<std::string_view, CollectMission::RewardType>> EnumNames(CollectMission::RewardType);

}  // namespace game
