#pragma once

#include <map>
#include <vector>

#include "game/prelude.h"
#include "game/track/collectable_type.h"

namespace game {

// A power-up box. It holds several pickups and, each time it is laid, shows at most one of them.
class Booster final : public CollectableType {
public:
    struct TypeProbability {
        Ref<Item> item;
        float probability = 0;  // percent

        void Describe(Fields& fields);
    };

    void Enable() override;
    void ItemGet(Controller&) override {}

    bool CheckTime() const;
    bool CheckProbability() const;
    void SelectBooster();
    bool CheckBoosterAvailability(const Item& item) const;
    void SetBooster(Item& item);
    void SetNewTimes(const Item& item);
    void DisableAllObjects();

    void Describe(Fields& fields) override;

    float appearanceProbability = 0;  // percent
    std::vector<TypeProbability> boosterTypeProbabilities;

private:
    bool CanDrawAvailable() const;
    Item* DrawCandidate() const;
};

// Spaces the power-up boxes, and each kind of pickup in them, over the run.
class BoosterManager final : public Component, public Singleton<BoosterManager> {
public:
    struct BoosterCooldown {
        Item::TypeItem itemType = Item::TypeItem::Null;
        float cooldown = 0;  // seconds of race time

        void Describe(Fields& fields);
    };

    class BoosterTimes {
    public:
        explicit BoosterTimes(float cooldown) : cooldown(cooldown) {}

        float Cooldown() const { return cooldown; }
        // The race time at which the kind was last shown.
        float TimeSinceLastUsed() const { return timeSinceLastUsed; }
        void SetTimeSinceLastUsed(float value) { timeSinceLastUsed = value; }

    private:
        float cooldown;
        float timeSinceLastUsed = 0;
    };

    void InitBoosterTimes();
    std::map<Item::TypeItem, BoosterTimes>& BoosterTimeTracker() { return boosterTimeTracker; }
    // False for a kind without a row.
    bool IsOffCooldown(Item::TypeItem type) const;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void InitializeBoosterTimeTracker();

    std::vector<BoosterCooldown> boosterMinCooldown;
    std::map<Item::TypeItem, BoosterTimes> boosterTimeTracker;
};

}  // namespace game
