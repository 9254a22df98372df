/*
 * Stores the player's progress, purchases, settings and timers as named entries in the
 * preferences, and reads them back. Savers and loaders meet only in the key, so the two must
 * change together, and a renamed key loses what players have saved. Loaders turn damaged values
 * into usable ones instead of failing. Most savers change the preferences without flushing, so a
 * caller that needs the data on disk must follow with SaveToDisk. SaveRace gathers the results of
 * a run, and a small state of three values tracks the first use.
 */
#include "game/foundation/game_data.h"

#include <charconv>
#include <random>

#include <fmt/format.h>

#include "engine/storage/preferences.h"
#include "game/foundation/purchases_manager.h"
#include "game/foundation/saturating.h"
#include "game/foundation/text_case.h"
#include "game/run/game_attribute.h"
#include "game/services/app_event_handler.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/shop/missions.h"

namespace game::GameData {
namespace {

// Absent at first, then 1 until the tutorial is done, then 0.
constexpr const char* kFirstTimeUseKey = "IsFirstTimeUse";

// Lives in memory only, so it starts afresh with each run of the program.
struct Unstored {
    Event<> onNewHighScoreAchieved;
    bool showingLeaderboard = false;
};

std::string Indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Keys count from 1 while indices count from 0: index 0 gives CollectMission1Succeed.
std::string CollectSuccessKey(int index) {
    return Indexed("CollectMission", index + 1) + "Succeed";
}

void SaveCount(const std::string& key, int count) {
    Prefs().SetInt(key, count);
}

int LoadCount(const std::string& key) {
    // A negative number can't be a count, so it loads as 0. SaveCount doesn't check, which makes
    // this the only guard.
    return std::max(Prefs().GetInt(key), 0);
}

void SaveFlag(const std::string& key, bool flag) {
    Prefs().SetText(key, flag ? "True" : "False");
}

bool LoadFlag(const std::string& key, bool fallback = false) {
    const std::string text = LowerCased(Prefs().GetText(key));
    // Letter case doesn't matter. Without a fallback only "true" counts as true; with one,
    // everything except "false" does, so unreadable text also takes the fallback.
    return text == "true" || (fallback && text != "false");
}

void SaveInstant(const std::string& key, Ticks instant) {
    Prefs().SetText(key, std::to_string(instant));
}

Ticks LoadInstant(const std::string& key, Ticks fallback) {
    const std::string text = Prefs().GetText(key);
    const char* end = text.data() + text.size();
    Ticks instant = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, instant);
    // The whole text must be one number within range. Empty text, "12x", a negative number, or one
    // too large for Ticks or above kMaxTicks all give the fallback.
    return error == std::errc() && stop == end && instant >= 0 && instant <= kMaxTicks ? instant : fallback;
}

int LoadSelection(const std::string& key, int choices) {
    const int index = LoadCount(key);
    // Covers a saved choice that the present list no longer reaches: index 5 among 4 choices
    // becomes 0.
    return index < choices ? index : 0;
}

int FirstTimeUseState() {
    // The -1 stands for an absent entry, which keeps it apart from a stored 0.
    return Prefs().GetInt(kFirstTimeUseKey, -1);
}

// False when it had begun before.
bool BeginFirstTimeUse() {
    if (FirstTimeUseState() != -1) return false;
    Prefs().SetInt(kFirstTimeUseKey, 1);
    // Flushed at once, so that a program ended early doesn't count as unused next time.
    SaveToDisk();
    return true;
}

// Not drawn from the game's generator, whose seed two players can share.
std::string NewGuid() {
    std::random_device random;
    const auto word = [&random] { return random() & 0xffffu; };
    // Follows the layout of a version 4 UUID. The fixed 4 takes one hex digit, so its word is cut
    // to 12 bits; 0x8000 sets the variant bits above 14 random ones, giving 8000 to bfff.
    return fmt::format("{:04x}{:04x}-{:04x}-4{:03x}-{:04x}-{:04x}{:04x}{:04x}", word(), word(), word(), word() >> 4,
                       0x8000u | word() >> 2, word(), word(), word());
}

void SaveScoreIfRecord(float score) {
    // Equalling the record isn't enough.
    if (score <= static_cast<float>(LoadHighScore())) return;
    // Stores whole units, so 1234.9 is kept as 1234. Saving comes before the report and the event,
    // so both the leaderboard and the listeners get the new record.
    SaveHighScore(TruncateToInt(score));
    if (AppEventHandler::IsPlayerGameCenterAuthenticated()) {
        Vantor::Bridge::reportScore(LoadHighScore(), AppEventHandlerData::Instance()->LeaderboardId());
    }
    OnNewHighScoreAchieved().Raise();
}

}  // namespace

