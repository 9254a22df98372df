/*
 * Checks the item patterns the game really uses. RouteFinder first looks for places with no way
 * through, and a small test with made-up patterns proves that it does find such traps. Then the
 * car is driven over every ramp on a real street, and the last tests count what the loaded
 * PatternSystem holds. Those need a Game alive, while the others read the tables straight from the
 * data.
 */
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "game/track/building.h"
#include "game/track/obstacle.h"
#include "game/track/props.h"
#include "game/track/route_finder.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

ItemPatternTables ShippedTables() {
    return ItemPatternTables::FromData(LoadData("patterns/items.yaml"));
}

// Takes the figures from the live car, so the routes follow any change to its box, jump or
// gravity. The values fill CarTuning by position, so their order must match its fields.
CarTuning TuningOf(const Controller& car) {
    return {car.GetBoxSize(), car.jumpValue, car.gravity};
}

// A pause lets the race clock run on, so every level can be laid at every speed, down to that after a side hit.
TEST(ShippedPatterns, CanAllBePassedAtEverySpeedFromEveryLane) {
    Street street;
    const RouteFinder finder(ShippedTables(), TuningOf(street.Player()));

    const float start = street.Record().starterSpeed;
    EXPECT_THAT(finder.Traps(start - street.Run().speedLessSideHit), IsEmpty()) << "after a side hit";
    for (float speed = start; speed <= street.Run().speedMax; ++speed) {
        EXPECT_THAT(finder.Traps(speed), IsEmpty()) << "at speed " << speed;
    }
}

TEST(RouteFinder, FindsTraps) {
    Street street;
    // Wraps the patterns in the smallest table that loads, with an empty one as fallback and boss.
    // Doubled braces come out of fmt::format as single ones.
    const auto trapsOf = [&](const std::string& patterns, float speed) {
        const std::string yaml = fmt::format(R"(
legend: {{H: obstacles/barrier_tall, P: obstacles/barricade, '<': obstacles/oncoming_sedan}}
patterns: [{{name: clear, level: 0, lanes: ['', '', '']}}, {}]
fallback: clear
boss: [{{difficulty: 1, pattern: clear, probability: 100}}])",
                                             patterns);
        return RouteFinder(ItemPatternTables::FromData(Data::Parse(yaml, "test")), TuningOf(street.Player()))
            .Traps(speed);
    };
    const std::string wall = "{name: wall, lanes: ['.........H', '.........H', '.........H']}";
    // The third lane is open. At speed 5 it can be reached from anywhere, but at 20 the two
    // changes needed from lane 0 take too long, while the single one from lane 1 still fits.
    const std::string swerve = "{name: swerve, lanes: ['......H', '......H', '']}";
    const std::string stray = "{name: stray, lanes: ['.........<', '', '']}";
    // Each can be passed, but at speed the jump over the one ends in the other.
    const std::string late = fmt::format("{{name: late, lanes: [{0:.>28}, {0:.>28}, {0:.>28}]}}", 'P');
    const std::string early = "{name: early, lanes: [..........P, ..........P, ..........P]}";

    EXPECT_THAT(trapsOf(wall, 5), Contains("wall: no way from lane 1"));
    EXPECT_THAT(trapsOf(swerve, 5), IsEmpty());
    EXPECT_THAT(trapsOf(swerve, 20), testing::ElementsAre("swerve: no way from lane 0"));
    // Reported even though the other two lanes are free.
    EXPECT_THAT(trapsOf(stray, 5), Contains(HasSubstr("no stop line")));
    EXPECT_THAT(trapsOf(late, 20), IsEmpty());
    EXPECT_THAT(trapsOf(early, 20), IsEmpty());
    EXPECT_THAT(trapsOf(late + ", " + early, 20), Contains(HasSubstr("late: no way")));
}

