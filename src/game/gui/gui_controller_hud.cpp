/*
 * Drives what the player sees during a run: counters, score factor, floating texts, mission
 * banners, the booster offer, the pause button and the tutorial. StartPlaying puts these into
 * their starting state, and RefreshHud then copies the run's figures and advances the timed parts.
 * Floating texts go through TextAdd, UpdateTextAdd and ResetTextAdd, which share one label and one
 * waiting slot. Short effects that outlive a call run as routines.
 */
#include <array>

#include "engine/scene/fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/booster_timer_view_controller.h"
#include "game/gui/gui_controller.h"
#include "game/gui/power_up_display_controller.h"
#include "game/gui/screen_tools.h"
#include "game/gui/use_power_up_view_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr float kFlashSeconds = 0.2f;
constexpr float kGoSeconds = 2;

// The floating text. It begins to fade once 1 / kFadeDivisor of its life has passed.
constexpr float kTextSeconds = 1;
// Alpha lost per refresh, not per second: from an alpha of 1 the text takes 25 refreshes to
// vanish, or 10 at the hurried rate.
constexpr float kTextFade = 0.04f;
constexpr float kFadeDivisor = 2.5f;
constexpr int kTextRise = 4;  // pixels per refresh
// When the next one is waiting.
constexpr float kSecondsBeforeCoinText = 0.5f;
constexpr float kSecondsBeforeScoreText = 0.2f;
constexpr float kHurriedTextFade = 0.1f;

// There may be no player yet, which counts as no pickup.
bool IsPickupMultiplying() {
    const Controller* player = GameController::Instance()->GetPlayerController();
    return player && player->IsMultiplyActive();
}

// The score's factor, a multiplier pickup aside.
int BaseFactor() {
    // The race bonus is added to the mission reward, not multiplied by it. A reward of 3 with a
    // bonus of 10 gives 13, and ShowMultiplier with a pickup factor of 2 then shows 26.
    const GameController& run = *GameController::Instance();
    const Controller* player = run.GetPlayerController();
    const bool isFull = player && player->IsFullMultiplyActive();
    return Missions::Instance()->GetScoreMultiplyReward() + (isFull ? run.raceMultiplyValue : 0);
}

void Sparkle(Sprite& icon, Object& spark) {
    Bounce(icon.Owner());
    spark.SetActive(true);
    Slide(spark);
}

// Inactive children are painted too, so a sprite that is switched on later already has the right
// colour.
void PaintSprites(Object& object, Color color) {
    for (Sprite* sprite : object.GetAllInChildren<Sprite>(Inactive::Include)) sprite->color = color;
}

}  // namespace

void GUIController::DescribeHud(Fields& fields) {
    FIELD(pauseBtt);
    FIELD(x2score);
    FIELD(score);
    FIELD(coins);
    FIELD(bills);
    FIELD(collects);
    FIELD(coinIcon);
    FIELD(billIcon);
    FIELD(collectIcon);
    FIELD(billIconSpark);
    FIELD(collectIconSpark);
    FIELD(textAdd);
    FIELD(scoreAddColor);
    FIELD(coinsAddColor);
    FIELD(goAnim);

    FIELD(missionRewardHub);
    FIELD(missionRewardDM);
    FIELD(missionRewardM);
    FIELD(missionRewardCL);
    FIELD(rewardHubSpark);
    FIELD(dailyMissionHub);
    FIELD(dailyMissionHubText1);
    FIELD(dailyMissionHubText2);
    FIELD(dailyMissionHubText3);
    FIELD(dailyMissionHubText4);
    FIELD(dailyMissionHubDone1);
    FIELD(dailyMissionHubDone2);
    FIELD(dailyMissionHubDone3);
    FIELD(dailyMissionHubDone4);
    FIELD(dailyHubSpark);

    FIELD(tutorial);
    FIELD(tutorialBack);
    FIELD(tutorialText);
    FIELD(consTotalCoins);
    FIELD(showConsumibles);
    FIELD(showConsumiblesBtt);
    FIELD(showConsumiblesLabel);
    FIELD(showConsumiblesDuration);
}

