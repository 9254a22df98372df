/*
 * Reads the catalogue from its data file, checks it, and gives access to vehicles and skins by
 * index or id. An entry's index is its place in the file; it also selects the entry's name term
 * and its keys in the player's record. Unlocking goes through the entry itself and then raises an
 * event for listeners.
 */
#include "game/foundation/purchases_manager.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "game/foundation/game_data.h"

namespace game::Purchases {
namespace {

constexpr const char* kFile = "assets/Purchases Manager.yaml";

// Returns -1 for an unknown id and the first match if an id occurs twice.
template <class Entry>
int IndexOf(const std::vector<Entry>& entries, std::string_view id) {
    const auto found = std::ranges::find(entries, id, &Entry::Id);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

template <class Entry>
void CheckEntries(const std::vector<Entry>& entries, const Data& where, std::string (*nameTerm)(int)) {
    if (entries.empty()) where.Fail("the catalogue needs at least one entry of each kind");
    // Each of the n positions must be claimed by one of the n entries, so a duplicate or a number
    // out of range also fails: 0, 1, 1 leaves 2 unclaimed. The same counter serves as the
    // catalogue index for the name term.
    for (int position = 0; position < std::ssize(entries); ++position) {
        const auto standsThere = [position](const Entry& entry) { return entry.ShopInfo().IndexInShop == position; };
        if (std::ranges::none_of(entries, standsThere)) {
            where.Fail("no entry has IndexInShop " + std::to_string(position));
        }
        const std::string term = nameTerm(position);
        if (!Localization::Instance().FindTerm(term)) {
            where.Items()[position].Fail(fmt::format("this entry is named by the term {}, which no text has", term));
        }
    }
}

}  // namespace

PurchasesManager::PurchasesManager() {
    const Data data = LoadData(kFile);
    codec::Read(*this, data, nullptr);
    // The checks need the entries already read, and take the matching data node so that a failure
    // points at its source.
    CheckEntries(vehicles, data["vehicles"], VehicleNameTerm);
    CheckEntries(characters, data["characters"], CharacterNameTerm);
}

std::string PurchasesManager::VehicleNameTerm(int index) {
    // Terms count from 01: index 0 gives CARS/CAR_01 and index 9 gives CARS/CAR_10.
    return fmt::format("CARS/CAR_{:02}", index + 1);
}

std::string PurchasesManager::CharacterNameTerm(int index) {
    return fmt::format("SKINS/SKIN_{:02}", index + 1);
}

int PurchasesManager::GetVehicleIndex(std::string_view id) const {
    return IndexOf(vehicles, id);
}

int PurchasesManager::GetCharacterIndex(std::string_view id) const {
    return IndexOf(characters, id);
}

VehicleData* PurchasesManager::GetVehicleById(std::string_view id) {
    const int index = GetVehicleIndex(id);
    // The pointer leads into the vector itself, so changes made through it reach the catalogue.
    return index < 0 ? nullptr : &vehicles[index];
}

CharacterData* PurchasesManager::GetCharacterById(std::string_view id) {
    const int index = GetCharacterIndex(id);
    return index < 0 ? nullptr : &characters[index];
}

void PurchasesManager::UnlockVehicle(int index, bool logAnalytics, bool saveGameData) {
    // The two flags change places here: Unlock takes saveGameData before logAnalytics, and as both
    // are bool a mix-up would compile. A bad index makes at() throw before the event is raised.
    vehicles.at(index).Unlock(index, saveGameData, logAnalytics);
    OnVehicleUnlocked.Raise();
}

void PurchasesManager::UnlockVehicle(std::string_view id, bool logAnalytics, bool saveGameData) {
    // An unknown id does nothing and raises no event.
    if (const int index = GetVehicleIndex(id); index >= 0) UnlockVehicle(index, logAnalytics, saveGameData);
}

void PurchasesManager::UnlockCharacter(int index, bool logAnalytics, bool saveGameData) {
    characters.at(index).Unlock(index, saveGameData, logAnalytics);
    OnCharacterUnlocked.Raise();
}

void PurchasesManager::UnlockCharacter(std::string_view id, bool logAnalytics, bool saveGameData) {
    if (const int index = GetCharacterIndex(id); index >= 0) UnlockCharacter(index, logAnalytics, saveGameData);
}

void PurchasesManager::UnlockAllVehicles(bool logAnalytics) {
    // Passing false keeps these unlocks out of the record; the event is raised once per vehicle.
    for (int index = 0; index < VehicleCount(); ++index) UnlockVehicle(index, logAnalytics, false);
}

void PurchasesManager::UnlockAllCharacters(bool logAnalytics) {
    for (int index = 0; index < CharacterCount(); ++index) UnlockCharacter(index, logAnalytics, false);
}

void PurchasesManager::UnlockCarBox(int index) {
    // The win is stored under its own key, while the unlock below stays in memory and is not
    // logged. The flag reaches the disk at the next SaveToDisk.
    GameData::SaveUnlockCarBox(true, index);
    UnlockVehicle(index, false, false);
}

void PurchasesManager::UnlockSkinBox(int index) {
    GameData::SaveUnlockSkinBox(true, index);
    UnlockCharacter(index, false, false);
}

void PurchasesManager::Describe(Fields& fields) {
    FIELD(characters);
    FIELD(vehicles);
}

}  // namespace game::Purchases