// Lays the obstacles of one lane of these floors ahead of the car, the first floor beginning `start` ahead.
std::vector<Item*> LayLane(Street& street, const ItemPatternTables& tables, const std::vector<int>& floors,
                           RoadLane lane, float start) {
    std::vector<Item*> laid;
    for (const int pattern : floors) {
        const auto& slots = tables.patternItem[pattern].GetPatternItemTypesOn(lane);
        // A type is a 1-based index into item_Pref, and 0 marks an empty slot.
        for (int slot = 0; slot < kItemSlotsPerLane; ++slot) {
            if (slots[slot].type == 0) continue;
            const Template& source = tables.item_Pref[slots[slot].type - 1];
            // Other items, such as pickups, are left out. Slots count towards the car: with start
            // at 0, slot 0 lies 31 ahead and slot 25 lies 6 ahead. Whatever the lane, x is 0, so
            // the car meets the obstacles without steering.
            if (source->Get<Obstacle>())
                laid.push_back(&street.Lay(source.Name(), {0, 0, start + 31 - static_cast<float>(slot)}));
        }
        start += PatternSystem::nextPosFloor;
    }
    return laid;
}

TEST(ShippedPatterns, EveryRampPutsTheCarBackOnTheRoadBeforeTheNextObstacle) {
    Street street;
    const ItemPatternTables tables = ShippedTables();
    const auto isRamp = [&](ItemPatternTables::SetItem::Slot slot) {
        auto* obstacle = slot.type != 0 ? tables.item_Pref[slot.type - 1]->Get<Obstacle>() : nullptr;
        return obstacle && obstacle->SetIsRamp();
    };
    int ramps = 0;
    for (int pattern = 0; pattern < std::ssize(tables.patternItem); ++pattern) {
        const std::string& name = tables.patternItem[pattern].name;
        // Told by name alone, so a mirrored pattern without that word in its name is simply driven
        // too.
        if (name.find("mirrored") != std::string::npos) continue;
        std::vector<int> floors{pattern};
        // A ramp's flight may end on the next floor, so the pattern that follows in a sequence is
        // laid too. In a sequence of 7, 8, 9, pattern 8 gives the floors 8 and 9, and pattern 9
        // adds none. A pattern in several sequences gets the followers of each, one behind the
        // other.
        for (const auto& sequence : tables.multiplePatterns) {
            const auto step = std::ranges::find(sequence.patterns, pattern);
            if (step != sequence.patterns.end() && step + 1 != sequence.patterns.end()) floors.push_back(step[1]);
        }
        for (const RoadLane lane : RoadLane::CirculablePositions()) {
            if (std::ranges::none_of(tables.patternItem[pattern].GetPatternItemTypesOn(lane), isRamp)) continue;
            ++ramps;
            for (float speed = street.Record().starterSpeed; speed <= street.Run().speedMax; speed += 1.5f) {
                SCOPED_TRACE(fmt::format("{} at speed {}", name, speed));
                street.Record().speed = speed;
                const std::vector<Item*> laid = LayLane(street, tables, floors, lane, 0);
                // The first obstacle of a floor stands on its seventh slot at the nearest.
                ASSERT_TRUE(street.Drive(PatternSystem::nextPosFloor * static_cast<float>(floors.size()) + 4));
                // Surviving is not enough: the car must have no side hit pending and be down on
                // the road again.
                EXPECT_TRUE(street.Record().SideHitRestored());
                EXPECT_LT(street.Car().y, 0.5f);
                street.Drive(4);
                // Clears the street, or the next speed would meet these obstacles as well as its
                // own.
                for (Item* item : laid) item->Disable();
            }
        }
    }
    // Fails if the search above stops recognising ramps and the loop has nothing to drive.
    EXPECT_GE(ramps, 10);
}