void GUIController::OpenPanelPlay() {
    SetAllPanelsActiveIf(false);
    panelPlay->SetActive(true);
    for (Sprite* icon : {coinIcon, billIcon, collectIcon}) {
        // The tween goes off before the scale is reset, or it could write its own half-way scale
        // again.
        icon->Get<TweenScale>()->SetEnabled(false);
        icon->Owner().SetLocalScale(Vec3(1));  // a pause may have caught it half way
    }
    for (Object* spark : {billIconSpark, collectIconSpark}) {
        // Rewound before it is switched off, so the next Sparkle starts from the beginning of the
        // slide.
        RewindSlide(*spark);
        spark->SetActive(false);
    }
    BoosterTimerViewController::Instance()->OpenPanelPlay();
    PowerUpDisplayController::Instance()->UpdatePowerUps();
    Vantor::Bridge::logScreenGoogleAnalytics("Gameplay");
}

void GUIController::StartPlaying() {
    OpenPanelPlay();
    HideConsumiblesBtt();
    Show(*missionRewardHub, false);
    Show(*dailyMissionHub, false);
    // With the tutorial the pause button is hidden; without it the button stays in view but greyed
    // and dead. EnablePauseBtt undoes both states.
    if (GameData::LoadTutorial()) {
        Show(*pauseBtt, false);
    } else {
        DisablePauseBtt();
    }
    ShowScoreReward();
    HideHud();
    GameController::Instance()->TutorialHide();
    Show(*textAdd, false);
    BoosterTimerViewController::Instance()->StartPlaying();
    // The counters read zero until RefreshHud writes the figures of the run.
    for (Label* counter : {score, coins, bills}) SetNumber(*counter, 0);
    collects->SetText(ProgressText(0, 0));
    DailyMission::Instance()->CheckTimeDailyMission();
    CollectMission::Instance()->CheckTimeCollectMission();
}

void GUIController::StopPlaying() {
    // A countdown still running would otherwise carry on after the run has been left.
    if (IsCountDownEnabled()) AbortCountDown();
    StopSound("Score");
    ShopCharacter::Instance()->Init();
}

void GUIController::RefreshHud() {
    const GameAttribute& record = *GameAttribute::Instance();
    const CollectMission& collect = *CollectMission::Instance();
    // The score is the distance cut to a whole number, so 12.9 shows as 12.
    SetNumber(*score, TruncateToInt(record.distance));
    SetNumber(*coins, record.coin);
    SetNumber(*bills, record.bill);
    collects->SetText(ProgressText(collect.GetCurrentAmount(), collect.GetMissionAmount()));
    FlashMultiplier();
    UpdateConsumiblesBtt();
    WaitForResume();
    UpdateTextAdd();
}

void GUIController::ShowMultiplier(int pickupFactor) {
    x2score->SetText(FactorText(BaseFactor() * pickupFactor));
    // FlashMultiplier may have stopped on yellow, so every new factor starts from white.
    x2score->color = kWhite;
}

// Works out the factor from the player's present state, whereas StartScoreX2 and EndScoreX2 are
// told of a change and set it directly.
void GUIController::ShowScoreReward() {
    ShowMultiplier(IsPickupMultiplying() ? GameAttribute::Instance()->multiplyValue : 1);
}

void GUIController::StartScoreX2() {
    Show(*x2score, true);
    ShowMultiplier(GameAttribute::Instance()->multiplyValue);
    x2ColorTime = GameTime();
}

void GUIController::EndScoreX2() {
    ShowMultiplier(1);
}

// Swaps white and yellow once more than kFlashSeconds have passed since the last swap. Without an
// active pickup it leaves the colour alone, and EndScoreX2 is what restores white.
void GUIController::FlashMultiplier() {
    if (!IsPickupMultiplying() || GameTime() - x2ColorTime <= kFlashSeconds) return;
    x2score->color = x2score->color == kWhite ? kYellow : kWhite;
    x2ColorTime = GameTime();
}

