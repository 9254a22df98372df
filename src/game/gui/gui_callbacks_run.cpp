/*
 * Answers the taps of a run: pause and suspend, power-ups, save-me, and the ways out to the menu.
 * The handlers keep no state of their own; they read and change the run's record in GameAttribute
 * and pass the rest to the screen manager, the game controller or the power-up view. A save-me is
 * paid for, logged and then carried out by Revive, in that order, while the video's goes through a
 * routine that ends in the same Revive.
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/gui/use_power_up_view_controller.h"
#include "game/police/boss_manager.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

// With the boss on the scene at game level 3 the label is "Boss3", otherwise "Level3". A payment
// of "Bucks_4" is sent as "Bucks_4_0_NR_0".
void LogSaveMe(const std::string& category, const std::string& payment) {
    const BossManager& bosses = *BossManager::Instance();
    const std::string level = fmt::format("{}{}", bosses.BossIsOnScene() ? "Boss" : "Level", bosses.GameLevel());
    Vantor::Bridge::logEventGoogleAnalytics(category, level, payment + "_0_NR_0");
}

// Only reads the count, so after one counted save-me it gives "SaveMe_2". Log before anything
// raises the count, or the number is one too high.
std::string NextSaveMeCategory() {
    return fmt::format("SaveMe_{}", GameAttribute::Instance()->saveMeCount + 1);
}

// The stored bills go first, then the run's.
bool PayInBills(int price) {
    // With 5 bills stored, 3 from the run and a price of 7, the store falls to 0 and the run keeps
    // 1. A refusal changes neither purse, and a price of 0 passes with both left as they were.
    GameAttribute& record = *GameAttribute::Instance();
    const int stored = GameData::LoadBill();
    // A plain sum of two large purses could overflow; this one stops at the limit, so a rich
    // player isn't refused.
    if (SaturatingAdd(stored, record.bill) < price) return false;
    const int fromStore = std::min(stored, price);
    GameData::SaveBill(stored - fromStore);
    // The check above guarantees that the run holds at least this remainder, so its bills don't go
    // below zero.
    record.bill -= price - fromStore;
    return true;
}

// The shared end of the paid, free and video save-me. Payment and logging belong to the caller.
void Revive() {
    GUIController::Instance()->SaveMeOff();
    GameController::Instance()->SaveMe();
}

}  // namespace

void GUICallbacks::DescribeRun(Fields& fields) {
    HANDLER(OnClickGPPause);
    HANDLER(OnClickGPResume);
    HANDLER(OnClickGPSuspend);
    HANDLER(OnClickGPResumeSuspend);
    HANDLER(OnClickGPOpenConsumibles);
    HANDLER(OnClickGPCloseConsumibles);
    HANDLER(OnClickGPUseImpulse);
    HANDLER(OnClickGPBuyImpulse);
    HANDLER(OnClickGPUseShield);
    HANDLER(OnClickGPBuyShield);
    HANDLER(OnClickGPUseFullMultiply);
    HANDLER(OnClickGPBuyFullMultiply);
    HANDLER(OnClickGPSaveMe);
    HANDLER(OnClickGPSaveMeVideo);
    HANDLER(OnClickGPHome);
    HANDLER(OnClickGPBack);
    HANDLER(OnClickGPShare);
}

// The test of life keeps the pause screen from opening once the run is already lost.
void GUICallbacks::OnClickGPPause() {
    if (!IsStreetLoaded() || !GameController::Instance()->IsPlaying() || GameAttribute::Instance()->life <= 0) return;
    GUIController::Instance()->Pause();
}

void GUICallbacks::OnClickGPResume() {
    if (!IsStreetLoaded()) return;
    GUIController::Instance()->Resume(GameController::Instance()->resumeTime);
    // Undoes the mute of OnClickGPSuspend, which also resumes through here. After an ordinary
    // pause it sets the same full volume.
    AudioListener::SetVolume(1);
}

// Stops the run without opening the pause panel from here: sound off, gameplay sounds held, the
// record paused and marked as suspended. It asks the record, not the game controller, whether a
// run is on.
void GUICallbacks::OnClickGPSuspend() {
    GameAttribute& record = *GameAttribute::Instance();
    if (!IsStreetLoaded() || !record.isPlaying || record.life <= 0) return;
    AudioListener::SetVolume(0);
    SoundManager::Instance()->PauseGameplaySounds();
    record.Pause();
    record.suspended = true;
    Vantor::Bridge::logScreenGoogleAnalytics("Pause");
}

// The flag is cleared first and on its own, so it goes even when OnClickGPResume returns early
// because the street is loading.
void GUICallbacks::OnClickGPResumeSuspend() {
    GameAttribute::Instance()->suspended = false;
    OnClickGPResume();
}

void GUICallbacks::OnClickGPOpenConsumibles() {
    if (IsStreetLoaded()) GUIController::Instance()->OpenPanelConsumibles();
}

void GUICallbacks::OnClickGPCloseConsumibles() {
    if (IsStreetLoaded()) GUIController::Instance()->ClosePanelConsumibles();
}

void GUICallbacks::OnClickGPUseImpulse() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->UseNitro();
    GameController& run = *GameController::Instance();
    // The report to the tutorial stands outside the street check and doesn't depend on whether a
    // nitro was used.
    if (run.IsDoingTutorial()) run.TutorialStepDone("nitro", "DoubleTap");
}

void GUICallbacks::OnClickGPBuyImpulse() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->BuyNitro();
}

void GUICallbacks::OnClickGPUseShield() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->UseShield();
}

void GUICallbacks::OnClickGPBuyShield() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->BuyShield();
}

void GUICallbacks::OnClickGPUseFullMultiply() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->UseFullMultiply();
}

void GUICallbacks::OnClickGPBuyFullMultiply() {
    if (IsStreetLoaded()) UsePowerUpViewController::Instance()->BuyFullMultiply();
}

void GUICallbacks::OnClickGPSaveMe() {
    if (!IsStreetLoaded()) return;
    GameAttribute& record = *GameAttribute::Instance();
    // Read once, before anything is paid or counted, so that the price charged, the branch taken
    // and the logged amount agree.
    const int price = GameController::Instance()->GetSaveMeCost();
    if (!PayInBills(price)) return;
    if (price == 0) {
        // The free one counts too, so the next costs 2.
        ++record.saveMeCount;
        // The category is written out because the count has just gone up: NextSaveMeCategory would
        // now say "SaveMe_2" for the first one.
        LogSaveMe("SaveMe_1_Free", "Bucks_0");
    } else {
        LogSaveMe(NextSaveMeCategory(), fmt::format("Bucks_{}", price));
        // Sent after the payment, so the balance is what remains in the store and the run
        // together.
        Vantor::Bridge::logEventGoogleAnalytics("BucksBalanceChange", fmt::format("SaveMe-{}", price),
                                                std::to_string(SaturatingAdd(GameData::LoadBill(), record.bill)));
    }
    Revive();
    // Comes last, so that the spent bills and whatever the revival changed are saved together.
    GameData::SaveToDisk();
}

void GUICallbacks::OnClickGPSaveMeVideo() {
    if (IsStreetLoaded()) ShopCharacter::Instance()->FreeSaveMe();
}

// The category is taken at once, before the routine revives the player. No bills are charged on
// this path.
void GUICallbacks::OnGPSaveMeVideoComplete() {
    LogSaveMe(NextSaveMeCategory(), "Video_0");
    StartRoutine(doSaveMe());
}

// Lets the current frame finish before the panel closes and the run goes on. ResetSaveMe follows
// Revive, so the revival still sees the save-me state as it was.
Routine GUICallbacks::doSaveMe() {
    co_await EndOfFrame();
    Revive();
    GameController::Instance()->ResetSaveMe();
}

void GUICallbacks::OnClickGPHome() {
    SoundManager::Instance()->BackToHome();
    GUIController::Instance()->Home();
}

// Hides the score camera by hand, since SetAllPanelsActiveIf switches only the shop's camera by
// name. The menu is opened before the run is ended.
void GUICallbacks::OnClickGPBack() {
    GUIController::Instance()->cameraScore->SetActive(false);
    GUIController::Instance()->OpenPanelIni();
    GameController::Instance()->EndPlaying();
}

void GUICallbacks::OnClickGPShare() {
    if (!IsStreetLoaded()) return;
    std::string hashtag = AppEventHandlerData::Instance()->GameName();
    // A hashtag ends at the first space, so "My Game" has to become "MyGame".
    std::erase(hashtag, ' ');
    // The distance stands between the two translated texts as a whole number: 1234.7 is shown as
    // 1234.
    const std::string message =
        fmt::format("{}{}{}", Translate("TEXTOS/TEXTO_68"), TruncateToInt(GameAttribute::Instance()->distance),
                    FormatText(Translate("TEXTOS/TEXTO_69"), hashtag));
    Vantor::Bridge::startShareIntent(Translate("TEXTOS/TEXTO_67"), message);
}

}  // namespace game
