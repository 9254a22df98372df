/*
 * Sells vehicles, skins, upgrades and skipped missions, and keeps the selected vehicle and skin in
 * line with the record. No balance is held in memory: Change loads it, stores the new total, and
 * then shows and reports it. The purchases here run inside Transact, which puts payment and goods
 * under one GameData::Transaction and, if that can't be committed, sets the stock, the catalogue
 * and the GUI back. OnCreate fetches the catalogue that everything else works on, and Init loads
 * the selection and the stock, so both come before any purchase.
 */
#include "game/shop/shop_character.h"

#include <fmt/format.h>

#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/shop/missions.h"
#include "game/track/setting_material.h"

namespace game {

using Purchases::CurrencyType;
using Purchases::Upgrade;
using Purchases::VehicleData;

namespace {

// What sets one currency apart from the other, so that Change can serve both.
struct Balance {
    int (*load)();
    void (*save)(int);
    void (GUIController::*show)(int);
    const char* category;
};

constexpr Balance kCoins{GameData::LoadCoin, GameData::SaveCoin, &GUIController::SetTotalCoins, "CoinsBalanceChange"};
constexpr Balance kBills{GameData::LoadBill, GameData::SaveBill, &GUIController::SetTotalBills, "BucksBalanceChange"};

// The amount is signed and is reported with its sign: "SkipMission" with -50 gives
// "SkipMission-50". Without a GUI the balance still changes and only the display is left out.
void Change(const Balance& balance, int amount, std::string_view reason) {
    const int total = SaturatingAdd(balance.load(), amount);
    balance.save(total);
    GameData::SaveToDisk();
    if (GUIController* gui = GUIController::Instance()) (gui->*balance.show)(total);
    Vantor::Bridge::logEventGoogleAnalytics(balance.category, fmt::format("{}{:+}", reason, amount),
                                            std::to_string(total));
}

// BuyUpgrade calls `raise` on the vehicle first and then hands the level that results to `save`.
struct UpgradeKind {
    const char* purchaseId;
    void (VehicleData::*raise)();
    void (*save)(int level, int index);
};

constexpr UpgradeKind kNitroUpgrade{"Upgrade_nitro", &VehicleData::UpgradeNitro, GameData::SaveNitroLevel};
constexpr UpgradeKind kShieldUpgrade{"Upgrade_shield", &VehicleData::UpgradeShield, GameData::SaveShieldLevel};
constexpr UpgradeKind kMultiplierUpgrade{"Upgrade_multiplier", &VehicleData::UpgradeScoreMultiplier,
                                         GameData::SaveMultScoreLevel};

template <class Entry>
void NameEntries(std::vector<Entry>& entries, std::string (*nameTerm)(int)) {
    // Name terms go by the position in the catalogue, so the index must advance once for each
    // entry.
    for (int index = 0; Entry & entry : entries) {
        entry.SetName(TranslationsManager::Instance()->GetTranslationWithFullId(nameTerm(index++)));
    }
}

}  // namespace

REGISTER_COMPONENT(ShopCharacter);

void ShopCharacter::OnCreate() {
    Register(this);
    // Used from here on without a test for null, so the catalogue must exist before the shop is
    // created.
    purchasesManager = Purchases::PurchasesManager::Instance();
}

void ShopCharacter::OnStart() {
    SetNames();
    Init();
}

void ShopCharacter::LoadSkins() {
    for (Purchases::CharacterData& skin : purchasesManager->Characters()) skin.Skin();
}

void ShopCharacter::SetNames() {
    NameEntries(purchasesManager->Vehicles(), Purchases::PurchasesManager::VehicleNameTerm);
    NameEntries(purchasesManager->Characters(), Purchases::PurchasesManager::CharacterNameTerm);
}

void ShopCharacter::Init() {
    impulsesOwned = GameData::LoadImpulses();
    shieldsOwned = GameData::LoadShields();
    fullMultiplysOwned = GameData::LoadFullMultiplys();
    carIndex = GameData::LoadSelectPlayer();
    for (int index = 0; VehicleData & vehicle : purchasesManager->Vehicles()) vehicle.Init(index++);
    skinIndex = GameData::LoadSelectSkin();
    for (int index = 0; Purchases::CharacterData & skin : purchasesManager->Characters()) skin.Init(index++);
    // The selection is applied last, once every entry has been initialised, because the skin's
    // picture comes from its entry.
    InitSelectedCar(carIndex);
    InitSelectedSkin(skinIndex);
}

void ShopCharacter::PlayBuySound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("BuyClick");
}