// Only one text can wait: a third takes the place of the second.
void GUIController::TextAdd(const std::string& text, bool isCoins) {
    // The label's active state decides here, not textAdding: ResetTextAdd clears that flag a frame
    // before it hides the label, and a text arriving in between must still wait its turn.
    if (textAdd->Owner().IsActiveSelf()) {
        nextTextAdd = text;
        nextTextAddCoins = isCoins;
        incAlpha = kHurriedTextFade;
        // The limit is counted from the start of the current text, so its age is added. If coins
        // arrive at age 0.3, the current text ends at 0.8 instead of 1; a score would end it at
        // 0.5.
        scCountDown = GameTime() - textAddTime + (isCoins ? kSecondsBeforeCoinText : kSecondsBeforeScoreText);
        return;
    }
    textAdding = true;
    textAddTime = GameTime();
    scCountDown = kTextSeconds;
    incAlpha = kTextFade;
    Show(*textAdd, true);
    textAdd->SetText(text);
    textAdd->color = isCoins ? coinsAddColor : scoreAddColor;
    // The last text faded the label out, so its starting alpha and position are both restored.
    textAdd->alpha = textAddAlpha;
    RewindTextAdd();
}

void GUIController::RewindTextAdd() {
    textAdd->topAnchor.absolute = textAddIniTop;
    textAdd->bottomAnchor.absolute = textAddIniBottom;
}

// Moves and fades the text by fixed steps per call, while its life is measured in game time. Both
// anchors rise together, which keeps the label's height.
void GUIController::UpdateTextAdd() {
    if (!textAdding) return;
    textAdd->topAnchor.absolute += kTextRise;
    textAdd->bottomAnchor.absolute += kTextRise;
    const float age = GameTime() - textAddTime;
    // A text with the full second begins to fade after 0.4 seconds. One cut to 0.8 begins after
    // 0.32, and the alpha stops at zero.
    if (age > scCountDown / kFadeDivisor) textAdd->alpha = std::max(textAdd->alpha - incAlpha, 0.0f);
    if (age > scCountDown) StartRoutine(ResetTextAdd());
}

// Ends the current text, then hides the label and starts the waiting text on later frames.
// Clearing textAdding keeps UpdateTextAdd from moving the label or starting this routine again.
Routine GUIController::ResetTextAdd() {
    textAdd->SetText({});
    textAddTime = 0;
    scCountDown = 0;
    textAdding = false;
    RewindTextAdd();
    co_await NextFrame();
    Show(*textAdd, false);
    if (nextTextAdd.empty()) co_return;
    co_await NextFrame();
    // TextAdd takes its text by reference, so the waiting slot may be emptied only after the call.
    TextAdd(nextTextAdd, nextTextAddCoins);
    nextTextAdd.clear();
    nextTextAddCoins = false;
}

// The banners slide out again by their own curves.
void GUIController::ShowRewardHud(bool daily, bool group, bool collect) {
    // Both banners are rewound first, so the reward banner slides in from its start even if one is
    // still out.
    HideHud();
    Show(*missionRewardHub, true);
    Slide(missionRewardHub->Owner());
    missionRewardDM->SetActive(daily);
    missionRewardM->SetActive(group);
    missionRewardCL->SetActive(collect);
    Slide(*rewardHubSpark);
}

void GUIController::ShowSymbolsHud() {
    Show(*dailyMissionHub, true);
    Slide(dailyMissionHub->Owner());
    const std::array digits{dailyMissionHubText1, dailyMissionHubText2, dailyMissionHubText3, dailyMissionHubText4};
    const std::array marks{dailyMissionHubDone1, dailyMissionHubDone2, dailyMissionHubDone3, dailyMissionHubDone4};
    const DailyMission& daily = *DailyMission::Instance();
    // The arrays count from 0 and the symbols from 1, so index 0 shows symbol 1. Each array holds
    // four entries, which kSymbolCount must not exceed.
    for (int i = 0; i < DailyMission::kSymbolCount; ++i) {
        digits[i]->SetText(daily.GetSymbol(i + 1));
        marks[i]->SetEnabled(daily.GetSymbolDone(i + 1));
    }
    Slide(*dailyHubSpark);
}

void GUIController::HideHud() {
    RewindSlide(missionRewardHub->Owner());
    RewindSlide(dailyMissionHub->Owner());
}

