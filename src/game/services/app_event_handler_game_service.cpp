/*
 * Keeps the player's sign-in, high score and achievements in step between the saved game data and
 * the phone's game service. InitAndroid subscribes to the bridge and starts a sign-in; one that
 * succeeds, or is remembered, asks for the leaderboard score, and the answer either raises the
 * saved high score or sends the saved one up. Achievements tied to characters and vehicles take a
 * path of their own, from registering to matching them against the list that comes back.
 */
#include <algorithm>

#include "game/foundation/game_data.h"
#include "game/foundation/purchases_manager.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/app_event_handler_data.h"

namespace game {
namespace {

namespace Bridge = Vantor::Bridge;

const std::string& Leaderboard() {
    return AppEventHandlerData::Instance()->LeaderboardId();
}

std::vector<const Purchases::PurchaseInfo*> CharactersThenVehicles() {
    Purchases::PurchasesManager& catalogue = *Purchases::PurchasesManager::Instance();
    std::vector<const Purchases::PurchaseInfo*> entries;
    for (const auto& character : catalogue.Characters()) entries.push_back(&character);
    for (const auto& vehicle : catalogue.Vehicles()) entries.push_back(&vehicle);
    return entries;
}

}  // namespace

bool AppEventHandler::IsPlayerGameCenterAuthenticated() {
    return GameData::LoadPlayerConnected();
}

void AppEventHandler::InitAndroid() {
    // Two links are needed: addEventListener ties the phone's events to the bridge, and the Add
    // calls tie the bridge's events to this handler.
    for (const std::string_view id : kGameServiceNotifications) Bridge::addEventListener(id);
    Bridge::OnGameCenterAuth().Add(this, &AppEventHandler::OnGameCenterAuth);
    Bridge::OnScoreLoaded().Add(this, &AppEventHandler::OnScoreLoaded);
    Bridge::OnPlayerDisconnected().Add(this, &AppEventHandler::OnPlayerDisconnected);

    const bool remembered = IsPlayerGameCenterAuthenticated();
    if (remembered) OnGameCenterAuth(false);
    // The count is never set back, and it holds off only this first of the start-up's requests.
    const int attempts = GameData::LoadPlayerConnectionAttemps();
    // A remembered player raises the count too. With a limit of 3, say, a player who isn't
    // remembered gets a request at counts 0, 1 and 2, but not at 3.
    if (remembered || attempts < maxConnectionAttemps) {
        GameData::SavePlayerConnectionAttemps(SaturatingAdd(attempts, 1));
        SignInUnlessRemembered();
    }
}

void AppEventHandler::SignInUnlessRemembered() {
    if (!IsPlayerGameCenterAuthenticated()) Bridge::initGameCenterManager();
}

// A player who is remembered is synced whatever the result; that is how the start-up replays a sign-in.
void AppEventHandler::OnGameCenterAuth(bool resultIsSucceeded) {
    // Read and cleared before the early return, so a failed sign-in drops the wish instead of
    // leaving it to open the leaderboard at some later one.
    const bool wantsLeaderboard = GameData::LoadShowingLeaderboard();
    GameData::SaveShowingLeaderboard(false);
    if (!resultIsSucceeded && !IsPlayerGameCenterAuthenticated()) return;

    GameData::SavePlayerConnected(true);
    if (wantsLeaderboard) Bridge::showLeaderboard(Leaderboard());
    Bridge::loadCurrentPlayerScore(Leaderboard());
    // The two lists run in parallel: entry i of Achievements needs the score at entry i of
    // AchievementPoints. What was reached earlier is sent again at each sync.
    for (std::size_t i = 0; i < Achievements.size(); ++i) {
        if (GameData::LoadHighScore() >= AchievementPoints[i]) Bridge::UnlockAchievement(Achievements[i]);
    }
}

void AppEventHandler::OnScoreLoaded(bool resultIsSucceeded, int loadedScore) {
    if (!resultIsSucceeded) return;
    const int highScore = GameData::LoadHighScore();
    // With 500 saved here, a loaded 800 is saved and shown, a loaded 300 makes 500 go up to the
    // leaderboard, and a loaded 500 changes nothing.
    if (highScore < loadedScore) {
        GameData::SaveHighScore(loadedScore);
        if (GUIController* gui = GUIController::Instance()) gui->SetHighScore(loadedScore);
    } else if (highScore > 0 && loadedScore < highScore && IsPlayerGameCenterAuthenticated()) {
        Bridge::reportScore(highScore, Leaderboard());
    }
}

void AppEventHandler::OnPlayerDisconnected() {
    GameData::SavePlayerConnected(false);
}

void AppEventHandler::InitAchievements() {
    for (const Purchases::PurchaseInfo* entry : CharactersThenVehicles()) {
        if (!entry->AchievementId().empty()) Bridge::RegisterAchievement(entry->AchievementBundle());
    }
    Bridge::LoadAchievements();
    Bridge::OnAchievementsLoaded().Add(this, &AppEventHandler::OnAchievementsLoaded);
    Bridge::addEventListener(Bridge::AchievementsLoaded);
}

void AppEventHandler::OnAchievementsLoaded(const std::vector<AchievementInfo>& achievements) {
    for (const Purchases::PurchaseInfo* entry : CharactersThenVehicles()) {
        const AchievementInfo* info = getAchievement(entry->AchievementBundle(), achievements);
        // An entry that the list doesn't hold is passed over, and one already obtained isn't
        // unlocked again.
        if (info && !info->Obtained()) Bridge::UnlockAchievement(info->Id());
    }
    achievementsLoaded = true;
    Bridge::removeEventListener(Bridge::AchievementsLoaded);
    Bridge::OnAchievementsLoaded().Remove(this, &AppEventHandler::OnAchievementsLoaded);
}

const AchievementInfo* AppEventHandler::getAchievement(const std::string& id,
                                                       const std::vector<AchievementInfo>& list) {
    const auto found = std::ranges::find(list, id, &AchievementInfo::Id);
    // Points into the caller's list, so the result must not outlive it.
    return found == list.end() ? nullptr : &*found;
}

}  // namespace game