Transaction::Transaction() : engine::Preferences::Transaction(Prefs()) {}

void SaveToDisk() {
    Prefs().Flush();
}

void SaveRace() {
    const GameAttribute& run = *GameAttribute::Instance();
    // Adds to the stored balance, so call this once per run; a second call would credit the same
    // coins again. A sum that wrapped below zero would load as 0, hence the saturating addition.
    SaveCoin(SaturatingAdd(LoadCoin(), run.coin));
    if (run.coin > 0) {
        // Sent after saving, so that the balance is the new one: 25 coins on top of 100 send
        // "Gameplay+25" and "125".
        Vantor::Bridge::logEventGoogleAnalytics("CoinsBalanceChange", Indexed("Gameplay+", run.coin),
                                                std::to_string(LoadCoin()));
    }
    SaveBill(SaturatingAdd(LoadBill(), run.bill));
    SaveMissionsAttributes();
    SaveScoreIfRecord(run.distance);
}

void SaveMissionsAttributes() {
    const Missions* missions = Missions::Instance();
    // Without missions the stored totals stay as they are.
    if (!missions) return;
    // The magic box total isn't in this list; it is stored through SaveTotalMagicBoxes.
    for (const char* key : {Missions::totalDistKey, Missions::totalPoliceHitsKey, Missions::totalFullMultiplysKey,
                            Missions::totalImpulsesKey, Missions::totalShieldsKey}) {
        SaveMultipleRacesMissionProgress(key, TruncateToInt(missions->GetMultipleRacesMissionProgress(key)));
    }
}

Event<>& OnNewHighScoreAchieved() {
    // Returned by reference, so that subscribers and the raising code share one event.
    return Shared<Unstored>().onNewHighScoreAchieved;
}

void SaveCoin(int coins) {
    SaveCount("Coin", coins);
}
int LoadCoin() {
    return LoadCount("Coin");
}

void SaveBill(int bills) {
    SaveCount("Bill", bills);
}
int LoadBill() {
    return LoadCount("Bill");
}

void SaveHighScore(int score) {
    SaveCount("Highscore", score);
}
int LoadHighScore() {
    return LoadCount("Highscore");
}

void CountRace() {
    // Reads, adds and flushes in one call, unlike the plain savers, which take the new total from
    // the caller.
    SaveCount("Races", SaturatingAdd(LoadCount("Races"), 1));
    SaveToDisk();
}

void OnRecordAchieved() {
    SaveCount("Records", SaturatingAdd(RecordsDone(), 1));
    SaveToDisk();
}
int RecordsDone() {
    return LoadCount("Records");
}

void SaveShields(int count) {
    SaveCount("Shield", count);
}
int LoadShields() {
    return LoadCount("Shield");
}

void SaveFullMultiplys(int count) {
    SaveCount("FullMultiply", count);
}
int LoadFullMultiplys() {
    return LoadCount("FullMultiply");
}

void SaveImpulses(int count) {
    SaveCount("Impulse", count);
}
int LoadImpulses() {
    return LoadCount("Impulse");
}

void SaveNitroLevel(int level, int index) {
    SaveCount(Indexed("Nitro_", index), level);
}
int LoadNitroLevel(int index) {
    return LoadCount(Indexed("Nitro_", index));
}

