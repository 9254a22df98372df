/*
 * Runs the phone side of the game: start-up, back key, interruptions and the trip to the
 * background and back. Each frame first settles what the advert callbacks left behind, then deals
 * with an interruption by suspending the run or holding the save-me clock, and only on an idle
 * main menu counts advert time and answers the back key. OnApplicationPause saves and suspends on
 * the way out and undoes the suspension on return.
 */
#include "game/services/app_event_handler.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "game/foundation/game_data.h"
#include "game/foundation/purchases_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {

REGISTER_COMPONENT(AppEventHandler);

// Stays true after an update until UpdateToNewVersion stores the current version: with 1.0 stored
// and 1.1 running it is true, and false once 1.1 is saved.
bool AppEventHandler::FirstTimeNewVersion() {
    const std::string lastVersion = GameData::LoadBundleVersion();
    return !lastVersion.empty() && lastVersion != AppEventHandlerData::Instance()->BundleVersion();
}

void AppEventHandler::UpdateToNewVersion() {
    GameData::SaveBundleVersion(AppEventHandlerData::Instance()->BundleVersion());
}

int AppEventHandler::GetPlayerIndex(const std::string& id) {
    return Purchases::PurchasesManager::Instance()->GetVehicleIndex(id);
}

int AppEventHandler::GetSkinIndex(const std::string& id) {
    return Purchases::PurchasesManager::Instance()->GetCharacterIndex(id);
}

void AppEventHandler::OnCreate() {
    Register(this);
    // The setting only fills in for an empty field. This must precede OnStart, which passes the id
    // to the plug-in.
    if (AppId.empty()) AppId = Setting("ads.appHash").Text();
    InitAndroid();
    isiOSorAndroid = Vantor::Bridge::isiOSOrAndroid();
}

