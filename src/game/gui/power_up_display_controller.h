#pragma once

#include "engine/widgets/widget.h"
#include "game/prelude.h"

namespace engine {
class Label;
}

namespace game {

// The HUD's counters of nitro charges and shield hits. It also stacks them, and the two timer bars, without gaps.
class PowerUpDisplayController : public Component, public Singleton<PowerUpDisplayController> {
public:
    // A slot of the HUD.
    struct PowerUpDisplayPosition {
        AnchorPoint topAnchor;
        AnchorPoint bottomAnchor;
    };

    // The slots are where the layout puts these: the first of each pair on top.
    Ref<Widget> powerUpImpulse, powerUpShield;
    Ref<Widget> nitroTimer, boosterTimer;
    Ref<Label> powerUpImpulseAmount, powerUpShieldAmount;

    void UpdatePowerUps();
    void UpdatePowerUpImpulse();
    void UpdatePowerUpShield();
    void EnablePowerUpImpulse();
    void EnablePowerUpShield();
    static void DisablePowerUp(Widget& widget);
    static void HighlightPowerUp(Widget& widget);
    static void SetPowerUpInPosition(Widget& widget, const PowerUpDisplayPosition& slot);
    void SetNitroTimerPosition(bool otherIsShown);
    void SetBoosterTimerPosition(bool otherIsShown);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Register(this); }
    void OnStart() override;
    void PlaceTimer(Widget& timer, const Widget& other, bool otherIsShown) const;

    PowerUpDisplayPosition powerUpTopAnchor, powerUpBottomAnchor;
    PowerUpDisplayPosition boosterTimerTopAnchor, boosterTimerBottomAnchor;
};

}  // namespace game
