#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/purchases_manager.h"

namespace engine {
class Data;
class Material;
}  // namespace engine

namespace game {

// The economy between runs: the wallet and all that it buys, the consumables in stock, and the selected vehicle and
// skin.
//
// Each purchase is one write of the record: what it costs and what it gives reach the disk together. One that can't
// be written is not made, and the shop reloads what it had bought from the record.
class ShopCharacter final : public Component, public Singleton<ShopCharacter> {
public:
    struct ItemData {
        int price = 0;
        Purchases::CurrencyType priceType = Purchases::CurrencyType::Coin;

        void Describe(Fields& fields);
    };
    enum class InGamePurchaseState { Purchased, Failed };
    enum class BoxItem { Impulse, Shield, FullMultiply, Coin, Bill, Car, Skin, Superpack_Coins, Superpack_Bills };
    struct BoxItemInfo {
        BoxItem item = BoxItem::Coin;
        int amount = 0;  // for a car, its index in the catalogue
    };

    std::shared_ptr<Material> skinsMaterial;
    // The number of marks on each upgrade's bar.
    int NitroMaxLevel = 10;
    int ShieldMaxLevel = 10;
    int MultiplierMaxLevel = 10;
    // Entry L is the price of going from level L to the next. PriceOfUpgrade reads them safely.
    std::vector<ItemData> nitroLevels;
    std::vector<ItemData> shieldLevels;
    std::vector<ItemData> multScoreLevels;
    ItemData impulse;
    ItemData shield;
    ItemData fullMultiply;
    ItemData box;
    std::vector<int> missionPrice;  // coins to skip a mission, by its index
    int freeCoins = 0;              // for a video that pays neither a box nor a save-me
    int maxFreeBoxes = 0;           // per period
    int freeBoxWaitPeriod = 0;      // minutes between two free boxes
    int freeBoxResetPeriod = 0;     // hours

    // Reloads the stock, the selection and the catalogue's levels from the record.
    void Init();

    // The wallet. Every change is flushed, and reported with its reason.
    void AddCoins(int amount, std::string_view reason);
    void AddBills(int amount, std::string_view reason);
    bool TryToBuyWithGameCurrency(Purchases::CurrencyType currency, int price, std::string_view purchaseId);
    InGamePurchaseState BuyProduct(Purchases::CurrencyType currency, float price, std::string_view purchaseId);
    // Completes mission 0, 1 or 2 of the current group, for coins only.
    void BuyMission(int number);
    static void PlayBuySound();

    // Vehicles and skins, by their index in the catalogue. Buying one that is unlocked only selects it.
    void BuyCar(int index);
    void BuySkin(int index);
    void SelectCar(int index);
    void SelectSkin(int index);
    void InitSelectedCar(int index);
    void InitSelectedSkin(int index);
    int GetSelectedCar() const { return carIndex; }
    int GetSelectedSkin() const { return skinIndex; }
    Purchases::VehicleData& SelectedVehicleData() const;
    Object* GetPlayer() const;
    std::shared_ptr<Texture> GetSkin() const;
    // Every skin's picture, which the renderer then readies in the background before any is shown.
    void LoadSkins();
    bool IsPlayerUnlocked(int index) const;
    bool IsSkinUnlocked(int index) const;
    bool IsCurrentPlayerUnlocked() const { return IsPlayerUnlocked(carIndex); }
    bool IsCurrentSkinUnlocked() const { return IsSkinUnlocked(skinIndex); }
    bool AllPlayersUnlocked() const;
    bool AllSkinsUnlocked() const;

    // Upgrades of the vehicle with that index.
    bool BuyUpgrade(Purchases::Upgrade upgrade, int index);
    bool UpgradeNitro(int index) { return BuyUpgrade(Purchases::Upgrade::Nitro, index); }
    bool UpgradeShield(int index) { return BuyUpgrade(Purchases::Upgrade::Shield, index); }
    bool UpgradeMultScore(int index) { return BuyUpgrade(Purchases::Upgrade::ScoreMultiplier, index); }
    // A level beyond the table costs its last entry.
    const ItemData& PriceOfUpgrade(Purchases::Upgrade upgrade, int level) const;
    int BarLength(Purchases::Upgrade upgrade) const;

    // Consumables. Add stores and flushes the stock, Set changes it in memory alone.
    bool BuyImpulse();
    bool BuyShield();
    bool BuyFullMultiply();
    void AddImpulses(int amount);
    void AddShields(int amount);
    void AddFullMultiplys(int amount);
    void SetImpulsesOwned(int count) { impulsesOwned = count; }
    void SetShieldsOwned(int count) { shieldsOwned = count; }
    void SetFullMultiplysOwned(int count) { fullMultiplysOwned = count; }
    int GetImpulsesOwned() const { return impulsesOwned; }
    int GetShieldsOwned() const { return shieldsOwned; }
    int GetFullMultiplysOwned() const { return fullMultiplysOwned; }
    // Routines to start on the shop. Each spends one unit, if there is one, and takes effect once the run goes on.
    Routine UseImpulse();
    Routine UseShield();
    Routine UseFullMultiply();
    bool IsUsingImpulse() const { return usingImpulse; }
    bool IsUsingShield() const { return usingShield; }
    bool IsUsingFullMultiply() const { return usingFullMultiply; }

    // The mystery box. BuyBox pays and grants its prize at once, which the reward panel shows as it opens the box;
    // UseBox draws a prize and grants it, for a box that was not bought.
    std::optional<BoxItemInfo> BuyBox();
    BoxItemInfo UseBox();
    // Grants the prize for two draws: `luck` picks its kind and `size` its amount, both from 0 to 100.
    BoxItemInfo GrantBoxPrize(float luck, int size);

    // Gifts for watching a video. The instants are UTC. UseFreeBox grants the box's prize with its count, and opens
    // the reward panel on it.
    void FreeBox();
    void FreeSaveMe();
    void UseFreeBox();
    void ResetFreeBox();
    bool IsFreeBoxResetTime() const;
    bool IsFreeBoxAvailable() const;
    bool IsFreeBoxUsableTime() const;
    bool MaxFreeBoxes() const;
    Ticks GetNextFreeBoxTime() const;
    Ticks GetNextFreeBoxResetTime() const;

    void Describe(Fields& fields) override;

private:
    struct Consumable;
    static const Consumable kImpulse;
    static const Consumable kShield;
    static const Consumable kFullMultiply;

    void OnCreate() override;
    void OnStart() override;

    void SetNames();
    // Runs a purchase, which answers whether it paid, as one write; false when it paid nothing or was taken back.
    bool Transact(const std::function<bool()>& purchase);
    void CheckPrices(const Data& where) const;
    // Pays, and reports the purchase under that category.
    bool Pay(const ItemData& item, std::string_view purchaseId, const std::string& category);
    bool PayFor(const Purchases::PurchaseInfo& entry, const std::string& idPrefix);

    bool Buy(const Consumable& kind);
    void AddStock(const Consumable& kind, int amount);
    bool HasRoomFor(const Consumable& kind) const;
    void CompleteUse(const Consumable& kind);
    int UnlockRandomCar();

    Purchases::PurchasesManager* purchasesManager = nullptr;
    int carIndex = 0;
    int skinIndex = 0;
    int impulsesOwned = 0;
    int shieldsOwned = 0;
    int fullMultiplysOwned = 0;
    bool usingImpulse = false;
    bool usingShield = false;
    bool usingFullMultiply = false;
};

}  // namespace game