void ShopCharacter::AddCoins(int amount, std::string_view reason) {
    Change(kCoins, amount, reason);
}

void ShopCharacter::AddBills(int amount, std::string_view reason) {
    Change(kBills, amount, reason);
}

// One currency pays the whole price; the two are not mixed. With 80 coins and 120 bills, a price
// of 100 coins takes 100 bills and leaves the coins alone. If neither covers it, nothing changes.
bool ShopCharacter::TryToBuyWithGameCurrency(CurrencyType currency, int price, std::string_view purchaseId) {
    if (currency == CurrencyType::Coin && GameData::LoadCoin() >= price) {
        AddCoins(-price, purchaseId);
        return true;
    }
    // A price that the coins don't cover is taken as that many bills.
    if (GameData::LoadBill() < price) return false;
    AddBills(-price, purchaseId);
    return true;
}

ShopCharacter::InGamePurchaseState ShopCharacter::BuyProduct(CurrencyType currency, float price,
                                                             std::string_view purchaseId) {
    // The fraction of the price is dropped before paying.
    const bool paid = TryToBuyWithGameCurrency(currency, TruncateToInt(price), purchaseId);
    return paid ? InGamePurchaseState::Purchased : InGamePurchaseState::Failed;
}

// The purchase may answer false only as long as it has changed nothing in memory, because that way
// out restores nothing here. When the commit fails, the transaction takes back the record, and the
// copies held in memory have to follow by hand.
bool ShopCharacter::Transact(const std::function<bool()>& purchase) {
    const int stock[] = {impulsesOwned, shieldsOwned, fullMultiplysOwned};
    GameData::Transaction transaction;
    if (!purchase()) return false;
    if (transaction.CommitOrUndo()) return true;

    // Taken from the copies made above and not from the record, because the Set methods change the
    // stock in memory alone and the two may differ.
    impulsesOwned = stock[0];
    shieldsOwned = stock[1];
    fullMultiplysOwned = stock[2];
    for (int index = 0; VehicleData & vehicle : purchasesManager->Vehicles()) vehicle.Init(index++);
    for (int index = 0; Purchases::CharacterData & skin : purchasesManager->Characters()) skin.Init(index++);
    if (Missions* missions = Missions::Instance()) missions->ReloadMagicBoxes();
    if (GUIController* gui = GUIController::Instance()) {
        // Paying has already shown the lower balance, so the display has to go back as well.
        gui->SetTotalCoins(GameData::LoadCoin());
        gui->SetTotalBills(GameData::LoadBill());
        gui->SetImpulseAmount(impulsesOwned);
        gui->SetShieldAmount(shieldsOwned);
        gui->SetFullMultiplyAmount(fullMultiplysOwned);
    }
    return false;
}

bool ShopCharacter::Pay(const ItemData& item, std::string_view purchaseId, const std::string& category) {
    if (!TryToBuyWithGameCurrency(item.priceType, item.price, purchaseId)) return false;
    // Sent only once the payment went through, and in addition to the report that Change makes of
    // the balance.
    Vantor::Bridge::logEventGoogleAnalytics(category, std::to_string(item.price), EnumName(item.priceType));
    return true;
}

bool ShopCharacter::PayFor(const Purchases::PurchaseInfo& entry, const std::string& idPrefix) {
    if (BuyProduct(entry.Currency(), entry.Price(), idPrefix + entry.Id()) == InGamePurchaseState::Failed) return false;
    PlayBuySound();
    return true;
}