void SaveShieldLevel(int level, int index) {
    // The underscore and index keep levels apart from the number of shields, which is stored as
    // "Shield".
    SaveCount(Indexed("Shield_", index), level);
}
int LoadShieldLevel(int index) {
    return LoadCount(Indexed("Shield_", index));
}

void SaveMultScoreLevel(int level, int index) {
    SaveCount(Indexed("MultScore_", index), level);
}
int LoadMultScoreLevel(int index) {
    return LoadCount(Indexed("MultScore_", index));
}

void SaveUnlockCar(bool unlocked, int index) {
    SaveFlag(Indexed("Player_", index), unlocked);
}
bool LoadUnlockCar(int index) {
    return LoadFlag(Indexed("Player_", index));
}

void SaveUnlockSkin(bool unlocked, int index) {
    SaveFlag(Indexed("Skin_", index), unlocked);
}
bool LoadUnlockSkin(int index) {
    return LoadFlag(Indexed("Skin_", index));
}

void SaveUnlockCarBox(bool won, int index) {
    // A separate entry from "Player_", so recording a win here doesn't unlock the car by itself.
    SaveFlag(Indexed("PlayerBox_", index), won);
}
bool LoadUnlockCarBox(int index) {
    return LoadFlag(Indexed("PlayerBox_", index));
}

void SaveUnlockSkinBox(bool won, int index) {
    SaveFlag(Indexed("SkinBox_", index), won);
}
bool LoadUnlockSkinBox(int index) {
    return LoadFlag(Indexed("SkinBox_", index));
}

void SaveSelectPlayer(int index) {
    SaveCount("SelectPlayer", index);
}
int LoadSelectPlayer() {
    // Needs the purchases manager to exist already, as its vehicle count bounds the index.
    return LoadSelection("SelectPlayer", Purchases::PurchasesManager::Instance()->VehicleCount());
}

void SaveSelectSkin(int index) {
    SaveCount("SelectSkin", index);
}
int LoadSelectSkin() {
    return LoadSelection("SelectSkin", Purchases::PurchasesManager::Instance()->CharacterCount());
}

void SaveSound(bool on) {
    SaveFlag("Sound", on);
}
bool LoadSound() {
    // Sound is on until the player turns it off.
    return LoadFlag("Sound", true);
}

void SaveTutorial(bool pending) {
    // The flag says that the tutorial is still to be done, which is why it is true for a new
    // player and false afterwards.
    SaveFlag("Tutorial", pending);
}
bool LoadTutorial() {
    return LoadFlag("Tutorial", true);
}

void SaveFirstPlay(bool firstPlay) {
    SaveFlag("FirstPlay", firstPlay);
}
bool LoadFirstPlay() {
    return LoadFlag("FirstPlay", true);
}

void SaveUsedSaveMe(bool used) {
    SaveFlag("UsedSaveMe", used);
}
bool LoadUsedSaveMe() {
    return LoadFlag("UsedSaveMe");
}

void SaveBundleVersion(const std::string& version) {
    Prefs().SetText("BundleVersion", version);
}
std::string LoadBundleVersion() {
    return Prefs().GetText("BundleVersion");
}

std::string UserId() {
    // Made on the first request and kept from then on. Removing all preferences therefore leads to
    // a new id.
    if (Prefs().GetText("UserId").empty()) Prefs().SetText("UserId", NewGuid());
    return Prefs().GetText("UserId");
}

bool IsFirstLoad() {
    // Only looks, and leaves the state alone. Ask before IsFirstTimeUse or IsFirstLaunch, since
    // either one begins the first use and makes this false.
    return FirstTimeUseState() == -1 && LoadTutorial();
}

bool IsFirstTimeUse() {
    // Begins the first use if need be, then stays true across launches until
    // DisableFirstTimeUseBehaviourIfNecessary stores 0.
    return BeginFirstTimeUse() || FirstTimeUseState() == 1;
}

