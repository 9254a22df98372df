/*
 * Checks the road that is carried along with the car: four floors, 32 apart, of which the rearmost
 * is moved to the front, and the patterns, buildings and tunnels laid on them. A test writes small
 * tables, builds a Street from them, which lays the first floors at once, and then drives and
 * compares the floors' places and contents. The helpers below read the scene afresh at every call,
 * so their results always follow the present order along the road. Later tests change the tutorial
 * step, boss or theme and look at what is laid next.
 */
#include <set>

#include "engine/render/renderer.h"
#include "engine/widgets/text_overlay.h"
#include "game/police/boss_manager.h"
#include "game/track/building.h"
#include "game/track/street_fixture.h"
#include "game/track/theme_materials.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

// Sorted by z, so an index means a place on the road and not a certain floor: after a recycling,
// the floor that was Floors()[0] is Floors()[3].
std::vector<Object*> Floors() {
    std::vector<Object*> floors;
    std::ranges::copy_if(RootObjects(), std::back_inserter(floors),
                         [](const Object* root) { return root->Name().starts_with("Floor["); });
    std::ranges::sort(floors, {}, [](const Object* floor) { return floor->Position().z; });
    return floors;
}

std::vector<float> FloorPlaces() {
    std::vector<float> places;
    for (const Object* floor : Floors()) places.push_back(floor->Position().z);
    return places;
}

std::vector<std::size_t> ItemsPerFloor() {
    std::vector<std::size_t> counts;
    for (const Object* floor : Floors()) counts.push_back(floor->GetAllInChildren<Item>().size());
    return counts;
}

// Every floor gets this pattern.
StreetTables AlwaysLaying(const std::string& lanes) {
    StreetTables tables;
    tables.patterns = "{name: only, level: 0, lanes: " + lanes + "}";
    tables.tutorial = "{pattern: clear}";
    return tables;
}

TEST(Conveyor, MovesTheFloorBehindTheCarToTheFrontAndMakesNothingNew) {
    Street street(AlwaysLaying("['#', '', '', '', '..............................o']"));
    EXPECT_THAT(FloorPlaces(), ElementsAre(32, 64, 96, 128));
    // The first two floors start without items, which leaves the car a clear stretch at the
    // beginning of a run.
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(0, 0, 2, 2));
    const std::vector<Item*> items = Floors()[2]->GetAllInChildren<Item>();
    // The third floor has its middle at 96 and begins at 80. The first character of a lane is laid
    // at 81, and after thirty dots the coin is at 81 + 30 = 111.
    EXPECT_EQ(items[0]->Owner().Position(), Vec3(-1.8f, 0, 81));
    EXPECT_EQ(items[1]->Owner().Position(), Vec3(1.8f, 0.6f, 111));
    EXPECT_EQ(items[0]->CurrentPatternIndex(), street.Patterns().PatternIndexNamed("only"));
    const std::vector<Building*> buildings = Floors()[2]->GetAllInChildren<Building>();
    EXPECT_EQ(buildings[0]->Owner().Position(), Vec3(-3, 0, 80));
    // The building on the left is turned half round.
    EXPECT_NEAR(buildings[0]->Owner().EulerAngles().y, 180, 0.01);
    EXPECT_EQ(buildings[1]->Owner().Position(), Vec3(3, 0, 84));

    street.Record().speed = 20;
    // The rearmost floor, with its middle at 32, ends at 48 but is still in place when the car is
    // at 63. By 66 it has gone to 160, which is 32 beyond the last one.
    street.Drive(63 - street.Car().z);
    EXPECT_THAT(FloorPlaces(), ElementsAre(32, 64, 96, 128));
    street.Drive(3);
    EXPECT_THAT(FloorPlaces(), ElementsAre(64, 96, 128, 160));

    // Inactive items are counted as well, so the equal number after ten more recyclings shows that
    // items are used again and not made anew.
    const std::size_t everItems = FindAll<Item>(Inactive::Include).size();
    street.Drive(320);
    EXPECT_THAT(FloorPlaces(), ElementsAre(384, 416, 448, 480));
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(2, 2, 2, 2));
    EXPECT_EQ(street.Patterns().GetActiveObstacles().size(), 4u);
    EXPECT_EQ(FindAll<Item>(Inactive::Include).size(), everItems);
}

