#pragma once

// The entries of the catalogue. What changes about them is kept in the player's record, under the entry's index.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"
#include "game/shop/shop_info.h"

namespace engine {
class Texture;
}

namespace game::Purchases {

// A buck is a bill.
enum class CurrencyType { Coin, Buck };
std::vector<std::pair<std::string_view, CurrencyType>> EnumNames(CurrencyType);

enum class Upgrade { Nitro, Shield, ScoreMultiplier };
inline constexpr std::array kUpgrades{Upgrade::Nitro, Upgrade::Shield, Upgrade::ScoreMultiplier};

// The one of the three that belongs to that upgrade.
template <class T>
T& ForUpgrade(Upgrade upgrade, T& nitro, T& shield, T& scoreMultiplier) {
    return upgrade == Upgrade::Nitro ? nitro : upgrade == Upgrade::Shield ? shield : scoreMultiplier;
}

class PurchaseInfo {
public:
    virtual ~PurchaseInfo() = default;

    const std::string& Id() const { return id; }
    float Price() const { return price; }
    CurrencyType Currency() const { return currency; }
    const std::string& AchievementId() const { return achievementId; }
    // The game service's id of the achievement that goes with this entry.
    std::string AchievementBundle() const;
    game::ShopInfo& ShopInfo() { return shopInfo; }
    const game::ShopInfo& ShopInfo() const { return shopInfo; }
    bool IsUnlocked() const { return isUnLocked; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // "BUY" until SetPriceText is called.
    std::string PriceText() const;
    void SetPriceText();

    // Rebuilds the entry's state from the record.
    virtual void Init(int index) = 0;
    void Unlock(int index, bool saveGameData, bool logAnalytics);

    virtual void Describe(Fields& fields);

protected:
    virtual void unlock(int index, bool saveGameData, bool logAnalytics) = 0;
    void LogPurchase(int index, std::string_view kind) const;

    bool isUnLocked = false;

private:
    std::string id;
    float price = 0;
    CurrencyType currency = CurrencyType::Coin;
    std::string achievementId;
    game::ShopInfo shopInfo;
    std::string name;
    std::string priceText;
};

class VehicleData final : public PurchaseInfo {
public:
    // The vehicle that drives: a copy of its template, made inactive on first use.
    Object* Vehicle();
    // Shows the vehicle, or destroys it.
    void InstantiateVehicleIf(bool conditionMatchces);
    bool CameraNearer() const { return cameraNearer; }
    const std::vector<std::string>& NecessaryMaterialsOnCurvedShader() const {
        return necessaryMaterialsOnCurvedShader;
    }

    // Init brings every level within the vehicle's bounds.
    int Level(Upgrade upgrade) const;
    int MaxLevel(Upgrade upgrade) const;
    int NitroLevel() const { return nitroLevel; }
    int ShieldLevel() const { return shieldLevel; }
    int ScoreMultiplierLevel() const { return scoreMultiplierLevel; }
    int NitroMaxLevel() const { return nitroMaxLevel; }
    int ShieldMaxLevel() const { return shieldMaxLevel; }
    int ScoreMultiplierMaxLevel() const { return scoreMultiplierMaxLevel; }

    // In memory only, and with no regard for the maximum.
    void UpgradeNitro() { ++nitroLevel; }
    void UpgradeShield() { ++shieldLevel; }
    void UpgradeScoreMultiplier() { ++scoreMultiplierLevel; }

    void Init(int index) override;
    void Describe(Fields& fields) override;

private:
    void unlock(int index, bool saveGameData, bool logAnalytics) override;

    std::string vehicleResourcesPath;  // a template's name
    std::vector<std::string> necessaryMaterialsOnCurvedShader;
    bool cameraNearer = false;
    int nitroMinLevel = 1;
    int shieldMinLevel = 1;
    int scoreMultiplierMinLevel = 1;
    int nitroLevel = 0;
    int shieldLevel = 0;
    int scoreMultiplierLevel = 0;
    int nitroMaxLevel = 10;
    int shieldMaxLevel = 10;
    int scoreMultiplierMaxLevel = 10;
    Ref<Object> vehicleInstance;
};

// A skin: the texture that the driver wears.
class CharacterData final : public PurchaseInfo {
public:
    const std::shared_ptr<Texture>& Skin();

    void Init(int index) override;
    void Describe(Fields& fields) override;

private:
    void unlock(int index, bool saveGameData, bool logAnalytics) override;

    std::string skinResourcesPath;
    std::shared_ptr<Texture> skin;
};

}  // namespace game::Purchases
