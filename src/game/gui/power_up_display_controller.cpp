/*
 * Shows the counters of charges and hits left in the run, and places them and the two timer bars
 * in slots. OnStart records the slots from the layout, and later calls copy one slot's anchors
 * onto a widget. Each pair has a top and a bottom slot, and the bottom one is used when the pair's
 * other widget holds the top.
 */
#include "game/gui/power_up_display_controller.h"

#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "game/gui/screen_tools.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

PowerUpDisplayController::PowerUpDisplayPosition SlotOf(const Widget& widget) {
    return {widget.topAnchor, widget.bottomAnchor};
}

}  // namespace

REGISTER_COMPONENT(PowerUpDisplayController);

void PowerUpDisplayController::Describe(Fields& fields) {
    FIELD(powerUpImpulse);
    FIELD(powerUpImpulseAmount);
    FIELD(powerUpShield);
    FIELD(powerUpShieldAmount);
    FIELD(nitroTimer);
    FIELD(boosterTimer);
}

// Has to run before any widget is placed: once the shield counter has moved up, its anchors no
// longer tell where the bottom slot is.
void PowerUpDisplayController::OnStart() {
    powerUpTopAnchor = SlotOf(*powerUpImpulse);
    powerUpBottomAnchor = SlotOf(*powerUpShield);
    boosterTimerTopAnchor = SlotOf(*nitroTimer);
    boosterTimerBottomAnchor = SlotOf(*boosterTimer);
}

void PowerUpDisplayController::UpdatePowerUps() {
    // Impulse goes first, because the shield's slot depends on whether the impulse counter is on.
    // With 0 charges and 2 hits, impulse is hidden and the shield takes the top slot, showing 2.
    UpdatePowerUpImpulse();
    UpdatePowerUpShield();
}

void PowerUpDisplayController::UpdatePowerUpImpulse() {
    const int charges = GameController::Instance()->raceTapTurbo;
    if (charges <= 0) return DisablePowerUp(*powerUpImpulse);
    EnablePowerUpImpulse();
    HighlightPowerUp(*powerUpImpulse);
    SetNumber(*powerUpImpulseAmount, charges);
}

void PowerUpDisplayController::UpdatePowerUpShield() {
    const int hits = GameController::Instance()->raceShieldHits;
    if (hits <= 0) return DisablePowerUp(*powerUpShield);
    EnablePowerUpShield();
    HighlightPowerUp(*powerUpShield);
    SetNumber(*powerUpShieldAmount, hits);
}

void PowerUpDisplayController::EnablePowerUpImpulse() {
    Show(*powerUpImpulse, true);
}

void PowerUpDisplayController::EnablePowerUpShield() {
    Show(*powerUpShield, true);
    const bool isTopTaken = powerUpImpulse->Owner().IsActiveSelf();
    SetPowerUpInPosition(*powerUpShield, isTopTaken ? powerUpBottomAnchor : powerUpTopAnchor);
}

void PowerUpDisplayController::DisablePowerUp(Widget& widget) {
    Show(widget, false);
}

void PowerUpDisplayController::HighlightPowerUp(Widget& widget) {
    Bounce(widget.Owner());
}

void PowerUpDisplayController::SetPowerUpInPosition(Widget& widget, const PowerUpDisplayPosition& slot) {
    widget.topAnchor = slot.topAnchor;
    widget.bottomAnchor = slot.bottomAnchor;
}

void PowerUpDisplayController::SetNitroTimerPosition(bool otherIsShown) {
    PlaceTimer(*nitroTimer, *boosterTimer, otherIsShown);
}

void PowerUpDisplayController::SetBoosterTimerPosition(bool otherIsShown) {
    PlaceTimer(*boosterTimer, *nitroTimer, otherIsShown);
}

void PowerUpDisplayController::PlaceTimer(Widget& timer, const Widget& other, bool otherIsShown) const {
    // The other timer blocks the top slot only if it is shown and stands there. If it is shown in
    // the bottom slot, this timer goes on top and the other stays put.
    const bool isTopTaken = otherIsShown && other.topAnchor == boosterTimerTopAnchor.topAnchor;
    SetPowerUpInPosition(timer, isTopTaken ? boosterTimerBottomAnchor : boosterTimerTopAnchor);
}

}  // namespace game
