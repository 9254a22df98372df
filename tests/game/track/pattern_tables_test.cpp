/*
 * Checks how the pattern system turns its YAML tables into arrays, which tables it refuses, and
 * how it reports the loading of its item pools. A Loader holds just the pattern system in a
 * sandbox, so a bad table fails on its own account and not because of the rest of a street. Most
 * scenes come from StreetTables with a field or two replaced. The index rules pinned here, such as
 * clear at 11, are the ones that the choice of patterns relies on.
 */
#include <fmt/format.h>

#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;
using testing::HasSubstr;

// The pattern system alone, as in the loader.
class Loader : public Sandbox {
public:
    // The building template is written before the scene is loaded, because the scene made from the
    // tables refers to it by name.
    explicit Loader(const std::string& scene) {
        Write("templates/bare_building.yaml", "Building: {}");
        Load(scene);
    }
    explicit Loader(const StreetTables& tables) : Loader(tables.Scene()) {}

    PatternSystem& Patterns() const { return *PatternSystem::Instance(); }
};

// The index replaces {} in each copy, and doubled braces come out single: two copies of "{{name:
// p{}}}, " give "{name: p0}, {name: p1}, ". The format is known only at run time, hence
// fmt::runtime.
std::string Repeated(int count, const std::string& format) {
    std::string all;
    for (int i = 0; i < count; ++i) all += fmt::format(fmt::runtime(format), i);
    return all;
}

TEST(PatternTables, APictureRunsTheWayTheCarDrivesAndCanBeMirrored) {
    StreetTables tables;
    tables.patterns =
        StreetTables::TunnelPatterns() + "{name: a, level: 1, mirror: true, lanes: ['o', '.#-', '..q', '', '']}";
    tables.buildings = "{left: '', right: X}, {theme: 1, mirror: true, left: .b, right: ''}";
    const Loader loader(tables);
    const PatternSystem& read = loader.Patterns();
    const auto at = [&](const std::string& name, RoadLane lane, int slot) {
        // Type 0 is an empty slot, so the types of real items start at 1 and are one ahead of
        // their index in item_Pref.
        const int type = read.patternItem[read.PatternIndexNamed(name)].GetPatternItemTypesOn(lane)[slot].type;
        return type == 0 ? "" : read.item_Pref[type - 1].Name();
    };

    // The first character of a lane goes to slot 30 and each further one a slot lower, so the '#'
    // in '.#-' lands in slot 29.
    EXPECT_EQ(at("a", RoadLane::Left(), 30), "pickups/coin");
    EXPECT_EQ(at("a", RoadLane::SubLeft(), 29), "obstacles/barrier_low");
    EXPECT_EQ(at("a", RoadLane::SubLeft(), 28), "");
    // Mirroring swaps the lanes left and right of the middle. The q stays in the middle lane at
    // slot 28, and the check pins the piece it becomes there.
    EXPECT_EQ(at("a mirrored", RoadLane::Left(), 30), "");
    EXPECT_EQ(at("a mirrored", RoadLane::SubRight(), 29), "obstacles/barrier_low");
    EXPECT_EQ(at("a mirrored", RoadLane::Middle(), 28), "tunnels/right_lanes_entrance");

    // The pattern of no theme goes last, past the end of the themes.
    EXPECT_EQ(read.buildingPatternTheme, (std::vector{1, 1}));
    // Building pictures run down from slot 7, so the b in '.b' is in slot 6. The mirrored copy
    // follows its original, with the same slot on the other side of the road.
    EXPECT_EQ(read.patternBuilding[0].StateBuildingOn(RoadSide::Left())[6], 1);
    EXPECT_EQ(read.patternBuilding[1].StateBuildingOn(RoadSide::Right())[6], 1);
    EXPECT_EQ(read.patternBuilding[2].StateBuildingOn(RoadSide::Right())[7], 2);
}

TEST(PatternTables, TheFixedIndexesHoldHoweverManyPatternsThereAre) {
    // The counts lie on both sides of the fixed index 152. With 170 levelled patterns the
    // difficulty table must reach past it, and the entry there has to stay empty.
    for (const auto& [levelled, others] : {std::pair(1, 1), {140, 30}, {151, 1}, {170, 1}}) {
        SCOPED_TRACE(levelled);
        StreetTables tables;
        tables.patterns = Repeated(others, "{{name: other{}, lanes: [o, '', '']}}, ") +
                          Repeated(levelled, "{{name: p{}, level: 1, lanes: [o, '', '']}}, ");
        const Loader loader(tables);
        const PatternSystem& read = loader.Patterns();

        EXPECT_EQ(read.patternItem[11].name, "clear");
        EXPECT_TRUE(std::ssize(read.patternItem) <= 152 || read.ItemsOnLanes(152).empty());
        // An exact count shows that no filler entry passes for a level 1 pattern, from which it
        // could be drawn.
        EXPECT_EQ(std::ranges::count(read.itemPatternDifficulty, 1), levelled);
        EXPECT_EQ(read.itemPatternDifficulty[read.PatternIndexNamed("p0")], 1);
        EXPECT_EQ(read.itemPatternDifficulty.at(read.PatternIndexNamed(fmt::format("p{}", levelled - 1))), 1);
        // Patterns without a level lie past the end of the difficulty table, which keeps them out
        // of a draw by level.
        EXPECT_GE(read.PatternIndexNamed("other0"), std::ssize(read.itemPatternDifficulty));
    }
}

