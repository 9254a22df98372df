#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace game {

// Four digits to pick up in the street before 03:00. Each day completed climbs a ladder of rewards.
class DailyMission final : public Component, public Singleton<DailyMission> {
public:
    enum class RewardType { Coin, Box, Bill };
    struct Reward {
        RewardType item = RewardType::Coin;
        int amount = 0;  // a box is one box, whatever this says

        void Describe(Fields& fields);
    };
    static constexpr int kSymbolCount = 4;

    std::vector<Reward> rewards;

    // Starts the next mission if this one's time is up.
    void CheckTimeDailyMission();
    bool ExeededTimeDailyMission() const;
    Ticks GetTimeLeft() const;
    // As 07:05:09.
    std::string GetTimeLeftStr() const;

    bool IsDailyMissionDone() const;
    bool IsDailyMissionRewardDone() const;
    // The stored step of the ladder, within `rewards`.
    int RewardStep() const;
    Reward GetReward() const { return currentReward; }
    void GiveReward();

    void CompleteSymbol(const std::string& digit);
    bool IsSymbolInMission(const std::string& digit) const;
    // False for a digit that is not in the mission.
    bool IsSymbolCompleted(const std::string& digit) const;

    // The symbols are numbered from 1.
    const std::string& GetSymbol(int number) const { return symbols.at(number - 1).digit; }
    bool GetSymbolDone(int number) const { return symbols.at(number - 1).done; }
    void SetSymbolDone(int number, bool done);
    const std::string& GetSymbol1() const { return GetSymbol(1); }
    const std::string& GetSymbol2() const { return GetSymbol(2); }
    const std::string& GetSymbol3() const { return GetSymbol(3); }
    const std::string& GetSymbol4() const { return GetSymbol(4); }
    bool GetSymbolDone1() const { return GetSymbolDone(1); }
    bool GetSymbolDone2() const { return GetSymbolDone(2); }
    bool GetSymbolDone3() const { return GetSymbolDone(3); }
    bool GetSymbolDone4() const { return GetSymbolDone(4); }
    void SetSymbolDone1(bool done) { SetSymbolDone(1, done); }
    void SetSymbolDone2(bool done) { SetSymbolDone(2, done); }
    void SetSymbolDone3(bool done) { SetSymbolDone(3, done); }
    void SetSymbolDone4(bool done) { SetSymbolDone(4, done); }

    void Describe(Fields& fields) override;

private:
    struct Symbol {
        std::string digit = "0";
        bool done = false;
    };

    void OnCreate() override;
    void OnStart() override;

    void NewMission();
    void SetDeadline();
    void SetReward();
    void SetSymbols();
    void ShowGUI() const;

    Reward currentReward;
    std::array<Symbol, kSymbolCount> symbols;
    Ticks missionTimeOut = -1;  // local time
};

std::vector<std::pair<std::string_view, DailyMission::RewardType>> EnumNames(DailyMission::RewardType);

}  // namespace game