TEST(Conveyor, ASlotStaysEmptyWhenItsPoolRunsOut) {
    Street street(AlwaysLaying("['', 'ooo', '', '', '']"));
    // The third and fourth floors ask for the same thing. The third gets the one item there is,
    // and the fourth does without.
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(0, 0, 1, 0));
}

TEST(Conveyor, ASaveMeClearsTheRoad) {
    Street street(AlwaysLaying("['#', '', '']"));
    street.CrashHeadOn();
    street.Click("OnClickGPSaveMe");
    EXPECT_THAT(FloorPlaces(), ElementsAre(32, 64, 96, 128));
    // At the start of a run this table gives 0, 0, 1, 1, as the next test shows, so here the items
    // on the last two floors have been taken away while the floors stayed.
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(0, 0, 0, 0));
    EXPECT_TRUE(street.Patterns().GetActiveObstacles().empty());
}

TEST(Conveyor, ARestartInTheMiddleOfARecyclingLosesNoFloor) {
    Street street(AlwaysLaying("['#', '', '']"));
    street.Record().speed = 20;
    // The restart comes 0 to 4 frames after the car reaches 64, so that work spread over several
    // frames is broken off at a different point each time.
    for (int frames = 0; frames < 5; ++frames) {
        SCOPED_TRACE(frames);
        street.RunUntil([&] { return street.Car().z >= 64; });
        street.Frames(frames);
        ColliderSpawnCheck::Instance()->isCollision = true;
        street.Player().Owner().SetPosition({0, 0.1f, 14});
        street.Patterns().Reseted();
        // A few frames pass before the check, so that a recycling still running from before the
        // restart would show up as a misplaced floor.
        street.Frames(5);
        EXPECT_THAT(FloorPlaces(), ElementsAre(32, 64, 96, 128));
        EXPECT_THAT(ItemsPerFloor(), ElementsAre(0, 0, 1, 1));
    }
}

TEST(Conveyor, ACrossingCarriesNoItems) {
    StreetTables tables = AlwaysLaying("[o, '', '']");
    // The X on the right lays a crossing. The pattern still asks for a coin, which must then be
    // left out.
    tables.buildings = "{left: '', right: X}";
    Street street(tables);
    EXPECT_GT(street.Traced("laid street/crossing"), 0);
    EXPECT_EQ(street.Traced("laid pickups/coin"), 0);
}

TEST(Conveyor, WhatFollowsARepeatedTutorialPatternReplacesItOnTheNextFloor) {
    StreetTables tables;
    tables.patterns = "{name: one, lanes: [o, '', '']}, {name: three, lanes: [ooo, '', '']}";
    tables.tutorial = "{pattern: one, repeatThroughStep: 2}, {pattern: three}";
    Street street(tables);
    street.Run().SetTutorial(true);
    street.Run().tutorialStep = 0;
    // The Street laid its floors before the tutorial was switched on, so they have to be laid
    // again.
    street.Patterns().Reseted();
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(0, 1, 1, 1));

    // Step 3 is past repeatThroughStep 2. At the next recycling the floor at 96, just ahead of the
    // car's own, is laid anew with three coins in place of one; those at 64 and 128 keep theirs.
    street.Run().tutorialStep = 3;
    street.Drive(66 - street.Car().z);
    EXPECT_THAT(ItemsPerFloor(), ElementsAre(1, 3, 1, 0));
}