void ShopCharacter::BuyMission(int number) {
    // With group 4 current, number 1 means index 13, and the report below, which counts from 1,
    // calls it mission 14.
    const int index = Missions::Instance()->GetFirstMissionInGroup() + number;
    // A mission without an entry in the price table can't be skipped, and one that is done isn't
    // paid for again.
    if (index < 0 || index >= std::ssize(missionPrice) || GameData::LoadMissionDone(index)) return;
    const int price = missionPrice[index];
    // Tested here because TryToBuyWithGameCurrency would fall back on bills.
    if (GameData::LoadCoin() < price) return;
    const bool bought = Transact([&] {
        AddCoins(-price, "SkipMission");
        // Setting the flag is all it takes: Missions::OnFrame finds it and completes the group
        // when the others are done too.
        GameData::SaveMissionDone(index, 1);
        return true;
    });
    if (!bought) return;
    if (GUIController* gui = GUIController::Instance()) gui->UpdateMissions();
    PlayBuySound();
    Vantor::Bridge::logEventGoogleAnalytics(fmt::format("pur_SkipMission_{}", index + 1), std::to_string(price),
                                            "Coin");
}

void ShopCharacter::BuyCar(int index) {
    // An unlocked vehicle skips the payment altogether. An index outside the catalogue throws
    // here, before anything is paid.
    const bool bought = IsPlayerUnlocked(index) || Transact([&] {
                            if (!PayFor(purchasesManager->Vehicles().at(index), "Characters_")) return false;
                            purchasesManager->UnlockVehicle(index, true, true);
                            return true;
                        });
    // Selecting waits until the purchase is settled, because Transact would not set a selection
    // back.
    if (bought) SelectCar(index);
}

void ShopCharacter::BuySkin(int index) {
    const bool bought = IsSkinUnlocked(index) || Transact([&] {
                            if (!PayFor(purchasesManager->Characters().at(index), "Skin_")) return false;
                            purchasesManager->UnlockCharacter(index, true, true);
                            return true;
                        });
    if (bought) SelectSkin(index);
}

void ShopCharacter::SelectCar(int index) {
    GameData::SaveSelectPlayer(index);
    // Read back from the record, so that the member matches what is stored there.
    carIndex = GameData::LoadSelectPlayer();
    if (SettingMaterial* shading = SettingMaterial::Instance()) shading->UnloadTemporalMaterials();
    InitSelectedCar(carIndex);
}

void ShopCharacter::SelectSkin(int index) {
    GameData::SaveSelectSkin(index);
    skinIndex = GameData::LoadSelectSkin();
    InitSelectedSkin(skinIndex);
}

void ShopCharacter::InitSelectedCar(int index) {
    MainMenuSceneController* staging = MainMenuSceneController::Instance();
    // Without a menu scene the selection still stands and only the staging is skipped.
    if (!staging || index < 0 || index >= purchasesManager->VehicleCount()) return;
    staging->InitVehicle(index);
    staging->TurnSelectedVehicleLightsOn();
}

void ShopCharacter::InitSelectedSkin(int index) {
    if (!skinsMaterial || index < 0 || index >= purchasesManager->CharacterCount()) return;
    skinsMaterial->SetTexture("_MainTex", purchasesManager->Characters()[index].Skin());
}

// Throws when the selected index lies outside the catalogue, where InitSelectedCar merely does
// nothing.
VehicleData& ShopCharacter::SelectedVehicleData() const {
    return purchasesManager->Vehicles().at(carIndex);
}

Object* ShopCharacter::GetPlayer() const {
    return SelectedVehicleData().Vehicle();
}

std::shared_ptr<Texture> ShopCharacter::GetSkin() const {
    return purchasesManager->Characters().at(skinIndex).Skin();
}

bool ShopCharacter::IsPlayerUnlocked(int index) const {
    return purchasesManager->Vehicles().at(index).IsUnlocked();
}

bool ShopCharacter::IsSkinUnlocked(int index) const {
    return purchasesManager->Characters().at(index).IsUnlocked();
}