TEST(ShippedPatterns, CoverEveryLevelThemeAndKindOfTunnel) {
    Game game;
    const PatternSystem& tables = *PatternSystem::Instance();
    std::set<int> inSequences;
    for (const auto& sequence : tables.multiplePatterns)
        inSequences.insert(sequence.patterns.begin(), sequence.patterns.end());

    std::map<int, int> ordinaryByLevel;
    std::set<std::pair<int, int>> tunnelsAndLevels;
    for (int pattern = 0; pattern < std::ssize(tables.itemPatternDifficulty); ++pattern) {
        const int level = tables.itemPatternDifficulty[pattern];
        // Ordinary patterns stand outside every sequence, hold at least one item and have no
        // tunnel piece.
        bool isOrdinary = !inSequences.contains(pattern) && !tables.ItemsOnLanes(pattern).empty();
        for (const TunnelType type : TunnelType::AllTypes()) {
            if (std::ranges::count(tables.ItemsOnLanes(pattern), type.ItemType(), &Item::itemType) == 0) continue;
            tunnelsAndLevels.emplace(type.Index(), level);
            isOrdinary = false;
        }
        if (isOrdinary) ++ordinaryByLevel[level];
    }
    EXPECT_EQ(tables.GetNumDifficulties(), 4);
    // A level without ordinary patterns has no entry in the map, so the loop below could not
    // notice it.
    EXPECT_EQ(ordinaryByLevel.size(), 4u);
    for (const auto& [level, count] : ordinaryByLevel) EXPECT_GE(count, 20) << "level " << level;
    for (const TunnelType type : TunnelType::AllTypes()) {
        for (const int level : {0, 1}) EXPECT_THAT(tunnelsAndLevels, Contains(std::pair(type.Index(), level)));
    }
    EXPECT_GE(tables.GetNumThemes(), 3);
    EXPECT_GE(tables.tutorialPattern.size(), 8u);

    std::map<int, float> bossPercentages;
    for (const auto& entry : tables.bossPatterns) {
        // itemPatternDifficulty covers the patterns of the ordinary draw, so a boss pattern's
        // index must lie beyond its end.
        EXPECT_GE(entry.pattern, std::ssize(tables.itemPatternDifficulty)) << "a boss pattern is in the ordinary draw";
        bossPercentages[entry.difficulty] += entry.probability;
    }
    // The probabilities of each level must add up to 100, as 60 and 40 would, and level 0 must
    // have no boss at all.
    EXPECT_EQ(bossPercentages, (std::map<int, float>{{1, 100}, {2, 100}, {3, 100}}));
}

TEST(ShippedPatterns, UseEveryTemplateAndFitItsPool) {
    Game game;
    const PatternSystem& tables = *PatternSystem::Instance();
    std::vector<int> copies(tables.item_Pref.size());
    // itemID is 1-based like the slot types, so copies[0] belongs to the first template.
    for (const Object* copy : tables.GetItems()) ++copies[copy->Get<Item>()->itemID - 1];

    for (int type = 1; type <= std::ssize(tables.item_Pref); ++type) {
        const Template& source = tables.item_Pref[type - 1];
        SCOPED_TRACE(source.Name());
        // The same pattern may lie on every spawned floor at once, so the pool needs its largest
        // count times the number of floors. With 5 of a kind in one pattern and 3 floors, that is
        // 15 copies.
        std::ptrdiff_t most = 0;
        for (const auto& pattern : tables.patternItem) {
            std::ptrdiff_t count = 0;
            for (const auto& lane : pattern.lanes)
                count += std::ranges::count(lane, type, &ItemPatternTables::SetItem::Slot::type);
            most = std::max(most, count);
        }
        // Zero means that no pattern uses the template.
        EXPECT_GT(most, 0);
        EXPECT_GE(copies[type - 1], most * PatternSystem::amountFloorSpawn);
    }
    for (const auto* templates : {&tables.item_Pref, &tables.building_Pref}) {
        for (const Template& source : *templates) {
            // Inactive children are searched too, as a template may keep some switched off.
            EXPECT_EQ(source->GetInChildren<RemoveWhenPlayerPasses>(Inactive::Include), nullptr) << source.Name();
        }
    }
}

}  // namespace
}  // namespace test
