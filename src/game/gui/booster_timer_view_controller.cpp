/*
 * Each frame, reads the player's remaining nitro and booster time and passes them to Follow, which
 * fills the bar and shows or hides it when the time starts or runs out. ChangeIcon only selects
 * the sprites, in currentBooster, which both bars share; they reach the widgets when a bar appears
 * or a new booster takes over. The full times double as a sign of a running bar, since they are 0
 * while it is idle.
 */
#include "game/gui/booster_timer_view_controller.h"

#include "engine/scene/fields.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/gui/gui_controller.h"
#include "game/gui/power_up_display_controller.h"
#include "game/gui/screen_tools.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

void SetBarSprites(ProgressBar& bar, Sprite& icon, bool shown) {
    for (Object* child : bar.Owner().Children()) {
        if (auto* sprite = child->Get<Sprite>()) sprite->SetEnabled(shown);
    }
    icon.SetEnabled(shown);
}

}  // namespace

REGISTER_COMPONENT(BoosterTimerViewController);

void BoosterTimerViewController::BoosterTimerElements::Describe(Fields& fields) {
    FIELD(typeItem);
    FIELD(iconName);
    FIELD(multiplierIconName);
    FIELD(spark);
}

void BoosterTimerViewController::Describe(Fields& fields) {
    FIELD(boosterTimerElements);
    FIELD(sprintBar);
    FIELD(sprintIcon);
    FIELD(sprintIconMultiplier);
    FIELD(sprintSpark);
    FIELD(boosterBar);
    FIELD(boosterIcon);
    FIELD(boosterIconMultiplier);
    FIELD(boosterSpark);
    STATE(nitroEnable);
    STATE(boosterEnabled);
}

void BoosterTimerViewController::OnCreate() {
    Register(this);
    for (Object* spark : {sprintSpark, boosterSpark}) DisableTween(spark->Get<TweenPosition>());
}

void BoosterTimerViewController::OnStart() {
    // If two rows have the same kind, the later one wins.
    for (const BoosterTimerElements& row : boosterTimerElements) boosterTimerElementsDictionary[row.typeItem] = row;
}

void BoosterTimerViewController::ChangeIcon(Item::TypeItem kind) {
    const auto row = boosterTimerElementsDictionary.find(kind);
    // A kind without a row gets empty sprite names and no spark.
    currentBooster = row == boosterTimerElementsDictionary.end() ? BoosterTimerElements() : row->second;
    if (kind != Item::TypeItem::ItemSprint) boosterPicked = true;
}

void BoosterTimerViewController::OpenPanelPlay() {
    for (Object* spark : {sprintSpark, boosterSpark}) {
        spark->GetInParents<SpriteMask>()->SetEnabled(false);
        RewindSlide(*spark);
        spark->SetActive(false);
    }
}

void BoosterTimerViewController::StartPlaying() {
    HideItemBar(*sprintBar, *sprintIcon);
    HideItemBar(*boosterBar, *boosterIcon);
}

void BoosterTimerViewController::DisableTween(TweenPosition* tween) {
    GUIController::DisableTween(tween);
}

void BoosterTimerViewController::OnFrame() {
    const Controller* player = GameController::Instance()->GetPlayerController();
    PowerUpDisplayController& slots = *PowerUpDisplayController::Instance();

    // Without a player both times count as 0, which hides the bars.
    const float nitroLeft = player ? player->sprintTime : 0;
    // nitroEnable still holds last frame's state here, so this is true just in the frame where
    // nitro starts. Follow updates the flag, and so has to come after these checks.
    if (nitroLeft > 0 && !nitroEnable) {
        slots.SetNitroTimerPosition(boosterTime > 0);
        ChangeIcon(Item::TypeItem::ItemSprint);
    }
    if (nitroLeft <= 0 && nitroEnable) slots.SetBoosterTimerPosition(false);
    Follow({*sprintBar, *sprintIcon, *sprintIconMultiplier, *sprintSpark, nitroEnable, nitroTime}, nitroLeft);

    const float boosterLeft = player ? player->boosterTime : 0;
    if (boosterLeft > 0 && !boosterEnabled) slots.SetBoosterTimerPosition(nitroTime > 0);
    if (boosterLeft <= 0 && boosterEnabled) slots.SetNitroTimerPosition(false);
    const Timer booster{*boosterBar, *boosterIcon, *boosterIconMultiplier, *boosterSpark, boosterEnabled, boosterTime};
    // The bar counts down the newest booster, so one that joins a running one takes it over, full.
    if (std::exchange(boosterPicked, false) && boosterEnabled && boosterLeft > 0) {
        // Forgetting the old full time makes Follow take the new time left as full. With an old
        // full time of 10 and 8 seconds left, the bar would otherwise start at 0.8.
        boosterTime = 0;
        ShowCurrentBooster(booster);
        Bounce(boosterIcon->Owner());
    }
    Follow(booster, boosterLeft);
}

// Const, yet it changes the bar's state, through the references in Timer. With a full time of 10
// and 4 seconds left the bar stands at 0.4; a renewal to 12 raises the full time to 12 and the bar
// to 1. At the end the full time returns to 0, so the next run is measured afresh.
void BoosterTimerViewController::Follow(const Timer& timer, float timeLeft) const {
    const bool running = timeLeft > 0;
    timer.fullTime = running ? std::max(timer.fullTime, timeLeft) : 0;
    timer.bar.SetValue(running ? timeLeft / timer.fullTime : 0);
    // Everything below runs just in the frame where the bar starts or ends.
    if (std::exchange(timer.shown, running) == running) return;
    if (!running) return HideItemBar(timer.bar, timer.icon);
    // The sprites are set before the bar is shown, so it does not appear with the previous icons.
    ShowCurrentBooster(timer);
    ShowItemBar(timer.bar, timer.icon);
}

void BoosterTimerViewController::ShowCurrentBooster(const Timer& timer) const {
    SetSpark(currentBooster.spark, timer.spark);
    timer.icon.SetSprite(currentBooster.iconName);
    timer.multiplierIcon.SetSprite(currentBooster.multiplierIconName);
}

void BoosterTimerViewController::SetSpark(const std::string& outline, Object& spark) {
    if (outline.empty()) return;
    SpriteMask& mask = *spark.GetInParents<SpriteMask>();
    mask.SetEnabled(true);
    mask.sprite = outline;
    spark.SetActive(true);
    Slide(spark);
}

void BoosterTimerViewController::ShowItemBar(ProgressBar& bar, Sprite& icon) {
    // The icon is switched together with the bar's sprites, so its state stands for the whole bar.
    // One already shown does not bounce again.
    if (icon.IsEnabled()) return;
    SetBarSprites(bar, icon, true);
    Bounce(icon.Owner());
}

void BoosterTimerViewController::HideItemBar(ProgressBar& bar, Sprite& icon) {
    if (icon.IsEnabled()) SetBarSprites(bar, icon, false);
}

}  // namespace game
