/*
 * Sells or gives away prize boxes and decides what comes out of them. A paid box goes through
 * BuyBox and a free one through UseFreeBox; both meet in UseBox, which draws two random numbers
 * and hands them to GrantBoxPrize. Free boxes are rationed by three saved values: a count, the
 * time of the last use and the time of the last reset. UseFreeBox and ResetFreeBox move these on,
 * and the queries at the end compare them with a limit or the clock.
 */
#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/run/game_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/services/vantor_mediation.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"
#include "phone/platform.h"

namespace game {
namespace {

// Goes with the payment for a box as well as with the coins and bills that come out of one.
constexpr const char* kBoxReason = "Safe";
constexpr int kSuperpackCoins = 50'000;
constexpr int kSuperpackBills = 100;

struct PrizeTier {
    int largestDraw;
    int consumables;
    int coins;
    int bills;
};

constexpr std::array<PrizeTier, 5> kPrizeTiers{{
    {35, 1, 200, 1},
    {58, 2, 500, 3},
    {76, 3, 1000, 5},
    {91, 4, 2500, 7},
    {100, 5, 5000, 10},
}};

// The tiers must stay in rising order of largestDraw, since the first one that reaches the draw
// wins. A draw of 58 gives two consumables, 500 coins or 3 bills; 59 moves on to three, 1000 or 5.
const PrizeTier& TierOf(int draw) {
    for (const PrizeTier& tier : kPrizeTiers) {
        if (draw <= tier.largestDraw) return tier;
    }
    return kPrizeTiers.back();
}

// A stamp in the future means that the clock was set back. It moves to the present, so that no wait outlasts its
// period.
Ticks PastInstant(Ticks (*load)(), void (*stampNow)()) {
    if (load() > UtcNow()) stampNow();
    return load();
}

// Tells the player when there is none.
bool IsVideoReady() {
    if (VantorMediation::isRewardedVideoReady()) return true;
    LogInfo("QUENDAMEDIATION--> El rewarded no esta ready, fetcheando de nuevo");
    const TranslationsManager& texts = *TranslationsManager::Instance();
    Dialog::Create(texts.GetTranslationWithFullId("TEXTOS/TEXTO_27"),
                   texts.GetTranslationWithFullId("TEXTOS/TEXTO_28"));
    return false;
}

void ShowVideo(const std::string& zone) {
    VantorMediation::ShowVideoRewardedWithZone(zone);
    Vantor::Bridge::logEventGoogleAnalytics("Ads", "Show Rewarded", zone);
}

}  // namespace

std::optional<ShopCharacter::BoxItemInfo> ShopCharacter::BuyBox() {
    std::optional<BoxItemInfo> prize;
    const bool bought = Transact([&] {
        if (!Pay(box, kBoxReason, "pur_MisterySafe")) return false;
        prize = UseBox();
        return true;
    });
    // The prize is filled in before Transact has finished, so its result decides whether the
    // caller gets to see it.
    return bought ? prize : std::nullopt;
}

// A prize that can't be written waits in memory, as a run's loot does.
ShopCharacter::BoxItemInfo ShopCharacter::UseBox() {
    GameData::Transaction transaction;
    Missions* missions = Missions::Instance();
    if (missions && missions->IsMissionKeyActive(Missions::totalMagicBoxKey)) {
        missions->OnPlayerGetsMagicBox();
        // Read after OnPlayerGetsMagicBox, so that the saved total is the one that call leaves
        // behind.
        GameData::SaveTotalMagicBoxes(missions->TotalMagicBoxesObtained());
        GameData::SaveToDisk();
    }
    // The first draw picks the kind of prize, the second its size; a car or a superpack ignores
    // the size.
    const float luck = RandomFloat(0, 100);
    return GrantBoxPrize(luck, RandomInt(0, 101));
}

// A full stock passes its share of the odds to the next prize; a stock just short of the cap may pass the cap.
ShopCharacter::BoxItemInfo ShopCharacter::GrantBoxPrize(float luck, int size) {
    const PrizeTier& tier = TierOf(size);
    const auto stock = [&](BoxItem item, const Consumable& kind) {
        AddStock(kind, tier.consumables);
        return BoxItemInfo{item, tier.consumables};
    };
    const auto coins = [this](BoxItem item, int amount) {
        AddCoins(amount, kBoxReason);
        return BoxItemInfo{item, amount};
    };
    const auto bills = [this](BoxItem item, int amount) {
        AddBills(amount, kBoxReason);
        return BoxItemInfo{item, amount};
    };

    // Luck 10 gives shields. With those full it falls through to impulses, then to multipliers,
    // and with all three full it ends at coins.
    if (luck < 24 && HasRoomFor(kShield)) return stock(BoxItem::Shield, kShield);
    if (luck < 48 && HasRoomFor(kImpulse)) return stock(BoxItem::Impulse, kImpulse);
    if (luck < 72 && HasRoomFor(kFullMultiply)) return stock(BoxItem::FullMultiply, kFullMultiply);
    if (luck < 90.4) return coins(BoxItem::Coin, tier.coins);
    if (luck < 99.4) return bills(BoxItem::Bill, tier.bills);
    // Once no car is left to unlock, the share from 99.4 to 99.6 goes to the coin superpack. The
    // test also guards UnlockRandomCar, whose loop needs a locked car to end.
    if (luck < 99.6 && !AllPlayersUnlocked()) return {BoxItem::Car, UnlockRandomCar()};
    if (luck < 99.8f) return coins(BoxItem::Superpack_Coins, kSuperpackCoins);
    return bills(BoxItem::Superpack_Bills, kSuperpackBills);
}

int ShopCharacter::UnlockRandomCar() {
    int index = 0;
    do {
        index = RandomInt(0, purchasesManager->VehicleCount());
    } while (IsPlayerUnlocked(index));
    purchasesManager->UnlockCarBox(index);
    return index;
}

// On a phone this starts the video and grants nothing itself; elsewhere the box opens at once.
void ShopCharacter::FreeBox() {
    if (!phone::IsPhone()) {
        PlayBuySound();
        UseFreeBox();
    } else if (IsVideoReady()) {
        ShowVideo("free-box");
        AppEventHandler::ResetAdvertisingTimer();
    }
}

void ShopCharacter::FreeSaveMe() {
    if (!phone::IsPhone()) {
        GUICallbacks::Instance()->OnGPSaveMeVideoComplete();
    } else if (IsVideoReady()) {
        // Stopped before the video starts, or the countdown would run on while the player watches.
        GameController::Instance()->PauseSaveMeCountDown();
        ShowVideo("save-me");
    }
}

void ShopCharacter::UseFreeBox() {
    // The count, the time of use and the prize share this transaction, which is committed before
    // the reward panel opens.
    GameData::Transaction transaction;
    GameData::SaveFreeBoxCount(SaturatingAdd(GameData::LoadFreeBoxCount(), 1));
    GameData::SaveFreeBoxUsedTime();
    const BoxItemInfo prize = UseBox();
    transaction.Commit();
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::Box, prize);
    GUIController::Instance()->DisableFreeBoxBtt();
}

