/*
 * Buys, stocks and uses up the three consumables. A record of member pointers describes each kind,
 * so that Buy, AddStock and CompleteUse serve them all without knowing which one they handle. A
 * use is a coroutine: it takes the unit from the count in memory and raises a race counter, waits
 * until the run goes on, then lets CompleteUse save the count and report the use. The using flags
 * are up for that whole time, and the shield also waits for the impulse's flag to fall.
 */
#include <fmt/format.h>

#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"

namespace game {

// Price and stock are pointers to members, so a record holds no state of its own and has to be
// applied to a ShopCharacter with this->*.
struct ShopCharacter::Consumable {
    const char* name;
    const char* purchaseId;
    ItemData ShopCharacter::*price;
    int ShopCharacter::*owned;
    void (*save)(int);
    void (GUIController::*show)(int);
    const char* missionKey;
    void (Missions::*countUse)();
};

const ShopCharacter::Consumable ShopCharacter::kImpulse{
    .name = "Impulse",
    .purchaseId = "Item_SpeedBoost",
    .price = &ShopCharacter::impulse,
    .owned = &ShopCharacter::impulsesOwned,
    .save = GameData::SaveImpulses,
    .show = &GUIController::SetImpulseAmount,
    .missionKey = Missions::totalImpulsesKey,
    .countUse = &Missions::OnPlayerUsesImpulse,
};

const ShopCharacter::Consumable ShopCharacter::kShield{
    .name = "Shield",
    .purchaseId = "Item_Shield",
    .price = &ShopCharacter::shield,
    .owned = &ShopCharacter::shieldsOwned,
    .save = GameData::SaveShields,
    .show = &GUIController::SetShieldAmount,
    .missionKey = Missions::totalShieldsKey,
    .countUse = &Missions::OnPlayerUsesShield,
};

const ShopCharacter::Consumable ShopCharacter::kFullMultiply{
    .name = "FullMultiply",
    .purchaseId = "Item_Multiplier",
    .price = &ShopCharacter::fullMultiply,
    .owned = &ShopCharacter::fullMultiplysOwned,
    .save = GameData::SaveFullMultiplys,
    .show = &GUIController::SetFullMultiplyAmount,
    .missionKey = Missions::totalFullMultiplysKey,
    .countUse = &Missions::OnPlayerUsesFullMultiply,
};

namespace {

// Held means that the consumables panel is open or the game is paused. Without a GUI the pause
// alone decides.
bool IsRunHeld() {
    const GUIController* gui = GUIController::Instance();
    return (gui && gui->IsPanelConsumibles()) || GameAttribute::Instance()->pause;
}

void StartShieldOnPlayer() {
    if (Controller* player = GameController::Instance()->GetPlayerController()) player->StartShield();
}

}  // namespace

bool ShopCharacter::BuyImpulse() {
    return Buy(kImpulse);
}

bool ShopCharacter::BuyShield() {
    return Buy(kShield);
}

bool ShopCharacter::BuyFullMultiply() {
    return Buy(kFullMultiply);
}

void ShopCharacter::AddImpulses(int amount) {
    AddStock(kImpulse, amount);
}

void ShopCharacter::AddShields(int amount) {
    AddStock(kShield, amount);
}

void ShopCharacter::AddFullMultiplys(int amount) {
    AddStock(kFullMultiply, amount);
}

// Buying adds a single unit, so a purchase that passes this test ends at the cap at most.
bool ShopCharacter::HasRoomFor(const Consumable& kind) const {
    return this->*kind.owned < GameController::Instance()->consumibleItemsMax;
}

bool ShopCharacter::Buy(const Consumable& kind) {
    // Room is tested before the payment, so a full stock costs the player nothing. For a shield
    // the last argument becomes "pur_Item_Shield".
    return HasRoomFor(kind) && Transact([&] {
               if (!Pay(this->*kind.price, kind.purchaseId, fmt::format("pur_{}", kind.purchaseId))) return false;
               AddStock(kind, 1);
               return true;
           });
}

// An amount of 0 is valid: it saves and shows the count as it stands, which is what CompleteUse
// needs.
void ShopCharacter::AddStock(const Consumable& kind, int amount) {
    int& owned = this->*kind.owned;
    owned = SaturatingAdd(owned, amount);
    kind.save(owned);
    GameData::SaveToDisk();
    if (GUIController* gui = GUIController::Instance()) (gui->*kind.show)(owned);
}

// The unit left the stock when the use began; only now is that stored and counted.
void ShopCharacter::CompleteUse(const Consumable& kind) {
    // The count is already the lowered one: a use that began with 3 units reports "Owned_2".
    Vantor::Bridge::logEventGoogleAnalytics("ItemUsed", kind.name, fmt::format("Owned_{}", this->*kind.owned));
    AddStock(kind, 0);
    Missions* missions = Missions::Instance();
    if (missions && missions->IsMissionKeyActive(kind.missionKey)) (missions->*kind.countUse)();
}

Routine ShopCharacter::UseImpulse() {
    if (impulsesOwned <= 0) co_return;
    usingImpulse = true;
    ++GameController::Instance()->raceTapTurbo;
    // Lowered before the first wait, so that a second use begun meanwhile sees the smaller count.
    // With one unit left, it stops at the check above.
    --impulsesOwned;
    while (IsRunHeld()) co_await NextFrame();
    co_await NextFrame();
    CompleteUse(kImpulse);
    // Keeps usingImpulse up for one more frame after the use is complete, and with it a shield
    // that waits in UseShield.
    co_await NextFrame();
    usingImpulse = false;
}

Routine ShopCharacter::UseShield() {
    if (shieldsOwned <= 0) co_return;
    usingShield = true;
    ++GameController::Instance()->raceShieldHits;
    --shieldsOwned;
    // The tutorial shows the new count and starts the shield without waiting for the run to go on.
    // The steps after the wait still follow.
    if (GameController::Instance()->IsDoingTutorial()) {
        if (GUIController* gui = GUIController::Instance()) gui->SetShieldAmount(shieldsOwned);
        StartShieldOnPlayer();
    }
    while (IsRunHeld() || usingImpulse) co_await NextFrame();
    co_await NextFrame();
    CompleteUse(kShield);
    StartShieldOnPlayer();
    usingShield = false;
}

Routine ShopCharacter::UseFullMultiply() {
    if (fullMultiplysOwned <= 0) co_return;
    usingFullMultiply = true;
    ++GameController::Instance()->raceMultiplyValue;
    --fullMultiplysOwned;
    while (IsRunHeld()) co_await NextFrame();
    co_await NextFrame();
    CompleteUse(kFullMultiply);
    // The race counter went up at the start, but the player's own effect begins here, once the run
    // is no longer held.
    if (Controller* player = GameController::Instance()->GetPlayerController()) player->FullMultiply();
    usingFullMultiply = false;
}

}  // namespace game