void AppEventHandler::OnStart() {
    VantorMediation::InitWithAppHash(AppId, this);
    LogInfo("QUENDAMEDIATION--> INIT MEDIATION");

    const TranslationsManager& texts = *TranslationsManager::Instance();
    for (std::size_t i = 0; i < NotificationsText.size(); ++i) {
        // Keys count from 1 with two digits: index 0 reads NOTIFICACION_01 and index 6 reads
        // NOTIFICACION_07.
        NotificationsText[i] = texts.GetTranslationWithFullId(fmt::format("NOTIFICACIONES/NOTIFICACION_{:02}", i + 1));
    }
    FreeGiftText = "\u26FD " + texts.GetTranslationWithFullId("NOTIFICACIONES/FREE_GIFT") + " \u26FD";

    if (isiOSorAndroid) SignInUnlessRemembered();
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

void AppEventHandler::OnDestroy() {
    // The plug-in was given this object in OnStart, so it must let go of it before the object is
    // gone.
    VantorMediation::Forget(this);
    for (const std::string_view id : kGameServiceNotifications) Vantor::Bridge::removeEventListener(id);
}

void AppEventHandler::OnFrame() {
    // Comes before the early return below, so that rewards and closed adverts are dealt with even
    // during an interruption.
    ActOnAdvertFlags();
    // Asked on every frame, even where the answer goes unused, because asking uses up the release.
    // Otherwise a press made during a run could still open the quit dialog on the menu later.
    const bool back = WasBackKeyReleased();
    const bool interrupted = IsInterrupted();
    HoldSaveMeWhileInterrupted(interrupted);
    if (interrupted) {
        // Frames go on behind the phone's own screens, so a run may yet begin there.
        if (GameAttribute* run = GameAttribute::Instance(); run && !run->suspended) SuspendRun();
        return;
    }
    if (!IsIdleOnMainMenu()) return;
    if (!GUIController::Instance()->IsPanelRateMe()) CountMenuTime();
    if (back) AskWhetherToQuit();
}

// A true result also promises that GUIController exists; OnFrame and AskWhetherToQuit rely on that
// and don't test it again.
bool AppEventHandler::IsIdleOnMainMenu() const {
    const PatternSystem* street = PatternSystem::Instance();
    const GameAttribute* run = GameAttribute::Instance();
    const GUIController* gui = GUIController::Instance();
    return isiOSorAndroid && street && street->GetLoadingComplete() && run && !run->isPlaying && gui &&
           gui->IsPanelIni() && !gui->IsPanelReward() && !gui->IsPanelNews() && !GameData::LoadTutorial();
}

// A press that went to one of the phone's own screens doesn't count.
bool AppEventHandler::WasBackKeyReleased() {
    if (WasKeyPressed(Key::Back)) backKeyDown = !IsInterrupted();
    // The flag is only taken once the key is up. Pressed in frame 10 and let go in frame 15, the
    // key gives true in frame 15 and false in frame 16.
    return !IsKeyHeld(Key::Back) && std::exchange(backKeyDown, false);
}

void AppEventHandler::AskWhetherToQuit() {
    const GUIController& gui = *GUIController::Instance();
    GUICallbacks* callbacks = GUICallbacks::Instance();
    if (callbacks && !gui.IsPanelPause() && !gui.IsPanelConsumibles()) callbacks->OnClickGPPause();
    Dialog::Create(Translate("TEXTOS/TEXTO_48"), Translate("TEXTOS/TEXTO_49"), Translate("TEXTOS/TEXTO_50"),
                   Translate("TEXTOS/TEXTO_51"))
        ->OnComplete.Add(this, &AppEventHandler::OnQuitDialogComplete);
}

void AppEventHandler::OnQuitDialogComplete(bool accepted) {
    if (accepted) RequestQuit();
}

void AppEventHandler::SuspendRun() {
    const GameAttribute* run = GameAttribute::Instance();
    const GUIController* gui = GUIController::Instance();
    GUICallbacks* callbacks = GUICallbacks::Instance();
    // A run that is already paused needs no suspending, unless it is just resuming and would soon
    // go on unattended.
    if (run && gui && callbacks && (!run->pause || gui->IsResuming())) callbacks->OnClickGPSuspend();
}

// A crashed run can't be suspended, so an advert over the save-me offer holds its clock instead. A rewarded video
// holds it already, and settles it itself.
void AppEventHandler::HoldSaveMeWhileInterrupted(bool interrupted) {
    GameController* game = GameController::Instance();
    const GUIController* gui = GUIController::Instance();
    if (!game || !gui) return;
    if (interrupted) {
        // saveMeHeld marks that the clock was stopped here. If something else already holds it,
        // the mark stays off and the clock isn't restarted here.
        if (!saveMeHeld && gui->IsPanelSaveMe() && !game->IsSaveMeCountDownHeld()) {
            game->PauseSaveMeCountDown();
            saveMeHeld = true;
        }
    } else if (std::exchange(saveMeHeld, false) && gui->IsPanelSaveMe() && game->IsSaveMeCountDownHeld()) {
        // The mark is dropped even if the offer has closed in the meantime; there is then no clock
        // to restart.
        game->ResumeSaveMeCountDown();
    }
}

void AppEventHandler::OnApplicationPause(bool paused) {
    SoundManager* sounds = SoundManager::Instance();
    if (paused) {
        // Must come before SaveToDisk, so that the missions are part of what is written. The phone
        // may end a background app without notice, so saving can't wait for OnApplicationQuit.
        GameData::SaveMissionsAttributes();
        if (sounds) sounds->PauseAllSounds();
        GameData::SaveToDisk();
        SuspendRun();
        return;
    }
    if (sounds) sounds->ResumeAllSounds();
    if (GUIController* gui = GUIController::Instance()) gui->FreeBox();
    const GameAttribute* run = GameAttribute::Instance();
    GUICallbacks* callbacks = GUICallbacks::Instance();
    // Only a suspended run is resumed; one that the player had paused stays paused.
    if (run && run->suspended && callbacks) callbacks->OnClickGPResumeSuspend();
    // Raised last, when sounds and run have been restored, so listeners find the game as it will
    // go on.
    OnApplicationDidBecameActive.Raise();
}

void AppEventHandler::OnApplicationQuit() {
    GameData::SaveToDisk();
}

void AppEventHandler::Describe(Fields& fields) {
    FIELD(AppId);
    STATE(initialized);
    STATE(firstAdLoaded);
    STATE(firstBannerLoaded);
    STATE(firstAd);
    STATE(achievementsLoaded);
}

}  // namespace game
