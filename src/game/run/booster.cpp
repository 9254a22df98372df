#include "game/run/booster.h"

#include <set>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

constexpr float kLowestDraw = 1;
constexpr float kHighestDraw = 100;

float Draw() {
    return RandomFloat(kLowestDraw, kHighestDraw);
}

}  // namespace

REGISTER_COMPONENT(Booster);
REGISTER_COMPONENT(BoosterManager);

void Booster::Enable() {
    DisableAllObjects();
    if (CheckTime() && CheckProbability()) SelectBooster();
}

void Booster::DisableAllObjects() {
    for (const TypeProbability& each : boosterTypeProbabilities) each.item->SetItemActive(false);
}

bool Booster::CheckTime() const {
    return CheckBoosterAvailability(*this);
}

bool Booster::CheckProbability() const {
    return Draw() <= appearanceProbability;
}

bool Booster::CheckBoosterAvailability(const Item& item) const {
    return BoosterManager::Instance()->IsOffCooldown(item.itemType);
}

void Booster::SelectBooster() {
    if (!CanDrawAvailable()) return;
    while (Item* candidate = DrawCandidate()) {
        if (!CheckBoosterAvailability(*candidate)) continue;
        SetBooster(*candidate);
        return;
    }
}

// Null when the draw falls beyond the probabilities' total.
Item* Booster::DrawCandidate() const {
    const float draw = Draw();
    float total = 0;
    for (const TypeProbability& each : boosterTypeProbabilities) {
        total += each.probability;
        if (draw <= total) return each.item;
    }
    return nullptr;
}

bool Booster::CanDrawAvailable() const {
    float total = 0;
    for (const TypeProbability& each : boosterTypeProbabilities) {
        const float from = std::max(total, kLowestDraw);
        total += each.probability;
        if (from < std::min(total, kHighestDraw) && CheckBoosterAvailability(*each.item)) return true;
    }
    return false;
}

void Booster::SetBooster(Item& item) {
    SetNewTimes(item);
    SetItemActive(true);
    item.SetItemActive(true);
}

void Booster::SetNewTimes(const Item& item) {
    auto& tracker = BoosterManager::Instance()->BoosterTimeTracker();
    for (TypeItem type : {item.itemType, itemType}) {
        tracker.at(type).SetTimeSinceLastUsed(GameController::Instance()->raceTime);
    }
}

void Booster::TypeProbability::Describe(Fields& fields) {
    FIELD(item);
    FIELD(probability);
}

void Booster::Describe(Fields& fields) {
    CollectableType::Describe(fields);
    FIELD(appearanceProbability);
    FIELD(boosterTypeProbabilities);
}

void BoosterManager::OnStart() {
    Register(this);
    InitializeBoosterTimeTracker();
}

void BoosterManager::InitializeBoosterTimeTracker() {
    for (const BoosterCooldown& row : boosterMinCooldown) boosterTimeTracker.emplace(row.itemType, row.cooldown);
}

// Every kind is available at once, but the first box waits one and a half cooldowns.
void BoosterManager::InitBoosterTimes() {
    for (auto& [type, times] : boosterTimeTracker) {
        times.SetTimeSinceLastUsed(times.Cooldown() * (type == Item::TypeItem::ItemBooster ? 0.5f : -1));
    }
}

bool BoosterManager::IsOffCooldown(Item::TypeItem type) const {
    const auto found = boosterTimeTracker.find(type);
    if (found == boosterTimeTracker.end()) return false;
    return found->second.Cooldown() < GameController::Instance()->raceTime - found->second.TimeSinceLastUsed();
}

void BoosterManager::BoosterCooldown::Describe(Fields& fields) {
    FIELD(itemType);
    FIELD(cooldown);
}

void BoosterManager::Describe(Fields& fields) {
    FIELD(boosterMinCooldown);
    fields.AddCheck([this](const Data& where) {
        std::set<Item::TypeItem> types;
        for (const BoosterCooldown& row : boosterMinCooldown) {
            if (!types.insert(row.itemType).second) where.Fail("two cooldowns for " + EnumName(row.itemType));
        }
        if (!types.contains(Item::TypeItem::ItemBooster)) where.Fail("the box itself, ItemBooster, needs a cooldown");
    });
}

}  // namespace game