TEST(PatternTables, ThoseThatWouldHangOrOverrunAreRefused) {
    const std::string tunnels = StreetTables::TunnelPatterns();
    const std::string twoThemes = "{theme: 0, left: b, right: b}, {theme: 1, left: b, right: b}";
    // Starts from the default tables and overwrites the named ones. Member pointers let one list
    // of cases reach any of the table strings.
    const auto with = [](std::vector<std::pair<std::string StreetTables::*, std::string>> changes) {
        StreetTables tables;
        for (const auto& [table, yaml] : changes) tables.*table = yaml;
        return tables.Scene();
    };
    // Replaces the first occurrence in the default scene. If the text is no longer there, replace
    // throws std::out_of_range, so a changed fixture can't quietly turn a case into a valid scene.
    const auto edited = [](const std::string& text, const std::string& replacement) {
        std::string scene = StreetTables().Scene();
        return scene.replace(scene.find(text), text.size(), replacement);
    };
    constexpr auto kPatterns = &StreetTables::patterns;
    constexpr auto kBuildings = &StreetTables::buildings;

    // Each scene is paired with a part of the expected message. The limits are passed by one: 32
    // characters for 31 slots, 9 for 8, and level 3 where 2 is the highest. Where all themes are
    // tunnel themes, no theme could follow another, as two tunnel themes may not come in a row.
    const std::vector<std::pair<std::string, std::string>> cases{
        {with({{kPatterns, "{name: a, lanes: ['', '', " + std::string(32, 'o') + "]}"}}), "at most 31 slots"},
        {with({{kBuildings, "{left: bbbbbbbbb, right: b}"}}), "at most 8 slots"},
        {with({{kBuildings, ""}}), "needs item and building patterns"},
        {with({{kPatterns, "{name: a, lanes: [o, o]}"}}), "expected 3 lanes"},
        {with({{kPatterns, "{name: a, lanes: [o, o, z]}"}}), "'z' is not in the legend"},
        {with({{kPatterns, "{name: clear, lanes: [o, o, o]}"}}), "two patterns named clear"},
        {with({{kPatterns, "{name: a, level: 0, lanes: ['', T, '']}"}}), "no pattern holds a TunnelCorridor"},
        {with({{kBuildings, twoThemes}}), "no pattern holds a TunnelEntrance"},
        {with({{kPatterns, tunnels}, {kBuildings, "{theme: 0, left: b, right: b}, {theme: 2, left: b, right: b}"}}),
         "no building pattern has theme 1"},
        {with({{kPatterns, tunnels + "{name: a, lanes: ['', T, '']}"}}), "a needs a level from 0 to 2"},
        {with({{kPatterns, tunnels + "{name: a, level: 3, lanes: ['', T, '']}"}}), "a needs a level from 0 to 2"},
        {with({{kPatterns, tunnels},
               {kBuildings, twoThemes},
               {&StreetTables::fields, "tunnelWithTheme: true, tunnelTheme: [0, 1],"}}),
         "every theme is a tunnel theme"},
        {with({{&StreetTables::boss, ""}}), "boss fight needs at least one pattern"},
        {with({{&StreetTables::tutorial, "{pattern: clear, repeatThroughStep: 1}"}}), "last pattern can't repeat"},
        {with({{&StreetTables::tutorial, "{pattern: nowhere}"}}), "no pattern named nowhere"},
        {edited("[30, 80]", "[30]"), "equally long"},
        {edited("obstacles/ramp", "street/floor"), "street/floor carries no Item"},
        {edited("bare_building", "street/floor"), "street/floor carries no Building"},
        {edited("street/spawn_marker", "street/floor"), "must carry a ColliderSpawnCheck"},
        {"- Building: {typeBuilding: Cross}", "needs the children Min and Max"},
        {"- MaterialSelector: {}", "no materials to choose from"},
    };
    for (const auto& [scene, complaint] : cases) {
        // What needs the templates is found in the first frames of the loading.
        EXPECT_THAT([&] { Loader(scene).Frames(2); }, testing::ThrowsMessage<DataError>(HasSubstr(complaint)));
    }
}

TEST(PatternLoading, ReportsItsStepsAndLeavesThePoolsParked) {
    StreetTables tables;
    tables.patterns = "{name: a, level: 0, lanes: [oo, ooooo, o, '#', '']}, {name: b, level: 0, lanes: [o, '', '']}";
    Loader loader(tables);
    PatternSystem& street = loader.Patterns();
    std::vector<bool> completeWhenRaised;
    street.OnLoadingComplete.Add([&] { completeWhenRaised.push_back(street.GetLoadingComplete()); });

    std::vector<float> percentages;
    for (int frame = 0; frame < 10 && !street.GetLoadingComplete(); ++frame) {
        loader.Frames();
        percentages.push_back(street.GetLoadingPercent());
    }
    // The third frame reports 100 while the loading is not yet complete, and the fourth completes
    // it. The event is raised once, before the flag turns true.
    EXPECT_EQ(percentages, (std::vector<float>{3, 9, 100, 100}));
    EXPECT_EQ(completeWhenRaised, std::vector{false});

    // Another scene is loaded before the pools are read, to show that the system and its parked
    // copies outlive the scene they came from.
    loader.Load("- name: Next");
    std::vector<int> copies(street.item_Pref.size());
    for (const Object* copy : street.GetItems()) {
        EXPECT_TRUE(!copy->IsActive() && copy->Position() == kParkingPlace);
        // itemID starts at 1, so the copies of the first template are counted at index 0.
        ++copies[copy->Get<Item>()->itemID - 1];
    }
    // Three coins on the lanes proper; what lies between them is not counted.
    EXPECT_EQ(copies[0], 13);
    EXPECT_EQ(copies[1], 1);
}

}  // namespace
}  // namespace test