void ShopCharacter::ResetFreeBox() {
    GameData::SaveFreeBoxResetTime();
    GameData::SaveFreeBoxCount(0);
}

bool ShopCharacter::IsFreeBoxResetTime() const {
    // A stored time of 0 counts as due. It has to be tested first, before the period is added to
    // it.
    return GameData::LoadFreeBoxResetTime() == 0 || GetNextFreeBoxResetTime() < UtcNow();
}

bool ShopCharacter::IsFreeBoxAvailable() const {
    return !MaxFreeBoxes() && IsFreeBoxUsableTime();
}

bool ShopCharacter::IsFreeBoxUsableTime() const {
    return GetNextFreeBoxTime() < UtcNow();
}

bool ShopCharacter::MaxFreeBoxes() const {
    return GameData::LoadFreeBoxCount() >= maxFreeBoxes;
}

// The wait is counted in minutes, the reset period below in hours. Though const, both methods may
// store a corrected stamp through PastInstant.
Ticks ShopCharacter::GetNextFreeBoxTime() const {
    return PastInstant(GameData::LoadFreeBoxUsedTime, GameData::SaveFreeBoxUsedTime) +
           freeBoxWaitPeriod * kTicksPerMinute;
}

Ticks ShopCharacter::GetNextFreeBoxResetTime() const {
    return PastInstant(GameData::LoadFreeBoxResetTime, GameData::SaveFreeBoxResetTime) +
           freeBoxResetPeriod * kTicksPerHour;
}

}  // namespace game
