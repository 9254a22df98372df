/*
 * Checks which building and item patterns the street's pattern system picks for the next floor, at
 * race times that the tests set themselves. A test writes its tables as YAML, opens a Chooser on
 * them and asks for floors one after another. The answers depend on state kept between calls, such
 * as an open tunnel, the current theme or an unfinished long pattern, so the order of the calls
 * inside a test matters. Draws are random: a test either gathers many of them in a set or checks
 * what must hold whichever one comes.
 */
#include <set>

#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

constexpr const char* kThreeThemes =
    "{theme: 0, left: b, right: b}, {theme: 1, left: b, right: b}, {theme: 2, left: b, right: b}";

// Asks the conveyor's two questions with the race clock set by hand, and runs no frames.
class Chooser : public Street {
public:
    using Street::Street;

    struct Floor {
        int buildings;
        std::string items;
    };

    // The clock is set before either question, and the buildings are asked for ahead of the items.
    // A negative item index becomes "none", since it can't be used on patternItem.
    Floor Next(float raceTime, bool isInitialFloor = false) {
        Run().raceTime = raceTime;
        const int buildings = Patterns().selectNextBuildingPattern(isInitialFloor);
        const int items = Patterns().getItemPattern(isInitialFloor);
        return {buildings, items < 0 ? "none" : Patterns().patternItem[items].name};
    }

    // With 150 draws, a pattern that is in the draw is very unlikely to be missed. The set drops
    // repeats and sorts the names, so ElementsAre has to list them alphabetically.
    std::set<std::string> ItemsAt(float raceTime, bool isInitialFloor = false) {
        std::set<std::string> names;
        for (int i = 0; i < 150; ++i) names.insert(Next(raceTime, isInitialFloor).items);
        return names;
    }

    // Starts a new run on the same street. The two times are set after the reset, so they hold
    // whatever the reset does to them: level 0 is still drawn at 40, is gone at 41 and is back at
    // 115.
    void RestartClocks() {
        Patterns().ResetCounters();
        Set("PatternSystem.difficultyIniDuration", "40");
        Set("PatternSystem.difficultyIniReappear", "115");
    }
};

// Tables with several themes are refused at loading unless they hold tunnel patterns, so these
// come along with one ordinary pattern, plain.
StreetTables WithTunnels(const std::string& buildings, const std::string& fields = "") {
    StreetTables tables;
    tables.patterns = StreetTables::TunnelPatterns() + "{name: plain, level: 1, lanes: [o, '', '']}";
    tables.buildings = buildings;
    tables.fields = fields;
    return tables;
}

TEST(PatternChoice, LevelsJoinTheDrawAndTheEasyOneLeavesItForAWhile) {
    StreetTables tables;
    tables.patterns =
        "{name: one, level: 1, lanes: [o, '', '']}, {name: two, level: 2, lanes: [o, '', '']}, "
        "{name: unlevelled, lanes: [o, '', '']}, {name: taught, level: 0, lanes: [o, '', '']}";
    tables.tutorial = "{pattern: taught}";
    Chooser street(tables);
    street.RestartClocks();

    // Neither unlevelled, which has no level, nor taught, which belongs to the tutorial, may turn
    // up in any of these sets, although taught has level 0 like clear.
    EXPECT_THAT(street.ItemsAt(20), ElementsAre("clear"));
    EXPECT_THAT(street.ItemsAt(40), ElementsAre("clear", "one"));
    EXPECT_THAT(street.ItemsAt(41), ElementsAre("one"));
    EXPECT_THAT(street.ItemsAt(81), ElementsAre("one", "two"));
    EXPECT_THAT(street.ItemsAt(115), ElementsAre("clear", "one", "two"));

    // The end of the tutorial starts the climb again, and shifts it for later runs too.
    street.Run().raceTime = 63.7f;
    // Level 1 was open at 41 before. After a tutorial that ended at 63.7, even 80 is too early for
    // it. The thresholds are read after one more reset to show that the shift outlasts it.
    street.Patterns().TutorialDone();
    EXPECT_THAT(street.ItemsAt(80), ElementsAre("clear"));
    street.Patterns().ResetCounters();
    EXPECT_THAT(street.Patterns().difficultyTimeMin, ElementsAre(83, 123));
}

