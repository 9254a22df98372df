/*
 * Defines what happens when the player collects a power-up and when a coin enters a vehicle's
 * magnet. PowerUpPickup::ItemGet tests whether the car may take the item, pays the usual rewards,
 * and then calls the StartPowerUp of the concrete class. Those methods pass a duration to the car,
 * and the multipliers first store their factor where the run code looks it up. Magnet stands
 * apart: it reacts to contacts and sends coins to its vehicle.
 */
#include "game/run/pickups.h"

#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/collectables.h"

namespace game {

REGISTER_COMPONENT(Sprint);
REGISTER_COMPONENT(MagnetItem);
REGISTER_COMPONENT(ScoreMultiplier);
REGISTER_COMPONENT(Shield);
REGISTER_COMPONENT(BillMultiply);
REGISTER_COMPONENT(CoinMultiplier);
REGISTER_COMPONENT(AbracadabraBooster);
REGISTER_COMPONENT(Magnet);

void PowerUpPickup::ItemGet(Controller& controller) {
    if (!CanBePickedBy(controller)) return;
    CollectableType::ItemGet(controller);
    StartPowerUp(controller);
}

void Sprint::SetItemType() {
    itemType = TypeItem::ItemSprint;
}

void Sprint::StartPowerUp(Controller& player) {
    player.Sprint(static_cast<float>(itemEffectValue), duration);
}

void MagnetItem::SetItemType() {
    itemType = TypeItem::ItemMagnet;
}

void MagnetItem::StartPowerUp(Controller& player) {
    player.Magnet(duration);
}

void ScoreMultiplier::SetItemType() {
    // The type follows from the value: 5 gives ItemMultiplyX5. A value other than 2, 5 or 10
    // leaves itemType as it was.
    if (itemEffectValue == 2) itemType = TypeItem::ItemMultiplyX2;
    if (itemEffectValue == 5) itemType = TypeItem::ItemMultiplyX5;
    if (itemEffectValue == 10) itemType = TypeItem::ItemMultiplyX10;
}

void ScoreMultiplier::StartPowerUp(Controller& player) {
    // There is one shared factor, so picking up a 5 while a 2 is running replaces it and doesn't
    // combine with it. UpdateDistance applies it while the car's multiply is active.
    GameAttribute::Instance()->multiplyValue = itemEffectValue;
    player.Multiply(duration);
}

void Shield::SetItemType() {
    itemType = TypeItem::ItemShield;
}

void Shield::Enable() {
    if (GameController::Instance()->IsDoingTutorial()) {
        CollectableType::Enable();
    } else {
        // Outside the tutorial a request to show the shield hides it instead.
        CollectableType::Disable();
    }
}

void Shield::StartPowerUp(Controller& player) {
    player.StartTemporaryShield(duration);
}

void BillMultiply::SetItemType() {
    itemType = TypeItem::ItemBillMultiply;
}

void BillMultiply::StartPowerUp(Controller& player) {
    GameController& game = *GameController::Instance();
    game.billMultiplyValue = itemEffectValue;
    player.BillMultiply(duration);
    // Replaces the tuned odds in the controller itself, the value that DescribeTuning lists, and
    // not a copy kept by this pickup.
    game.billOdds = 100;
}

CoinMultiplier::PlayerPicksCoinBooster& CoinMultiplier::OnCoinMultiplierActive() {
    // A struct local to this function gives the event a type of its own, apart from other events
    // without arguments.
    struct Active : Event<> {};
    return Shared<Active>();
}

void CoinMultiplier::SetItemType() {
    if (itemEffectValue == 2) itemType = TypeItem::ItemCoinMultiplyX2;
    if (itemEffectValue == 5) itemType = TypeItem::ItemCoinMultiplyX5;
    if (itemEffectValue == 10) itemType = TypeItem::ItemCoinMultiplyX10;
}

void CoinMultiplier::StartPowerUp(Controller& player) {
    GameController::Instance()->coinMultiplyValue = itemEffectValue;
    player.CoinMultiply(duration);
    // The material is held by a shared pointer, so the new colour shows on whatever else uses it.
    if (coinMaterial) coinMaterial->color = multiplierColor;
    // Raised last, so that listeners find the factor, the car's timer and the colour already set.
    OnCoinMultiplierActive().Raise();
}

void CoinMultiplier::Describe(Fields& fields) {
    CollectableType::Describe(fields);
    FIELD(coinMaterial);
    FIELD(multiplierColor);
}

// The player's magnet also takes a coin that a police car is pulling.
void Magnet::OnContactBegin(BoxCollider& other) {
    Coin* coin = other.Owner().HasTag("Item") ? other.Get<Coin>() : nullptr;
    const Object* vehicle = Owner().Parent();
    // The magnet must be a child of the vehicle it serves, since the tag that decides who pulls is
    // read from the parent.
    if (!coin || !vehicle) return;

    Controller* puller = nullptr;
    if (vehicle->HasTag("Player")) {
        puller = GameController::Instance()->GetPlayerController();
    } else if (vehicle->HasTag("Enemy") && !coin->useAbsorb) {
        puller = vehicle->Get<ControllerEnemyRandom>();
    }
    // The puller is still null for a vehicle with neither tag, and for a police car when the coin
    // is already being pulled. The routine is started on the coin, not on the magnet.
    if (puller) coin->StartRoutine(coin->UseAbsorb(puller));
}

}  // namespace game
