/*
 * Runs the main menu and the small screens that lead back to it. OpenPanelIni is the hub: it
 * refreshes the mail and free box buttons, then shows the menu with the saved high score, and both
 * Home and ClosePanelNews end up there. The sound setting, the high score and the bills are read
 * from GameData each time they are displayed, so a value saved elsewhere shows up on the next
 * visit. The options screen notes when it opened, and the hub looks at that time before it lets
 * the player leave.
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/shop/daily_mission.h"
#include "game/shop/shop_character.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// So that the tap that opened the options can't also close them.
constexpr float kShortestOptionsVisit = 0.1f;

}  // namespace

void GUIController::DescribeMenu(Fields& fields) {
    FIELD(mailButton);
    FIELD(freeBoxButton);
    FIELD(freeBoxFirstText);
    FIELD(freeBoxText);
    FIELD(playLabel);
    FIELD(highscore3D);
    FIELD(highscore3D_back);
    FIELD(facebookButton);
    FIELD(facebookRw);
    FIELD(twitterButton);
    FIELD(twitterRw);
    FIELD(googlePlusButton);
    FIELD(soundBttMM);
    FIELD(soundOptions);
    FIELD(rankingOptions);
    FIELD(rateUsOptions);
    FIELD(leaderboardText);
}

void GUIController::OpenPanelIni() {
    // Just the way back from the options is held up: 0.05 seconds after opening the call does
    // nothing, after 0.2 seconds it goes through. The test comes before the panels are cleared,
    // because it asks which of them is open.
    if (IsPanelOptions() && GameTime() - openOptionsTime < kShortestOptionsVisit) return;
    SetAllPanelsActiveIf(false);
    EnableMailBtt();
    FreeBox();
    SetSceneIni();

    SetHighScore(GameData::LoadHighScore());
    Show(*highscore3D, true);
    Show(*highscore3D_back, true);
    panelIni->SetActive(true);
    // Once the flag is set, later visits find these four buttons in place. The play label below
    // has no such flag and slides in on each visit.
    if (!animIniDone) {
        animIniDone = true;
        for (Object* button : {mailButton, facebookButton, twitterButton, googlePlusButton}) Slide(*button);
    }
    Slide(playLabel->Owner());

    SettingMaterial& shading = *SettingMaterial::Instance();
    shading.SnowNormal();
    shading.StartRoutine(shading.SmoothStartWeather());
    Vantor::Bridge::logEventGoogleAnalytics("MainMenu", "Start", "Start");
    Vantor::Bridge::logScreenGoogleAnalytics("Main Menu");
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

// An abandoned run pays nothing: its coins, bills and score are dropped.
void GUIController::Home() {
    GameController& run = *GameController::Instance();
    GameAttribute& record = *GameAttribute::Instance();
    AudioListener::SetVolume(1);
    // The pending end of the tutorial is stopped by name before the tutorial is set up again, or
    // it could still run its course over the menu.
    if (run.IsDoingTutorial()) {
        run.StopRoutine("EndTutorial");
        run.TutorialInit();
        goAnim->SetActive(false);
    }
    if (Controller* player = run.GetPlayerController()) player->ResetImpulses();
    // Cleared before the menu opens and EndPlaying runs, so whatever they call already sees a run
    // that is over.
    record.isPlaying = false;
    OpenPanelIni();
    run.EndPlaying();
    SettingMaterial::Instance()->ResetCurve();

    // The total on show and the balance in the event are both read from the save. The run's own
    // bills appear just in the event text, as "Gameplay-7" for 7 of them, and a run without bills
    // logs no event.
    SetTotalBills(GameData::LoadBill());
    if (record.bill > 0) {
        Vantor::Bridge::logEventGoogleAnalytics("BucksBalanceChange", fmt::format("Gameplay-{}", record.bill),
                                                std::to_string(GameData::LoadBill()));
    }
    GameData::SaveMissionsAttributes();
    DailyMission& daily = *DailyMission::Instance();
    // Needs both answers: a mission that is done but unpaid pays here, and one already paid is
    // passed over.
    if (daily.IsDailyMissionDone() && !daily.IsDailyMissionRewardDone()) daily.GiveReward();
}

// Both branches update the version, but only the first opens the panel; where no version has been
// stored, the update is silent. The test has to come before the update, which changes the state it
// asks about.
void GUIController::OpenPanelNews() {
    if (AppEventHandler::FirstTimeNewVersion()) {
        AppEventHandler::UpdateToNewVersion();
        panelNews->SetActive(true);
        EnableBlur();
        Vantor::Bridge::logScreenGoogleAnalytics("News");
    } else if (GameData::LoadBundleVersion().empty()) {
        AppEventHandler::UpdateToNewVersion();
    }
}

// The news panel isn't closed by name here. That is left to OpenPanelIni, which clears the panels
// before it shows the menu.
void GUIController::ClosePanelNews() {
    DisableBlur();
    OpenPanelIni();
}

void GUIController::OpenPanelOptions() {
    SetAllPanelsActiveIf(false);
    panelOptions->SetActive(true);
    UpdateSoundBtt();
    for (Object* button : {soundOptions, rankingOptions, rateUsOptions}) Slide(*button);
    Vantor::Bridge::logScreenGoogleAnalytics("Options");
    openOptionsTime = GameTime();
}

// Sets the menu's button and the pause screen's together, so they agree whichever is on show. Each
// needs children named ON and OFF, of which one is left active.
void GUIController::UpdateSoundBtt() {
    const bool on = GameData::LoadSound();
    for (Object* button : {soundBttMM, soundBttGP}) {
        button->Child("ON")->SetActive(on);
        button->Child("OFF")->SetActive(!on);
    }
}

void GUIController::EnableMailBtt() {
    Button& button = *mailButton->Get<Button>();
    button.SetEnabled(true);
    button.defaultColor = kWhite;
}

void GUIController::DisableMailBtt() {
    mailButton->Get<Button>()->SetEnabled(false);
}

void GUIController::FreeBox() {
    ShopCharacter& shop = *ShopCharacter::Instance();
    // The reset goes before the availability test, so that a reset that is due counts on this same
    // visit.
    if (shop.IsFreeBoxResetTime()) shop.ResetFreeBox();
    if (shop.IsFreeBoxAvailable()) {
        EnableFreeBoxBtt();
    } else {
        DisableFreeBoxBtt();
    }
}

void GUIController::EnableFreeBoxBtt() {
    // A saved count of zero picks the first-time text and any other count the usual one, so the
    // two are never enabled together.
    const bool isFirst = GameData::LoadFreeBoxCount() == 0;
    freeBoxButton->SetEnabled(true);
    freeBoxFirstText->SetEnabled(isFirst);
    freeBoxText->SetEnabled(!isFirst);
}

// The button stays enabled, and leads to the box in the shop.
void GUIController::DisableFreeBoxBtt() {
    freeBoxFirstText->SetEnabled(false);
    freeBoxText->SetEnabled(false);
}

// GetSocialRewardLabels uses the same two keys, so a button can be matched with its reward label
// by name. googlePlusButton is in neither map.
std::map<std::string, Object*> GUIController::GetSocialButtons() const {
    return {{"Facebook", facebookButton}, {"Twitter", twitterButton}};
}

std::map<std::string, Label*> GUIController::GetSocialRewardLabels() const {
    return {{"Facebook", facebookRw}, {"Twitter", twitterRw}};
}

void GUIController::EnableAndroidGUI() {
    leaderboardText->SetActive(false);
}

void GUIController::EnableiOSGUI() {
    leaderboardText->SetActive(true);
}

}  // namespace game
