#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class GUIRotation;
class UpgradesPowerUpController;

// The panel on which the player loads consumables into a run. The vehicle's upgrade levels limit how many.
class UsePowerUpViewController : public Component, public Singleton<UsePowerUpViewController> {
public:
    // The widgets of one row.
    struct PowerUp {
        Ref<Button> useButton, buyButton;
        Ref<Label> price, amount, useButtonText, buyButtonText;
        Ref<Sprite> background, buyButtonIcon;
        std::vector<Ref<GUIRotation>> rays;

        void Describe(Fields& fields);
    };

    PowerUp nitro, shield, multiplier;
    Color backgroundNormalColor, backgroundUsedColor, buttonTextDisabledColor;

    void StartPanelPowerUps();
    void UpdateAllPowerUps();
    void UpdateNitro();
    void UpdateShield();
    void UpdateFullMultiply();
    void UpdateUseBuyButtons(PowerUp& row, bool noMoreOwned, bool allPowerUpConsumed);
    void ShowAmountLeft(PowerUp& row, bool noMoreOwned);
    void ChangeBackground(PowerUp& row);
    // The screen manager keeps the panel's coin label up to date.
    void UpdateTotalCoins() {}
    const std::string& OwnText();

    void UseNitro();
    void UseShield();
    void UseFullMultiply();
    // A unit that is bought is used at once.
    void BuyNitro();
    void BuyShield();
    void BuyFullMultiply();

    void Describe(Fields& fields) override;

private:
    static constexpr const char* useItemSoundName = "UseItem";

    void OnCreate() override { Register(this); }
    void OnEnable() override { BuildRows(); }

    void BuildRows();
    void UpdateRow(PowerUp& row, int owned, bool limitReached);
    void Spend(PowerUp& row, Routine use);

    std::array<PowerUp*, 3> powerUps{};
    Ref<UpgradesPowerUpController> upgradesPowerUpController;
    Color buttonTextEnabledColor;
    std::string ownText;
};

}  // namespace game