TEST(PatternChoice, FallsBackWhenNothingIsAllowed) {
    Chooser street;
    street.RestartClocks();
    // Level 0 is out of the draw between 40 and 115, and the plain tables offer nothing else, so
    // the answer is the fixed index 11, where the tables keep clear.
    street.Run().raceTime = 50;
    EXPECT_EQ(street.Patterns().getItemPattern(false), 11);
}

TEST(PatternChoice, ALongPatternIsLaidWholeAndKeepsCrossingsAway) {
    StreetTables tables;
    tables.patterns = "{name: long, level: 0, floors: [[o, '', ''], ['', o, ''], ['', '', o]]}";
    tables.buildings = "{theme: 0, left: b, right: b}, {left: '', right: X}";
    // Without a minimum distance a crossing, building pattern 1, could come on any floor. That the
    // floors inside the long pattern get 0 is then due to the pattern alone.
    tables.fields = "crossMin: 0,";
    Chooser street(tables);
    street.RestartClocks();

    EXPECT_THAT(street.ItemsAt(16, true), ElementsAre("clear"));
    int laid = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string first = street.Next(16).items;
        if (first == "clear") continue;
        ++laid;
        EXPECT_EQ(first, "long 1");
        for (const char* name : {"long 2", "long 3"}) {
            EXPECT_TRUE(street.Patterns().IsMakingComplexPattern());
            const Chooser::Floor floor = street.Next(16);
            EXPECT_EQ(floor.items, name);
            EXPECT_EQ(floor.buildings, 0);
        }
        EXPECT_FALSE(street.Patterns().IsMakingComplexPattern());
    }
    // Guards against a loop that passes because it drew nothing but clear.
    EXPECT_GT(laid, 5);
}

TEST(PatternChoice, CrossingsKeepTheirDistance) {
    StreetTables tables;
    tables.buildings = "{theme: 0, left: b, right: b}, {left: '', right: X}";
    Chooser street(tables);
    const auto crossingsAt = [&](float raceTime, bool isInitialFloor = false) {
        int count = 0;
        // The ordinary buildings have index 0 and the crossing index 1, so the sum of the indexes
        // is the number of crossings.
        for (int i = 0; i < 40; ++i) count += street.Next(raceTime, isInitialFloor).buildings;
        return count;
    };

    EXPECT_EQ(crossingsAt(15), 0);
    EXPECT_EQ(crossingsAt(16, true), 0);
    // The first of the 40 floors takes the crossing and holds off the rest. The next is due five
    // seconds later: none at 20.9, one at 21.
    EXPECT_EQ(crossingsAt(16), 1);
    EXPECT_EQ(crossingsAt(20.9f), 0);
    EXPECT_EQ(crossingsAt(21), 1);
    street.Patterns().SetShouldInstantiateItems(false);
    EXPECT_EQ(crossingsAt(30), 0);
}

TEST(PatternChoice, AThemeChangeOpensATunnelOfMatchingPieces) {
    Chooser street(WithTunnels(kThreeThemes, "noTunnelTimeMin: 100,"));
    int changes = 0;
    street.Patterns().OnThemeChanged.Add([&] { ++changes; });

    std::set<std::string> tunnels;
    for (int run = 0; run < 20; ++run) {
        street.RestartClocks();
        street.ItemsAt(45);
        // Initial floors don't start a theme change even when its time has come, so the count
        // still equals the number of finished runs.
        street.ItemsAt(76, true);
        ASSERT_EQ(changes, run);

        std::string pieces;
        // The entrance comes at 76, two corridor pieces follow, and the exit is laid at 86.5. The
        // first letters of the names spell the tunnel, and pieces of different kinds must not mix.
        for (const float raceTime : {76.0f, 76.5f, 77.0f, 86.5f}) {
            const Chooser::Floor floor = street.Next(raceTime);
            EXPECT_EQ(floor.buildings, -1);
            pieces += floor.items[0];
        }
        tunnels.insert(pieces);
        EXPECT_NE(street.Theme(), 0);
        const Chooser::Floor after = street.Next(87);
        // Building pattern n has theme n in these tables, so index and theme can be compared
        // directly.
        EXPECT_EQ(after.buildings, street.Theme());
        EXPECT_EQ(after.items, "plain");
    }
    EXPECT_THAT(tunnels, UnorderedElementsAre("TUUY", "qrrs", "QWWZ"));
}