// An empty catalogue counts as all unlocked, and the same goes for the skins below.
bool ShopCharacter::AllPlayersUnlocked() const {
    return std::ranges::all_of(purchasesManager->Vehicles(), &Purchases::PurchaseInfo::IsUnlocked);
}

bool ShopCharacter::AllSkinsUnlocked() const {
    return std::ranges::all_of(purchasesManager->Characters(), &Purchases::PurchaseInfo::IsUnlocked);
}

bool ShopCharacter::BuyUpgrade(Upgrade upgrade, int index) {
    const UpgradeKind& kind = ForUpgrade(upgrade, kNitroUpgrade, kShieldUpgrade, kMultiplierUpgrade);
    VehicleData& vehicle = purchasesManager->Vehicles().at(index);
    const std::string category = fmt::format("pur_{}_{}", kind.purchaseId, vehicle.Id());
    return Transact([&] {
        // The level is read before it is raised, since the price belongs to the step about to be
        // taken: at level 3, entry 3 is paid. What gets stored is the level after the raise.
        if (!Pay(PriceOfUpgrade(upgrade, vehicle.Level(upgrade)), kind.purchaseId, category)) return false;
        (vehicle.*kind.raise)();
        kind.save(vehicle.Level(upgrade), index);
        return true;
    });
}

const ShopCharacter::ItemData& ShopCharacter::PriceOfUpgrade(Upgrade upgrade, int level) const {
    const std::vector<ItemData>& prices = ForUpgrade(upgrade, nitroLevels, shieldLevels, multScoreLevels);
    // With 5 entries, levels 0 to 4 cost their own entry and level 7 costs entry 4. The table
    // needs at least one entry, or the upper limit would be -1.
    return prices[std::clamp(level, 0, static_cast<int>(prices.size()) - 1)];
}

int ShopCharacter::BarLength(Upgrade upgrade) const {
    return ForUpgrade(upgrade, NitroMaxLevel, ShieldMaxLevel, MultiplierMaxLevel);
}

void ShopCharacter::CheckPrices(const Data& where) const {
    // All vehicles share the same tables, so the one with the most levels sets the length: 10
    // levels need 10 prices, entries 0 to 9, and a bar of 10 marks. The catalogue is asked for
    // anew, so the check doesn't depend on OnCreate having run.
    for (const VehicleData& vehicle : Purchases::PurchasesManager::Instance()->Vehicles()) {
        for (const Upgrade upgrade : Purchases::kUpgrades) {
            const int levels = vehicle.MaxLevel(upgrade);
            const auto& prices = ForUpgrade(upgrade, nitroLevels, shieldLevels, multScoreLevels);
            if (std::ssize(prices) < levels || BarLength(upgrade) < levels) {
                where.Fail(fmt::format("price tables and bars must cover the {} levels of {}", levels, vehicle.Id()));
            }
        }
    }
}

void ShopCharacter::ItemData::Describe(Fields& fields) {
    FIELD(price);
    FIELD(priceType);
}

void ShopCharacter::Describe(Fields& fields) {
    FIELD(skinsMaterial);
    FIELD(NitroMaxLevel);
    FIELD(ShieldMaxLevel);
    FIELD(MultiplierMaxLevel);
    FIELD(nitroLevels);
    FIELD(shieldLevels);
    FIELD(multScoreLevels);
    FIELD(impulse);
    FIELD(shield);
    FIELD(fullMultiply);
    FIELD(box);
    FIELD(missionPrice);
    FIELD(freeCoins);
    FIELD(maxFreeBoxes);
    FIELD(freeBoxWaitPeriod);
    FIELD(freeBoxResetPeriod);
    STATE(carIndex);
    STATE(skinIndex);
    STATE(impulsesOwned);
    STATE(shieldsOwned);
    STATE(fullMultiplysOwned);
    // The check holds a bare pointer to this component, so it must not be run after the component
    // is gone.
    fields.AddCheck([this](const Data& where) { CheckPrices(where); });
}

}  // namespace game