bool IsFirstLaunch() {
    // True at most once for a set of preferences, because only the call that begins the first use
    // can get past the first test. An earlier call of IsFirstTimeUse uses up that chance.
    return BeginFirstTimeUse() && LoadTutorial();
}

void DisableFirstTimeUseBehaviourIfNecessary() {
    // Moves only from 1 to 0, and only with the tutorial done. An absent state stays absent, so
    // the first use can still begin later.
    if (FirstTimeUseState() != 1 || LoadTutorial()) return;
    Prefs().SetInt(kFirstTimeUseKey, 0);
    SaveToDisk();
}

void SavePlayerConnected(bool connected) {
    SaveFlag("PlayerConnected", connected);
}
bool LoadPlayerConnected() {
    return LoadFlag("PlayerConnected");
}

void SavePlayerConnectionAttemps(int attempts) {
    SaveCount("PlayerConnectionAttemps", attempts);
}
int LoadPlayerConnectionAttemps() {
    return LoadCount("PlayerConnectionAttemps");
}

void SavePlayerAchievements(int granted) {
    SaveCount("PlayerAchievements", granted);
}
int LoadPlayerAchievements() {
    return LoadCount("PlayerAchievements");
}

void SaveShowingLeaderboard(bool showing) {
    Shared<Unstored>().showingLeaderboard = showing;
}
bool LoadShowingLeaderboard() {
    return Shared<Unstored>().showingLeaderboard;
}

void SaveMissionDone(int number, int done) {
    SaveCount(Indexed("Mission", number), done);
}
bool LoadMissionDone(int number) {
    // Exactly 1 means done; any other number, including a higher one, reads as not done.
    return LoadCount(Indexed("Mission", number)) == 1;
}

void SaveMultipleRacesMissionProgress(const std::string& key, int value) {
    // The key is used as it stands and the value replaces the old one, so pass the full total and
    // not the gain. The named totals below share these entries.
    SaveCount(key, value);
}

void SaveTotalDistance(int total) {
    SaveCount(Missions::totalDistKey, total);
}
int LoadTotalDistance() {
    return LoadCount(Missions::totalDistKey);
}

void SaveTotalPoliceHits(int total) {
    SaveCount(Missions::totalPoliceHitsKey, total);
}
int LoadTotalPoliceHits() {
    return LoadCount(Missions::totalPoliceHitsKey);
}

void SaveTotalFullMultiplys(int total) {
    SaveCount(Missions::totalFullMultiplysKey, total);
}
int LoadTotalFullMultiplys() {
    return LoadCount(Missions::totalFullMultiplysKey);
}

void SaveTotalImpulses(int total) {
    SaveCount(Missions::totalImpulsesKey, total);
}
int LoadTotalImpulses() {
    return LoadCount(Missions::totalImpulsesKey);
}

void SaveTotalShields(int total) {
    SaveCount(Missions::totalShieldsKey, total);
}
int LoadTotalShields() {
    return LoadCount(Missions::totalShieldsKey);
}

void SaveTotalMagicBoxes(int total) {
    SaveCount(Missions::totalMagicBoxKey, total);
}
int LoadTotalMagicBoxes() {
    return LoadCount(Missions::totalMagicBoxKey);
}

void SaveTimeDailyMission(Ticks deadline) {
    SaveInstant("DailyMissionTime", deadline);
}
Ticks LoadTimeDailyMission() {
    // A missing or unreadable deadline becomes kNever, not 0, which would look like a time long
    // past.
    return LoadInstant("DailyMissionTime", kNever);
}

void SaveDailyMissionReward(int step) {
    SaveCount("DailyMissionReward", step);
}
int LoadDailyMissionReward() {
    return LoadCount("DailyMissionReward");
}

void SaveDailyMissionRewardDone(bool done) {
    SaveFlag("DailyMissionRewardDone", done);
}
bool LoadDailyMissionRewardDone() {
    return LoadFlag("DailyMissionRewardDone");
}