TEST(PatternChoice, NoTunnelFollowsARamp) {
    StreetTables tables = WithTunnels(kThreeThemes);
    tables.patterns = StreetTables::TunnelPatterns() + "{name: ramp, level: 1, lanes: [/, '', '']}";
    tables.fields = "themeMinTime: 100, themeMaxTime: 100, noTunnelTimeMin: 50,";
    Chooser street(tables);
    street.RestartClocks();

    ASSERT_THAT(street.ItemsAt(45), IsSupersetOf({"ramp"}));
    // The theme's time is up at 100, but the ramp is the one pattern drawn here, so each floor has
    // a ramp before it and the change is put off every time.
    EXPECT_THAT(street.ItemsAt(101), ElementsAre("ramp"));
    EXPECT_EQ(street.Theme(), 0);
}

TEST(PatternChoice, ARandomTunnelKeepsItsBuildingsAndItsTheme) {
    Chooser street(WithTunnels(kThreeThemes));
    // An earlier run that ended in the tunnel out of a theme other than the first.
    street.RestartClocks();
    for (const float raceTime : {76.0f, 87.0f, 200.0f}) street.Next(raceTime);
    ASSERT_TRUE(street.Patterns().IsMakingTunnel());

    street.RestartClocks();
    EXPECT_THAT(street.ItemsAt(30), testing::IsSubsetOf({"clear", "plain"}));
    Chooser::Floor floor{};
    // Stops at the first floor that opens a tunnel. If 50 floors bring none, the name check below
    // fails.
    for (int i = 0; i < 50 && !street.Patterns().IsMakingTunnel(); ++i) floor = street.Next(31);
    EXPECT_THAT(floor.items, testing::MatchesRegex("[TqQ][01]"));
    EXPECT_EQ(floor.buildings, 0);

    // The theme must stay 0 here. A theme remembered from the earlier run's change must not be put
    // back.
    street.Patterns().ResetCountersSaveMe();
    EXPECT_FALSE(street.Patterns().IsMakingTunnel());
    EXPECT_EQ(street.Theme(), 0);
}

TEST(PatternChoice, ASaveMeInATunnelTakesTheThemeChangeBack) {
    Chooser street(WithTunnels(kThreeThemes));
    street.Next(76);
    ASSERT_NE(street.Theme(), 0);
    // Added after the change at 76, so that only an event raised by the reset itself counts as a
    // failure.
    street.Patterns().OnThemeChanged.Add([] { ADD_FAILURE() << "nothing is told of this"; });
    street.Patterns().ResetCountersSaveMe();
    EXPECT_EQ(street.Theme(), 0);
}

TEST(PatternChoice, WithTunnelWithThemeTunnelsComeOnlyWithThemesAndBackToBack) {
    Chooser street(WithTunnels(kThreeThemes, "tunnelWithTheme: true, tunnelTheme: [1, 2],"));
    for (int run = 0; run < 10; ++run) {
        street.RestartClocks();
        EXPECT_THAT(street.ItemsAt(44), ElementsAre("plain"));
        street.Next(76);
        ASSERT_NE(street.Theme(), 0);
        EXPECT_THAT(street.Next(87).items, testing::MatchesRegex("[YsZ]1"));

        // Theme 0 is the only one that is not a tunnel theme, so both branches must end there: by
        // a second tunnel, or by the reset taking the change back.
        if (run % 2 == 0) {
            // The exit has used the theme's time up, and one tunnel theme never follows another.
            EXPECT_THAT(street.Next(87.5f).items, testing::MatchesRegex("[TqQ]1"));
        } else {
            street.Patterns().ResetCountersSaveMe();
        }
        EXPECT_EQ(street.Theme(), 0);
    }
}

TEST(PatternChoice, ATutorialPatternRepeatsUntilItsStepIsPassed) {
    StreetTables tables;
    tables.patterns = "{name: a, lanes: [o, '', '']}, {name: b, lanes: [o, '', '']}, {name: c, lanes: [o, '', '']}";
    tables.tutorial = "{pattern: a, repeatThroughStep: 2}, {pattern: b}, {pattern: c}";
    Chooser street(tables);
    street.Run().SetTutorial(true);

    street.Run().tutorialStep = 2;
    EXPECT_THAT(street.ItemsAt(1), ElementsAre("a"));
    // Step 3 is past the repeat limit of 2, so b and c come once each, and then the ordinary draw
    // takes over.
    street.Run().tutorialStep = 3;
    for (const char* name : {"b", "c", "clear"}) EXPECT_EQ(street.Next(1).items, name);
}

}  // namespace
}  // namespace test
