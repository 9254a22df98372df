#pragma once

#include <optional>
#include <string>

#include "game/shop/shop_character.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace game {

// The parts of a button that shows a price, or why there is nothing to buy. Without a Button it shows nothing.
class BuyButtonGuiReferences {
public:
    Ref<engine::Button> Button;
    Ref<Label> GameCurrencyPriceLabel;
    Ref<Label> MessageLabel;
    Ref<Object> CoinIcon;
    Ref<Object> BuckIcon;

    Sprite* ButtonSpriteComponent() const;
    void HideButton();
    void DisableButton(const std::string& disabledMessage);
    void SetPrice(Purchases::CurrencyType currency, const std::string& price);
    void SetPrice(const ShopCharacter::ItemData& item) { SetPrice(item.priceType, std::to_string(item.price)); }

    void Describe(Fields& fields);

private:
    // No currency makes the button unusable, and the text its message.
    void Show(std::optional<Purchases::CurrencyType> currency, const std::string& text);
};

}  // namespace game
