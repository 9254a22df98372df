#pragma once

// The player's record: the one place that knows the stored keys, their encodings and their defaults.
//
// A Save reaches the disk at the next SaveToDisk, unless its comment says that it flushes. A Load gives the default
// for a key that is absent or holds rubbish, and no amount, count or level reads as negative.

#include <string>

#include "engine/storage/preferences.h"
#include "game/prelude.h"

namespace game::GameData {

// Makes the record's writes during its life one: every SaveToDisk within waits for its end, and all that changed
// then reaches the disk in one flush, or none of it does.
class Transaction : public engine::Preferences::Transaction {
public:
    Transaction();
};

// What a deadline reads as before it was ever stored.
inline constexpr Ticks kNever = -1;

void SaveToDisk();
// Adds the finished run's coins, bills, mission totals and score to the record.
void SaveRace();
// Stores the mission totals that runs add to.
void SaveMissionsAttributes();
Event<>& OnNewHighScoreAchieved();

// Money and score.
void SaveCoin(int coins);
int LoadCoin();
void SaveBill(int bills);
int LoadBill();
void SaveHighScore(int score);
int LoadHighScore();
void OnRecordAchieved();  // flushes
int RecordsDone();
void CountRace();  // flushes

// Consumables owned.
void SaveShields(int count);
int LoadShields();
void SaveFullMultiplys(int count);
int LoadFullMultiplys();
void SaveImpulses(int count);
int LoadImpulses();

// Vehicles and skins, by their index in the catalogue.
void SaveNitroLevel(int level, int index);
int LoadNitroLevel(int index);
void SaveShieldLevel(int level, int index);
int LoadShieldLevel(int index);
void SaveMultScoreLevel(int level, int index);
int LoadMultScoreLevel(int index);
void SaveUnlockCar(bool unlocked, int index);
bool LoadUnlockCar(int index);
void SaveUnlockSkin(bool unlocked, int index);
bool LoadUnlockSkin(int index);
void SaveUnlockCarBox(bool won, int index);
bool LoadUnlockCarBox(int index);
void SaveUnlockSkinBox(bool won, int index);
bool LoadUnlockSkinBox(int index);
// A selection that the catalogue lacks reads as 0.
void SaveSelectPlayer(int index);
int LoadSelectPlayer();
void SaveSelectSkin(int index);
int LoadSelectSkin();

// Settings and first steps.
void SaveSound(bool on);
bool LoadSound();
void SaveTutorial(bool pending);
bool LoadTutorial();
void SaveFirstPlay(bool firstPlay);
bool LoadFirstPlay();
void SaveUsedSaveMe(bool used);
bool LoadUsedSaveMe();
void SaveBundleVersion(const std::string& version);
std::string LoadBundleVersion();
// Made up on first use.
std::string UserId();

// The first-time-use period begins with the first IsFirstTimeUse or IsFirstLaunch and ends after the tutorial. The
// calls that begin or end it flush.
bool IsFirstLoad();
bool IsFirstTimeUse();
bool IsFirstLaunch();
void DisableFirstTimeUseBehaviourIfNecessary();

// The game service.
void SavePlayerConnected(bool connected);
bool LoadPlayerConnected();
void SavePlayerConnectionAttemps(int attempts);
int LoadPlayerConnectionAttemps();
void SavePlayerAchievements(int granted);
int LoadPlayerAchievements();
// Kept only while the game runs.
void SaveShowingLeaderboard(bool showing);
bool LoadShowingLeaderboard();

// Mission groups. `done` is 1 or 0.
void SaveMissionDone(int number, int done);
bool LoadMissionDone(int number);
void SaveMultipleRacesMissionProgress(const std::string& key, int value);
void SaveTotalDistance(int total);
int LoadTotalDistance();
void SaveTotalPoliceHits(int total);
int LoadTotalPoliceHits();
void SaveTotalFullMultiplys(int total);
int LoadTotalFullMultiplys();
void SaveTotalImpulses(int total);
int LoadTotalImpulses();
void SaveTotalShields(int total);
int LoadTotalShields();
void SaveTotalMagicBoxes(int total);
int LoadTotalMagicBoxes();

// The daily mission. Its deadline is local time, and its symbols are numbered from 1.
void SaveTimeDailyMission(Ticks deadline);
Ticks LoadTimeDailyMission();
void SaveDailyMissionReward(int step);
int LoadDailyMissionReward();
void SaveDailyMissionRewardDone(bool done);
bool LoadDailyMissionRewardDone();
void SaveDailyMissionSymbol(int number, const std::string& digit);
std::string LoadDailyMissionSymbol(int number);
void SaveDailyMissionSymbolDone(int number, bool done);
bool LoadDailyMissionSymbolDone(int number);
inline void SaveDailyMissionSymbol1(const std::string& digit) {
    SaveDailyMissionSymbol(1, digit);
}
inline std::string LoadDailyMissionSymbol1() {
    return LoadDailyMissionSymbol(1);
}
inline void SaveDailyMissionSymbolDone1(bool done) {
    SaveDailyMissionSymbolDone(1, done);
}
inline bool LoadDailyMissionSymbolDone1() {
    return LoadDailyMissionSymbolDone(1);
}
inline void SaveDailyMissionSymbol2(const std::string& digit) {
    SaveDailyMissionSymbol(2, digit);
}
inline std::string LoadDailyMissionSymbol2() {
    return LoadDailyMissionSymbol(2);
}
inline void SaveDailyMissionSymbolDone2(bool done) {
    SaveDailyMissionSymbolDone(2, done);
}
inline bool LoadDailyMissionSymbolDone2() {
    return LoadDailyMissionSymbolDone(2);
}
inline void SaveDailyMissionSymbol3(const std::string& digit) {
    SaveDailyMissionSymbol(3, digit);
}
inline std::string LoadDailyMissionSymbol3() {
    return LoadDailyMissionSymbol(3);
}
inline void SaveDailyMissionSymbolDone3(bool done) {
    SaveDailyMissionSymbolDone(3, done);
}
inline bool LoadDailyMissionSymbolDone3() {
    return LoadDailyMissionSymbolDone(3);
}
inline void SaveDailyMissionSymbol4(const std::string& digit) {
    SaveDailyMissionSymbol(4, digit);
}
inline std::string LoadDailyMissionSymbol4() {
    return LoadDailyMissionSymbol(4);
}
inline void SaveDailyMissionSymbolDone4(bool done) {
    SaveDailyMissionSymbolDone(4, done);
}
inline bool LoadDailyMissionSymbolDone4() {
    return LoadDailyMissionSymbolDone(4);
}

// The collect mission. Its deadline is local time.
void SaveCollectMission(int index);
int LoadCollectMission();
void SaveCollectAmount(int amount);  // flushes
int LoadCollectAmount();
void SaveTimeCollectMission(Ticks deadline);
Ticks LoadTimeCollectMission();
void SaveCollectMissionRewardDone(bool done);
bool LoadCollectMissionRewardDone();
void SaveCollectMissionSucceed(int index, bool succeeded);
bool LoadCollectMissionSucceed(int index);

// Free boxes and other gifts. The instants are UTC, stamped with the present; those of the free box read 0 when absent.
void SaveFreeBoxCount(int count);
int LoadFreeBoxCount();
void SaveFreeBoxUsedTime();
Ticks LoadFreeBoxUsedTime();
void SaveFreeBoxResetTime();
Ticks LoadFreeBoxResetTime();
void SocialNetworkRewardClaimed(const std::string& network, bool claimed);
bool IsSocialNetworkRewardClaimed(const std::string& network);
void SaveNumReward(int count);
int LoadNumReward();
void SaveTimeDailyReward();
Ticks LoadTimeDailyReward();
void SaveTimeCrossPromotion();
Ticks LoadTimeCrossPromotion();

}  // namespace game::GameData
