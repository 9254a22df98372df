#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/purchase_info.h"

namespace game::Purchases {

// The catalogue of vehicles and skins. An entry's position is its index in saved games, so the order never changes.
class PurchasesManager {
public:
    // Reads the catalogue's file. Throws DataError.
    PurchasesManager();
    static PurchasesManager* Instance() { return &Shared<PurchasesManager>(); }

    Event<> OnVehicleUnlocked;
    Event<> OnCharacterUnlocked;

    std::vector<VehicleData>& Vehicles() { return vehicles; }
    std::vector<CharacterData>& Characters() { return characters; }
    int VehicleCount() const { return static_cast<int>(vehicles.size()); }
    int CharacterCount() const { return static_cast<int>(characters.size()); }
    // The terms that name the entries, by their position: CARS/CAR_01, SKINS/SKIN_01...
    static std::string VehicleNameTerm(int index);
    static std::string CharacterNameTerm(int index);

    // -1, or null, for an id that no entry has.
    int GetVehicleIndex(std::string_view id) const;
    int GetCharacterIndex(std::string_view id) const;
    VehicleData* GetVehicleById(std::string_view id);
    CharacterData* GetCharacterById(std::string_view id);

    void UnlockVehicle(int index, bool logAnalytics, bool saveGameData);
    void UnlockVehicle(std::string_view id, bool logAnalytics, bool saveGameData);
    void UnlockCharacter(int index, bool logAnalytics, bool saveGameData);
    void UnlockCharacter(std::string_view id, bool logAnalytics, bool saveGameData);
    void UnlockAllVehicles(bool logAnalytics);
    void UnlockAllCharacters(bool logAnalytics);
    // For prizes of the mystery box.
    void UnlockCarBox(int index);
    void UnlockSkinBox(int index);

    void Describe(Fields& fields);

private:
    std::vector<CharacterData> characters;
    std::vector<VehicleData> vehicles;
};

}  // namespace game::Purchases
