/*
 * Lays and pays out coins, bills, magic boxes and mission pieces. For the last three, Enable
 * decides by odds and by the race time since the last one whether the object appears, and the
 * times are kept in the GameController, shared by the objects of a kind. ItemGet then checks the
 * taker, and a Hit method books the gain and hides the object. Coins are not rationed like this;
 * their taken flag prevents a double payment, as a coin can be driven into or drawn in by
 * UseAbsorb.
 */
#include "game/track/collectables.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/police/controller_enemy_random.h"
#include "game/run/character_particles_controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/run/pickups.h"
#include "game/services/bridge.h"
#include "game/shop/collect_mission.h"
#include "game/shop/missions.h"
#include "game/track/current_run.h"

namespace game {
namespace {

// Police cars sweep up coins only where the player can see it happen.
constexpr float kPoliceTakeCoinsWithin = 50;

}  // namespace

REGISTER_COMPONENT(Coin);
REGISTER_COMPONENT(Bill);
REGISTER_COMPONENT(MagicBox);
REGISTER_COMPONENT(Collect);

void Coin::Describe(Fields& fields) {
    CollectableType::Describe(fields);
    FIELD(value);
    FIELD(standardCoin);
    FIELD(multiplierCoin);
}

void Coin::InitItem() {
    CollectableType::InitItem();
    GameController& game = *GameController::Instance();
    // A coin set up while a multiplier is already running has missed the event that announced it,
    // so the first model is chosen from the present value.
    ShowModel(game.coinMultiplyValue >= 2);
    CoinMultiplier::OnCoinMultiplierActive().Add(this, &Coin::ChangeIconModelToMultiplier);
    Controller::OnCoinMultiplierFinish().Add(this, &Coin::ChangeIconModelToStandard);
    game.OnPlay.Add(this, &Coin::ChangeIconModelToStandard);
}

void Coin::ShowModel(bool multiplier) {
    if (standardCoin) standardCoin->SetActive(!multiplier);
    if (multiplierCoin) multiplierCoin->SetActive(multiplier);
}

void Coin::Enable() {
    // A reused coin still carries the flag from its last pickup and could not be paid again
    // without this.
    taken = false;
    CollectableType::Enable();
}

void Coin::Disable() {
    // Switching it off ends its flight.
    useAbsorb = false;
    CollectableType::Disable();
}

void Coin::HideObj() {
    // Hiding a coin in flight must not set the flag, as that would end the loop in UseAbsorb
    // before the coin arrives.
    if (!useAbsorb) taken = true;
    CollectableType::HideObj();
}

void Coin::ItemGet(Controller& controller) {
    // A coin already taken skips this branch, so the player meeting it again only has it hidden by
    // the last line, without pay.
    if (!taken && controller.IsPlayer()) {
        if (controller.IsRamp() && GetBoxMin().y > 0.5f) {
            CoinSoundManager::Instance()->PlayGetCoinApplyingPitch();
        } else {
            CoinSoundManager::Instance()->PlayGetCoin();
        }
        HitCoin(controller);
        return;
    }
    // A police car near the player drives through a coin and takes it away unpaid; a far one leaves it.
    const bool nearThePlayer = glm::distance(current_run::Player()->Owner().Position(), controller.Owner().Position()) <
                               kPoliceTakeCoinsWithin;
    if (taken || nearThePlayer) HideObj();
}

void Coin::HitCoin(Controller& controller) {
    // Needed here because HideObj leaves the flag alone during a flight; it bars a second payment
    // and ends the loop in UseAbsorb.
    taken = true;
    GameAttribute::Instance()->AddCoins(static_cast<float>(value));
    if (controller.particles) controller.particles->EnableCoin(Owner().Position());
    HideObj();
}

Routine Coin::UseAbsorb(Ref<Controller> controller) {
    if (taken) co_return;
    useAbsorb = true;
    const GameAttribute& record = *GameAttribute::Instance();
    const float topSpeed = 2 * record.speed;
    float speed = 0;
    while (controller && !taken) {
        // Covers a share of the remaining way, namely speed times frame time. At a steady run
        // speed of 20, speed gains 1 per frame from 0 up to 40, where a frame of 0.01 seconds
        // covers 0.4 of the way.
        Owner().SetPosition(Lerp(Owner().Position(), controller->Owner().Position(), speed * FrameTime()));
        if (speed < topSpeed) speed += record.speed / 20;
        if (AbsorbForPlayer(*controller) || AbsorbForEnemy(*controller)) taken = true;
        co_await NextFrame();
    }
    // Reached when the coin is taken and also when the controller is gone, so a coin does not stay
    // hanging midway.
    ResetAbsorb();
}

bool Coin::AbsorbForPlayer(Controller& controller) {
    if (!controller.IsPlayer() || !controller.InsideBounds(Owner().Position())) return false;
    CoinSoundManager::Instance()->PlayGetCoin();
    HitCoin(controller);
    return true;
}

bool Coin::AbsorbForEnemy(Controller& controller) {
    // Nothing is paid for a coin that a police car draws in. Testing points of the box besides the
    // position lets the coin count as caught when only its edge is inside.
    if (!dynamic_cast<ControllerEnemyRandom*>(&controller)) return false;
    const Vec3 position = Owner().Position();
    const std::array points{position, position + GetBoxCenter(), GetBoxMax(), GetBoxMin()};
    return std::ranges::any_of(points, [&](Vec3 point) { return controller.InsideBounds(point); });
}

void Coin::ResetAbsorb() {
    Disable();
    Park(Owner());
}

void Bill::Describe(Fields& fields) {
    CollectableType::Describe(fields);
    FIELD(value);
}

void Bill::Enable() {
    GameController& game = *GameController::Instance();
    if (PassesOdds(game.billOdds) && game.raceTime - game.billTime > game.billMinTime) {
        CollectableType::Enable();
        // Stamped only when a bill appears, so a failed draw does not lengthen the wait. With a
        // minimum of 20 and the last bill at 50, the next may come after 70 but not at 70.
        game.billTime = game.raceTime;
    } else {
        Disable();
    }
}

void Bill::ItemGet(Controller& controller) {
    if (!CanBePickedBy(controller)) return;
    HitBill(controller);
    SoundManager::Instance()->Play("GetBill");
}

void Bill::HitBill(Controller& controller) {
    GameAttribute& record = *GameAttribute::Instance();
    const int bills = value * GameController::Instance()->billMultiplyValue;
    // Added before the event is logged, so the balance sent includes this pickup: with 40 saved, 3
    // in the run, a value of 1 and a multiplier of 2, the event carries +2 and 45.
    record.bill = SaturatingAdd(record.bill, bills);
    if (auto* missions = Missions::Instance()) missions->AddBills(static_cast<float>(bills));
    Vantor::Bridge::logEventGoogleAnalytics("BucksBalanceChange", "Gameplay+" + std::to_string(bills),
                                            std::to_string(SaturatingAdd(GameData::LoadBill(), record.bill)));
    if (controller.particles) controller.particles->EnableBill(Owner().Position());
    GUIController::Instance()->HighlightBillIcon();
    HideObj();
}

bool MagicBox::CanSpawnMagicBox() {
    const GameController& game = *GameController::Instance();
    // HitMagicBox raises the count, so after a pickup this stays false until the count is back at
    // 0.
    return PassesOdds(game.magicBoxOdds) && game.magicBoxCount <= 0 &&
           game.raceTime - game.magicBoxTime > game.magicBoxMinTime;
}

void MagicBox::Enable() {
    GameController& game = *GameController::Instance();
    // The tutorial overrides the odds, the count and the wait, but its box still restarts the
    // wait.
    if (CanSpawnMagicBox() || game.IsDoingTutorial()) {
        CollectableType::Enable();
        game.magicBoxTime = game.raceTime;
    } else {
        Disable();
    }
}

void MagicBox::ItemGet(Controller& controller) {
    if (!CanBePickedBy(controller)) return;
    ShowItemEffect(controller);
    HitMagicBox();
    SoundManager::Instance()->Play("GetItem");
}

void MagicBox::HitMagicBox() {
    ++GameController::Instance()->magicBoxCount;
    HideObj();
    GUIController::Instance()->TextAdd("MAGIC BOX", false);
}

void Collect::Enable() {
    GameController& game = *GameController::Instance();
    const CollectMission* mission = CollectMission::Instance();
    // The test for a mission has to stand before the reads of its amounts. Once the amount is
    // reached, no more pieces are laid.
    if (PassesOdds(game.collectOdds) && mission && mission->currentAmount < mission->GetMissionAmount() &&
        game.raceTime - game.collectTime > game.collectMinTime) {
        CollectableType::Enable();
        game.collectTime = game.raceTime;
    } else {
        Disable();
    }
}

void Collect::ItemGet(Controller& controller) {
    if (!CanBePickedBy(controller)) return;
    ShowItemEffect(controller);
    SoundManager::Instance()->Play("GetItem");
    SoundManager::Instance()->Play("ThemeCollectable");
    HitCollect();
}

void Collect::HitCollect() {
    // Relies on Enable, which shows a piece only while a mission exists, as the instance is not
    // tested here.
    CollectMission::Instance()->Collect();
    GUIController::Instance()->HighlightCollectIcon();
    HideObj();
}

}  // namespace game
