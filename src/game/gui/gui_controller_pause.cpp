/*
 * Runs the pause screen, the count-down back into the run and the save-me offer. Resume brings
 * back the play panel and starts the count-down, but the run itself stands still until
 * WaitForResume, which has to be called over and over, finds that the time is up. The wait is kept
 * in resuming, resumeTime and countDown, which ResetResume clears together. SaveMeOn puts the
 * offer in place of the play panel, SaveMeUpdate runs down its timer and SaveMeOff swaps the
 * panels back.
 */
#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"

namespace game {
namespace {

// How long the animation stays on show. It doesn't depend on the count passed to Resume, which
// decides when the run goes on.
constexpr float kCountDownAnimationSeconds = 4;
// After the count, for the word that starts the run.
constexpr float kResumeGraceSeconds = 0.8f;

}  // namespace

void GUIController::DescribePause(Fields& fields) {
    FIELD(soundBttGP);
    FIELD(countDownAnim);
    FIELD(saveMeCountDown);
    FIELD(saveMeTotalBills);
    FIELD(saveMeCostBills);
    FIELD(saveMeVideoCostBills);
    FIELD(saveMeHighscore);
    FIELD(saveMeVideo);
    FIELD(saveMeBucksButtons);
    STATE(resuming);
}

void GUIController::Pause() {
    // A pause during the count-down has to cancel it, or WaitForResume would set the run going
    // behind the pause screen.
    if (resuming) ResetResume();
    UpdateDailyMission();
    SetAllPanelsActiveIf(false);
    panelPause->SetActive(true);
    UpdateMissions();
    UpdateSoundBtt();

    for (Label* text : {missionTitleTextGP, missionTitleText2GP, titleDM2Text, timeDM2}) PopIn(*text);
    PopInAll(progressBarMissionsGP->Owner());
    for (Sprite* row : backMissionGP) PopIn(*row);
    for (Label* digit : {symbolDM2Label1, symbolDM2Label2, symbolDM2Label3, symbolDM2Label4}) {
        PopIn(*digit->Owner().Parent());
    }
    StartRoutine(EnableDM2Rewards());
    for (Object* model : {reward3D, reward23D}) Set3D(rewardDMpause->WorldCenter(), *model);

    GameAttribute::Instance()->Pause();
    Vantor::Bridge::logScreenGoogleAnalytics("Pause");
}

void GUIController::Resume(float count) {
    OpenPanelPlay();
    resuming = true;
    resumeTime = GameTime();
    countDown = count;
    EnableCountDown();
}

void GUIController::WaitForResume() {
    // With a count of 3 the run goes on 3 + 0.8 = 3.8 seconds after Resume. Until then, or when no
    // resume is pending, a call changes nothing.
    if (!resuming || GameTime() - resumeTime < countDown + kResumeGraceSeconds) return;
    // Frames go on behind an advert, and the run must not: it gets a fresh count-down when the advert closes.
    if (!GameAttribute::Instance()->suspended) GameAttribute::Instance()->Resume();
    // Done even when the run stays suspended, so this wait is over either way and can't fire a
    // second time.
    ResetResume();
}

void GUIController::ResetResume() {
    resumeTime = 0;
    countDown = 0;
    resuming = false;
    AbortCountDown();
}

void GUIController::EnableCountDown() {
    // A count-down still on show is stopped first, because its routine would otherwise hide the
    // new one too early.
    if (IsCountDownEnabled()) AbortCountDown();
    PlaySound("CountDown");
    countDownAnim->SetActive(true);
    // AbortCountDown finds the routine by this name, so the two have to match.
    StartRoutine(DisableCountDown(), "DisableCountDown");
}

void GUIController::AbortCountDown() {
    StopSound("CountDown");
    StopRoutine("DisableCountDown");
    countDownAnim->SetActive(false);
}

Routine GUIController::DisableCountDown() {
    co_await Seconds(kCountDownAnimationSeconds);
    countDownAnim->SetActive(false);
}

void GUIController::SaveMeOn(float /*time*/) {
    GameController& run = *GameController::Instance();
    const GameAttribute& record = *GameAttribute::Instance();
    const std::string& free = Translate("TEXTOS/TEXTO_102");
    // Saved bills and those of this run are shown as one sum, which stops at the limit instead of
    // wrapping round.
    SetNumber(*saveMeTotalBills, SaturatingAdd(GameData::LoadBill(), record.bill));
    saveMeVideoCostBills->SetText(free);

    // The first one ever is free, and its button stands alone in the middle.
    const bool isFirst = !GameData::LoadUsedSaveMe();
    saveMeCostBills->SetText(isFirst ? free : std::to_string(run.GetSaveMeCost()));
    saveMeVideo->SetActive(!isFirst);
    // Anchors are fractions of the parent's width: 0.25 to 0.75 is a centred half, while 0.01 to
    // 0.5 keeps to the left and leaves room for the video offer.
    saveMeBucksButtons->leftAnchor.Set(isFirst ? 0.25f : 0.01f, 0);
    saveMeBucksButtons->rightAnchor.Set(isFirst ? 0.75f : 0.5f, 0);

    saveMeHighscore->SetText(fmt::format("{}\n{}", Translate("TEXTOS/TEXTO_52"), Translate("TEXTOS/TEXTO_53")));
    Show(*saveMeHighscore, record.distance > static_cast<float>(GameData::LoadHighScore()));

    panelPlay->SetActive(false);
    panelSaveMe->SetActive(true);
    run.TutorialHide();
    PlaySound("SaveMe");
}

void GUIController::SaveMeUpdate(float timeLeft) {
    // The share of time left: 2 seconds out of 5 fill 0.4 of the dial. Clamping keeps it between 0
    // and 1 when the time runs below zero.
    saveMeCountDown->fillAmount = Clamp01(timeLeft / GameController::Instance()->saveMeTime);
}

void GUIController::SaveMeOff() {
    panelPlay->SetActive(true);
    panelSaveMe->SetActive(false);
    StopSound("SaveMe");
}

}  // namespace game
