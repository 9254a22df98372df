/*
 * Switches a buy button between a price with its currency icon and a message on a button that
 * cannot be pressed. SetPrice and DisableButton both end in Show, which sets every part each time,
 * so nothing is left over from the look before, and which also brings back a button that
 * HideButton has hidden.
 */
#include "game/shop/buy_button_gui_references.h"

#include "engine/scene/fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

namespace game {

using Purchases::CurrencyType;

Sprite* BuyButtonGuiReferences::ButtonSpriteComponent() const {
    return Button ? Button->Get<Sprite>() : nullptr;
}

void BuyButtonGuiReferences::HideButton() {
    if (Button) Button->Owner().SetActive(false);
}

void BuyButtonGuiReferences::DisableButton(const std::string& disabledMessage) {
    Show(std::nullopt, disabledMessage);
}

void BuyButtonGuiReferences::SetPrice(CurrencyType currency, const std::string& price) {
    Show(currency, price);
}

void BuyButtonGuiReferences::Show(std::optional<CurrencyType> currency, const std::string& text) {
    // Only Button may be missing; with it set, the labels and icons below are used unchecked.
    if (!Button) return;
    const bool forSale = currency.has_value();
    Button->Owner().SetActive(true);
    Button->SetEnabled(forSale);
    // An empty optional equals no currency, so a message hides both icons.
    CoinIcon->SetActive(currency == CurrencyType::Coin);
    BuckIcon->SetActive(currency == CurrencyType::Buck);
    GameCurrencyPriceLabel->Owner().SetActive(forSale);
    MessageLabel->Owner().SetActive(!forSale);
    (forSale ? GameCurrencyPriceLabel : MessageLabel)->SetText(text);
}

void BuyButtonGuiReferences::Describe(Fields& fields) {
    FIELD(Button);
    FIELD(GameCurrencyPriceLabel);
    FIELD(MessageLabel);
    FIELD(CoinIcon);
    FIELD(BuckIcon);
}

}  // namespace game
