#pragma once

// The tables that the street is laid from. In data a pattern is a named picture (see docs/street.md); reading turns
// pictures into slots and names into indexes. The templates are read only as the street's pools are made, after the
// first picture of the loader.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/track/road.h"

namespace game {

struct ItemPatternTables {
    // Laid when no draw finds an allowed pattern.
    static constexpr int fallbackPatternIndex = 11;
    // Stands for a floor that stays empty. The table holds an empty pattern there, or ends before it.
    static constexpr int emptyPatternIndex = 152;

    // The items of one floor. Slot 0 is at the far end.
    struct SetItem {
        struct Slot {
            int type = 0;  // 0 for none, else the template's index plus 1
            float height = 0;
        };
        using Lane = std::array<Slot, kItemSlotsPerLane>;

        std::string name;
        std::array<Lane, RoadLane::kCount> lanes{};

        const Lane& GetPatternItemTypesOn(RoadLane lane) const { return lanes[lane.Index()]; }
    };
    struct PatternDifficulty {
        int difficulty = 0;  // the boss's
        int pattern = 0;
        float probability = 0;  // percent, among the entries of that difficulty
    };
    struct TutorialPattern {
        int itemPattern = 0;
    };
    // Entry `patternInd` of the tutorial is laid again and again until the player is past step `stepInd`.
    struct TutorialRepeatPattern {
        int patternInd = 0;
        int stepInd = 0;
    };
    // Patterns for consecutive floors.
    struct MultiplePattern {
        std::vector<int> patterns;
    };

    std::vector<SetItem> patternItem;
    std::vector<Template> item_Pref;
    // The level of each pattern, 0 being the easy one. Patterns past its end are never drawn at random.
    std::vector<int> itemPatternDifficulty;
    std::vector<PatternDifficulty> bossPatterns;
    std::vector<TutorialPattern> tutorialPattern;
    std::vector<TutorialRepeatPattern> tutorialRepeatPattern;
    std::vector<MultiplePattern> multiplePatterns;

    // Where each template was first named, for complaints about it.
    std::vector<Data> itemNamedAt;

    static ItemPatternTables FromData(const Data& data);
    // Reads every template, and checks that each carries an Item. Throws DataError.
    void ReadTemplates() const;

    // -1 when no pattern has that name.
    int PatternIndexNamed(const std::string& name) const;
    // The templates' own Items, one for each slot in use on the three lanes.
    std::vector<Item*> ItemsOnLanes(int pattern) const;
};

struct BuildingPatternTables {
    // The buildings of one floor. Slot 0 is at the far end and holds 0 for none, else the template's index plus 1.
    struct SetBuilding {
        using Side = std::array<int, kBuildingSlotsPerSide>;

        std::array<Side, RoadSide::kCount> sides{};

        const Side& StateBuildingOn(RoadSide side) const { return sides[side.Index()]; }
    };

    std::vector<SetBuilding> patternBuilding;
    std::vector<Template> building_Pref;
    // The theme of each pattern. Patterns past its end fit every theme.
    std::vector<int> buildingPatternTheme;

    std::vector<Data> buildingNamedAt;

    static BuildingPatternTables FromData(const Data& data);
    // Reads every template, and checks that each carries a Building. Throws DataError.
    void ReadTemplates() const;
};

}  // namespace game
