/*
 * Holds what catalogue entries share and what vehicles and skins add. Init rebuilds an entry's
 * state from the player's record: it unlocks the entry and, for a vehicle, brings the stored
 * levels within bounds. Unlock sets the common flag and then hands over to the subclass, which
 * writes the record and logs as asked. Models and textures are loaded on first use and then kept
 * by the entry.
 */
#include "game/foundation/purchase_info.h"

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "game/foundation/game_data.h"
#include "game/foundation/text_case.h"
#include "game/services/app_event_handler.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"

namespace game::Purchases {
namespace {

// std::clamp needs the minimum not to exceed the maximum, which the check in VehicleData::Describe
// demands of the data.
int encloseCurrentLevel(int currentLevel, int minLevel, int maxLevel) {
    return std::clamp(currentLevel, minLevel, maxLevel);
}

// The record itself is put right only on a fresh install and after an update, which may have moved the bounds.
int RestoreLevel(int index, int (*load)(int), void (*save)(int, int), int minLevel, int maxLevel) {
    // With bounds 1 to 10, a stored 0 becomes 1 and a stored 12 becomes 10.
    const int level = encloseCurrentLevel(load(index), minLevel, maxLevel);
    if (AppEventHandler::FirstTimeNewVersion() || GameData::IsFirstLoad()) save(level, index);
    return level;
}

}  // namespace

EnumTable<CurrencyType> EnumNames(CurrencyType) {
    return {{"Coin", CurrencyType::Coin}, {"Buck", CurrencyType::Buck}};
}

// The prefix and the achievement's own id are both lowered, so capitals in the data make no
// difference.
std::string PurchaseInfo::AchievementBundle() const {
    return LowerCased(AppEventHandlerData::Instance()->BundleIdPurchases() + achievementId);
}

std::string PurchaseInfo::PriceText() const {
    return priceText.empty() ? "BUY" : priceText;
}

// The text is a copy of the price at this moment; until this call PriceText falls back to its
// default.
void PurchaseInfo::SetPriceText() {
    priceText = fmt::to_string(price);
}

// This is the one place that sets the flag, so a subclass's unlock has only the record and the log
// to see to.
void PurchaseInfo::Unlock(int index, bool saveGameData, bool logAnalytics) {
    isUnLocked = true;
    unlock(index, saveGameData, logAnalytics);
}

// The name counts entries from 1: index 2, kind Skin and id red give "pur_3_Skin_red". The price
// goes along as text, followed by the currency's name.
void PurchaseInfo::LogPurchase(int index, std::string_view kind) const {
    Vantor::Bridge::logEventGoogleAnalytics(fmt::format("pur_{}_{}_{}", index + 1, kind, id), fmt::to_string(price),
                                            EnumName(currency));
}

void PurchaseInfo::Describe(Fields& fields) {
    FIELD(id);
    FIELD(price);
    FIELD(currency);
    FIELD(achievementId);
    FIELD(shopInfo);
}

Object* VehicleData::Vehicle() {
    if (!vehicleInstance) {
        vehicleInstance = &Instantiate(*Template::Load(vehicleResourcesPath));
        vehicleInstance->SetActive(false);
    }
    return vehicleInstance;
}

// A false condition never creates a model just to remove it.
void VehicleData::InstantiateVehicleIf(bool conditionMatchces) {
    if (conditionMatchces) {
        Vehicle()->SetActive(true);
    } else if (vehicleInstance) {
        vehicleInstance->Destroy();
        // Clearing the reference makes the next Vehicle() call build a fresh copy.
        vehicleInstance = nullptr;
    }
}

int VehicleData::Level(Upgrade upgrade) const {
    return ForUpgrade(upgrade, nitroLevel, shieldLevel, scoreMultiplierLevel);
}

int VehicleData::MaxLevel(Upgrade upgrade) const {
    return ForUpgrade(upgrade, nitroMaxLevel, shieldMaxLevel, scoreMultiplierMaxLevel);
}

void VehicleData::Init(int index) {
    // Every vehicle is the player's from the start, though the record says so only of the first.
    Unlock(index, index == 0, false);
    // Levels are read through the same index that unlocking uses, so reordering the catalogue
    // would hand one vehicle's stored levels to another.
    nitroLevel = RestoreLevel(index, GameData::LoadNitroLevel, GameData::SaveNitroLevel, nitroMinLevel, nitroMaxLevel);
    shieldLevel =
        RestoreLevel(index, GameData::LoadShieldLevel, GameData::SaveShieldLevel, shieldMinLevel, shieldMaxLevel);
    scoreMultiplierLevel = RestoreLevel(index, GameData::LoadMultScoreLevel, GameData::SaveMultScoreLevel,
                                        scoreMultiplierMinLevel, scoreMultiplierMaxLevel);
}

void VehicleData::unlock(int index, bool saveGameData, bool logAnalytics) {
    if (saveGameData) {
        GameData::SaveUnlockCar(true, index);
        // A Save alone waits for the next SaveToDisk; this call makes the unlock last at once,
        // unless a Transaction is open.
        GameData::SaveToDisk();
    }
    if (logAnalytics) LogPurchase(index, "Characters");
}

void VehicleData::Describe(Fields& fields) {
    // Without the base call the id, price and other shared fields would not be described for a
    // vehicle.
    PurchaseInfo::Describe(fields);
    FIELD(vehicleResourcesPath);
    FIELD(necessaryMaterialsOnCurvedShader);
    FIELD(cameraNearer);
    FIELD(nitroMinLevel);
    FIELD(shieldMinLevel);
    FIELD(scoreMultiplierMinLevel);
    FIELD(nitroMaxLevel);
    FIELD(shieldMaxLevel);
    FIELD(scoreMultiplierMaxLevel);
    fields.AddCheck([this](const Data& where) {
        // The model is made only when the vehicle is first chosen; a name that leads nowhere is told at once.
        if (const Data* path = where.Find("vehicleResourcesPath")) Template::FromDataWhenUsed(*path);
        // A shield range of 3 to 2 fails, and so does any minimum of 0; equal bounds pass and fix
        // the level.
        if (std::min({nitroMinLevel, shieldMinLevel, scoreMultiplierMinLevel}) < 1 || nitroMinLevel > nitroMaxLevel ||
            shieldMinLevel > shieldMaxLevel || scoreMultiplierMinLevel > scoreMultiplierMaxLevel) {
            where.Fail("each minimum level must be from 1 to its maximum");
        }
    });
}

const std::shared_ptr<Texture>& CharacterData::Skin() {
    // Later calls return the same texture without loading again.
    if (!skin) skin = LoadAsset<Texture>(skinResourcesPath);
    return skin;
}

void CharacterData::Init(int index) {
    // Every skin is unlocked in memory, but only index 0 is written to the record; nothing is
    // logged.
    Unlock(index, index == 0, false);
}

void CharacterData::unlock(int index, bool saveGameData, bool logAnalytics) {
    if (saveGameData) {
        GameData::SaveUnlockSkin(true, index);
        GameData::SaveToDisk();
    }
    if (logAnalytics) LogPurchase(index, "Skin");
}

void CharacterData::Describe(Fields& fields) {
    PurchaseInfo::Describe(fields);
    FIELD(skinResourcesPath);
    fields.AddCheck([](const Data& where) {
        const Data* path = where.Find("skinResourcesPath");
        // A misspelt path is reported with the data here, rather than when the skin is first worn.
        if (path && !ResourceExists(path->Text())) path->Fail(fmt::format("there is no file '{}'", path->Text()));
    });
}

}  // namespace game::Purchases