void SaveDailyMissionSymbol(int number, const std::string& digit) {
    Prefs().SetText(Indexed("DailyMissionSymbol", number), digit);
}
std::string LoadDailyMissionSymbol(int number) {
    const std::string text = Prefs().GetText(Indexed("DailyMissionSymbol", number));
    // Accepts a single digit and nothing else: "7" stays, while "12", "x" and empty text become
    // "0".
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9' ? text : "0";
}

void SaveDailyMissionSymbolDone(int number, bool done) {
    SaveFlag(Indexed("DailyMissionSymbolDone", number), done);
}
bool LoadDailyMissionSymbolDone(int number) {
    return LoadFlag(Indexed("DailyMissionSymbolDone", number));
}

void SaveCollectMission(int index) {
    SaveCount("CollectMission", index);
}
int LoadCollectMission() {
    return LoadCount("CollectMission");
}

void SaveCollectAmount(int amount) {
    SaveCount("CollectAmount", amount);
    // Flushed with every change, so the amount outlives a sudden end of the program.
    SaveToDisk();
}
int LoadCollectAmount() {
    return LoadCount("CollectAmount");
}

void SaveTimeCollectMission(Ticks deadline) {
    SaveInstant("CollectMissionTime", deadline);
}
Ticks LoadTimeCollectMission() {
    return LoadInstant("CollectMissionTime", kNever);
}

void SaveCollectMissionRewardDone(bool done) {
    SaveFlag("CollectMissionRewardDone", done);
}
bool LoadCollectMissionRewardDone() {
    return LoadFlag("CollectMissionRewardDone");
}

void SaveCollectMissionSucceed(int index, bool succeeded) {
    // Takes the index counted from 0, as SaveCollectMission's neighbours do not store it;
    // CollectSuccessKey adds the 1.
    SaveFlag(CollectSuccessKey(index), succeeded);
}
bool LoadCollectMissionSucceed(int index) {
    return LoadFlag(CollectSuccessKey(index));
}

void SaveFreeBoxCount(int count) {
    SaveCount("FreeBoxCount", count);
}
int LoadFreeBoxCount() {
    return LoadCount("FreeBoxCount");
}

void SaveFreeBoxUsedTime() {
    // Records the present moment in UTC, so a change of time zone doesn't shift the wait.
    SaveInstant("FreeBoxUsedTime", UtcNow());
}
Ticks LoadFreeBoxUsedTime() {
    // With no readable time the box counts as last used at tick 0, unlike the deadlines, which
    // fall back to kNever.
    return LoadInstant("FreeBoxUsedTime", 0);
}

void SaveFreeBoxResetTime() {
    SaveInstant("FreeBoxResetTime", UtcNow());
}
Ticks LoadFreeBoxResetTime() {
    return LoadInstant("FreeBoxResetTime", 0);
}

void SocialNetworkRewardClaimed(const std::string& network, bool claimed) {
    // The network's name is part of the key, so the same spelling must be used for saving and
    // asking.
    SaveFlag(network + "Button", claimed);
}
bool IsSocialNetworkRewardClaimed(const std::string& network) {
    return LoadFlag(network + "Button");
}

void SaveNumReward(int count) {
    SaveCount("NumReward", count);
}
int LoadNumReward() {
    return LoadCount("NumReward");
}

void SaveTimeDailyReward() {
    SaveInstant("DailyRewardTime", UtcNow());
}
Ticks LoadTimeDailyReward() {
    // The fallback kNever stands for a reward time that hasn't been stored, and callers must
    // expect it before computing a waiting time.
    return LoadInstant("DailyRewardTime", kNever);
}

void SaveTimeCrossPromotion() {
    SaveInstant("LastCrossPromotionTime", UtcNow());
}
Ticks LoadTimeCrossPromotion() {
    // Falls back to kNever in the same way, until a promotion time has been saved.
    return LoadInstant("LastCrossPromotionTime", kNever);
}

}  // namespace game::GameData