TEST(Conveyor, PaintsATunnelAndItsTransitions) {
    StreetTables tables;
    tables.patterns = StreetTables::TunnelPatterns();
    tables.buildings = "{theme: 0, left: b, right: b}, {theme: 1, left: b, right: b}";
    // With all these times at 0, neither a change of theme nor a tunnel has to be waited for.
    tables.fields = "themeMinTime: 0, themeMaxTime: 0, noTunnelTimeMin: 0, tunnelTimeMin: 0, tunnelTimeMax: 0,";
    Profile profile = tables.Over();
    profile.WithData("materials/paints.yaml", "{road0: {}, road1: {}, into0: {}, into1: {}, inside: {}}");
    // Theme 0 has an empty entry and theme 1 names no crossCenterMaterial, so the checks at the
    // end also cover falling back on defaultFloor.
    profile.WithData("street/floor_materials.yaml", R"(
tunnelFloorMaterial: inside
defaultFloor: {defaultMaterial: road0, transitionWithTunnelMaterial: into0, crossCenterMaterial: road0}
floorMaterialsByTheme: [{}, {defaultMaterial: road1, transitionWithTunnelMaterial: into1}])");
    profile.WithData("templates/street/floor.yaml", R"(
children:
  - {layer: Ground, BoxCollider: {size: [9, 2, 32], center: [0, -1, 0]}}
  - {tag: Floor, MeshRenderer: {mesh: plane}}
  - {tag: Floor, MeshRenderer: {mesh: plane}}
  - {tag: Floor, MeshRenderer: {mesh: plane}})");
    Street street(profile);
    const auto paints = [](const Object* floor) {
        std::vector<std::string> names;
        for (const Object* child : floor->Children()) {
            // The ground collider is a child too, but has no Floor tag and no renderer to ask.
            if (child->HasTag("Floor")) names.push_back(child->Get<Renderer>()->SharedMaterial()->name);
        }
        return names;
    };

    street.Record().speed = 20;
    street.Drive(98 - street.Car().z);
    EXPECT_THAT(paints(Floors()[1]), ElementsAre("road0", "road0", "road0"));
    // The way in has the transition of theme 0 and the way out that of theme 1: the theme changed
    // inside the tunnel.
    EXPECT_THAT(paints(Floors()[2]), ElementsAre("into0", "inside", "inside"));
    EXPECT_THAT(paints(Floors()[3]), ElementsAre("inside", "inside", "into1"));

    const FloorMaterialSelector& materials = *street.Patterns().floorMaterialSelector;
    EXPECT_EQ(materials.GetMaterialForTheme(1)->name, "road1");
    EXPECT_EQ(materials.GetCrossCenterMaterialForTheme(1)->name, "road0");
    for (const int unknown : {-1, 7}) EXPECT_EQ(materials.GetMaterialForTheme(unknown)->name, "road0");
}

TEST(Conveyor, ABossFightLaysThePatternsOfItsDifficulty) {
    StreetTables tables;
    tables.patterns = "{name: a, lanes: [o, '', '']}, {name: b, lanes: [o, '', '']}, {name: c, lanes: [o, '', '']}";
    tables.boss =
        "{difficulty: 9, pattern: c, probability: 100}, {difficulty: 1, pattern: a, probability: 30}, "
        "{difficulty: 1, pattern: b, probability: 70}";
    Street street(tables);
    BossManager::Instance()->SetBossAppearanceProbability(100);
    ASSERT_TRUE(street.RunUntil([] { return BossManager::Instance()->SelectedBoss() != nullptr; }, 300));

    std::multiset<std::string> laid;
    // Only indexes are drawn here; no floor is laid. Pattern c belongs to difficulty 9, so a and b
    // must make up all 1000, with a between 250 and 370 for its probability of 30.
    for (int i = 0; i < 1000; ++i)
        laid.insert(street.Patterns().patternItem[street.Patterns().getItemPattern(false)].name);
    EXPECT_NEAR(laid.count("a"), 310, 60);
    EXPECT_EQ(laid.count("a") + laid.count("b"), 1000u);

    // No entry is left for this boss's difficulty, and there must still be a usable answer: b,
    // which stands last in the table.
    for (auto& entry : street.Patterns().bossPatterns) entry.difficulty = 9;
    EXPECT_EQ(street.Patterns().getItemPattern(false), street.Patterns().PatternIndexNamed("b"));
}

TEST(ItemPatternDisplay, ShowsTheOldestTwoOfTheLastFourPatterns) {
    Street street;
    street.Set("PatternSystem.randomItem", "1");
    street.Make("{ItemPatternDisplay: {}, ShowCurrentPattern: {}, PointSelection: {color: '#ff0000'}}");
    // A repeat does not count as a new pattern: 1, 1, 2, 3, 3, 4, 5 is remembered as 2, 3, 4, 5,
    // and the oldest two are 2 and 3. If repeats counted, the text would show 3 twice.
    for (const char* pattern : {"1", "1", "2", "3", "3", "4", "5"}) {
        street.Set("PatternSystem.randomItem", pattern);
        street.Frames(2);
    }
    EXPECT_THAT(OverlayTexts(),
                testing::Contains(testing::Field(&OverlayText::text, "Current Pattern: 2\nNextPattern: 3")));
}

}  // namespace
}  // namespace test