void GUIController::HighlightCoinIcon() {
    Bounce(coinIcon->Owner());
}

void GUIController::HighlightBillIcon() {
    Sparkle(*billIcon, *billIconSpark);
}

void GUIController::HighlightCollectIcon() {
    Sparkle(*collectIcon, *collectIconSpark);
}

// Offers the boosters except during the tutorial. Calling it again while the button is up restarts
// its time.
void GUIController::ShowConsumiblesBtt() {
    if (GameController::Instance()->IsDoingTutorial()) return;
    showConsumibles->SetActive(true);
    showConsumiblesTime = 0;
}

void GUIController::HideConsumiblesBtt() {
    showConsumibles->SetActive(false);
}

void GUIController::UpdateConsumiblesBtt() {
    if (!IsShowingConsumiblesBtt()) return;
    const GameAttribute& record = *GameAttribute::Instance();
    showConsumiblesBtt->SetEnabled(!record.pause);
    // The button and its label share one colour, grey while the run is paused.
    showConsumiblesBtt->defaultColor = showConsumiblesLabel->color = record.pause ? kGrey : kWhite;
    showConsumiblesTime += FrameTime();
    // The offer ends when its time runs out or when the player has no life left.
    if (showConsumiblesTime > showConsumiblesDuration || record.life <= 0) HideConsumiblesBtt();
}

// True only while all three boosters are in use; a single idle one makes it false.
bool GUIController::allConsumiblesUsed() const {
    const ShopCharacter& shop = *ShopCharacter::Instance();
    return shop.IsUsingImpulse() && shop.IsUsingShield() && shop.IsUsingFullMultiply();
}

// Swaps the offer button for the booster panel and pauses the run. ClosePanelConsumibles resumes
// the run and brings the pause button back, but leaves the offer button hidden.
void GUIController::OpenPanelConsumibles() {
    DisablePauseBtt();
    HideConsumiblesBtt();
    UsePowerUpViewController::Instance()->StartPanelPowerUps();
    panelConsumibles->SetActive(true);
    GameAttribute::Instance()->Pause();
}

void GUIController::ClosePanelConsumibles() {
    panelConsumibles->SetActive(false);
    // Boosters may have been started in the panel, so the display is brought up to date before the
    // run resumes.
    PowerUpDisplayController::Instance()->UpdatePowerUps();
    EnablePauseBtt();
    GameAttribute::Instance()->Resume();
}

void GUIController::EnablePauseBtt() {
    pauseBtt->SetEnabled(true);
    Show(*pauseBtt, true);
    PaintSprites(pauseBtt->Owner(), pauseBtt->defaultColor);
}

// Greys the button without hiding it. The sprites under it are painted here by hand, as
// EnablePauseBtt does with the default colour.
void GUIController::DisablePauseBtt() {
    pauseBtt->SetEnabled(false);
    PaintSprites(pauseBtt->Owner(), pauseBtt->disabledColor);
}

void GUIController::EnableGo() {
    PlaySound("Go");
    goAnim->SetActive(true);
    StartRoutine(DisableGo());
}

// Waits out the two seconds as a routine, so EnableGo returns at once and play goes on meanwhile.
Routine GUIController::DisableGo() {
    co_await Seconds(kGoSeconds);
    goAnim->SetActive(false);
}

void GUIController::EnableTutorial() {
    tutorial->SetActive(true);
}

void GUIController::DisableTutorial() {
    tutorial->SetActive(false);
}

void GUIController::EnableTutorialBack() {
    tutorialBack->SetEnabled(true);
}

void GUIController::DisableTutorialBack() {
    tutorialBack->SetEnabled(false);
}

void GUIController::EnableTutorialText(const std::string& text) {
    tutorialText->SetEnabled(true);
    tutorialText->SetText(text);
}

void GUIController::DisableTutorialText() {
    tutorialText->SetEnabled(false);
}

// Hands over from the tutorial to normal play: the start signal appears, and the pause button that
// StartPlaying hid becomes visible and usable.
void GUIController::OnTutorialFinished() {
    DisableTutorial();
    EnableGo();
    EnablePauseBtt();
}

}  // namespace game
