/*
 * Starts whole games from prepared profiles and checks how missions are parsed, counted, rewarded,
 * skipped and listed. A mission is a text entry whose description holds its key and amount, so
 * WithMissions swaps the shipped ones for a test's own by rewriting the English texts. The tests
 * then drive the live board or shop and read the outcome from the board, the saved record, the
 * screen or the trace. Missions come in groups of three, with one group open at a time. The skip
 * test and the last one keep the shipped texts.
 */
#include "game/shop/missions.h"

#include <fstream>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "game/foundation/game_data.h"
#include "game/run/game_attribute.h"
#include "game/shop/shop_character.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

Missions& Board() {
    return *Missions::Instance();
}

// In place of the shipped missions, which come first in the texts. Their texts are "Job 0", "Job 1"...
Profile WithMissions(const std::vector<std::string>& descriptions) {
    std::ifstream shipped(SourceFolder() / "data" / "texts" / "en.po");
    std::string texts, entry, line;
    // An entry is the run of lines up to a blank one. It is emptied whether kept or dropped, ready
    // for the next.
    const auto keepUnlessMission = [&] {
        if (entry.find("msgctxt \"MISSIONS/") == std::string::npos) texts += entry + "\n";
        entry.clear();
    };
    for (bool header = true; std::getline(shipped, line);) {
        if (!line.empty()) {
            entry += line + "\n";
        } else if (header) {
            // The header entry has to stay first, so the new missions go in directly behind it and
            // ahead of the other texts.
            texts += entry + "\n";
            entry.clear();
            for (int index = 0; const std::string& description : descriptions) {
                // The index is one argument used twice, so key and text share a number: JOBS/0
                // goes with Job 0. The "#." line carries the description that the board parses.
                texts += fmt::format("#. {1}\nmsgctxt \"JOBS/{0}\"\nmsgid \"Job {0}\"\nmsgstr \"\"\n\n", index++,
                                     description);
            }
            header = false;
        } else {
            keepUnlessMission();
        }
    }
    // The last entry may have no blank line after it, and the loop would then leave it unhandled.
    keepUnlessMission();
    return Veteran().WithData("texts/en.po", texts);
}

// Spaces and a plus sign are accepted, so "COIN, 50 " gives 50 and "RAMP,+2" gives 2. The list
// ends at COIN,5k: four of the seven entries count, and the ones behind it aren't logged. BILL is
// fourth and has no full group, so the board is finished without it.
TEST(Missions, AreReadFromDescriptionsInWholeGroups) {
    // Made before the game, so that it catches what is logged while the texts load.
    LogCapture log;
    Game game(WithMissions({"COIN, 50 ", "RAMP,+2", "OTHER,1", "BILL,3", "COIN,5k", "COIN,1,2", "COIN,99999999999"})
                  .With("Mission0", 1)
                  .With("Mission1", 1)
                  .With("Mission2", 1));
    game.Frames(5);
    EXPECT_EQ(Board().MissionCount(), 4);
    EXPECT_EQ(Board().GetMissionObjective(0), 50);
    EXPECT_EQ(Board().GetMissionObjective(1), 2);
    EXPECT_TRUE(log.Has("COIN,5k"));
    EXPECT_FALSE(log.Has("COIN,1,2"));
    EXPECT_TRUE(Board().AllMissionsDone());
    EXPECT_FALSE(Board().IsMissionKeyActive("BILL"));
}

// Each run makes two jumps and two hits against targets of three. The one-run missions reach 2
// twice and stay open. The total reaches 2, then 4, so it is done in the second run and its stored
// count goes back to 0.
TEST(Missions, OneRunCountersStartAgainWhileTotalsSurviveARestart) {
    const Profile profile = WithMissions({"RAMP,3", "TOTAL_POLICE_HIT,3", "POLICE_HIT,3"});
    for (int run = 0; run < 2; ++run) {
        Game game(profile);
        game.StartRun();
        for (int twice = 0; twice < 2; ++twice) {
            Board().OnPlayerJumpsRamp();
            Board().OnPoliceHit();
        }
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_EQ(game.Saved("Mission0"), 0);
        EXPECT_EQ(game.Saved("Mission1"), run);
        EXPECT_EQ(game.Saved("Mission2"), 0);
        EXPECT_EQ(game.Saved("TOTAL_POLICE_HIT"), run == 0 ? 2 : 0);
    }
}

// Nitro_4 belongs to another vehicle than the selected one, so an owned level counts wherever it
// is. USE_CAR is met when the run starts, and the coins then close the group, which opens the next
// one within the same run.
TEST(Missions, AFinishedGroupRaisesTheMultiplierForGood) {
    const Profile profile = WithMissions({"NITRO,2", "USE_CAR,2", "COIN,10", "USE_SHIELD,1", "BILL,1", "RAMP,1"})
                                .With("Nitro_4", 2)
                                .With("SelectPlayer", 2);
    {
        Game game(profile);
        game.Frames(3);
        EXPECT_TRUE(Board().IsMissionDone(0));
        EXPECT_FALSE(Board().IsMissionDone(1));
        game.StartRun();
        EXPECT_TRUE(Board().IsMissionDone(1));
        EXPECT_FALSE(Board().IsMissionKeyActive("USE_SHIELD"));

        GameAttribute::Instance()->AddCoins(10);
        game.Frames(3);
        EXPECT_TRUE(game.ShowsText("X2"));
        EXPECT_TRUE(Board().IsMissionKeyActive("USE_SHIELD"));
        game.Quit();
    }
    Game game(profile);
    game.Frames(5);
    EXPECT_EQ(Board().GetScoreMultiplyReward(), 2);
    EXPECT_EQ(Board().GetMissionGroup(), 1);
}

// With missions 0 to 2 done, BuyMission counts within the second group, so 1 means mission 3 + 1 =
// 4. The bills don't stand in for coins.
TEST(Missions, ASkipTakesCoinsOnlyAndOnce) {
    Game game(Veteran().With("Bill", 100'000).With("Mission0", 1).With("Mission1", 1).With("Mission2", 1));
    game.Frames(5);
    ShopCharacter& shop = *ShopCharacter::Instance();
    shop.BuyMission(1);
    EXPECT_FALSE(Board().IsMissionDone(4));

    // Twice the price, so that a second charge would be possible. The price left over shows that a
    // finished mission isn't charged again.
    shop.AddCoins(shop.missionPrice[4] * 2, "Gift");
    shop.BuyMission(1);
    shop.BuyMission(1);
    EXPECT_EQ(game.Saved("Mission4"), 1);
    EXPECT_EQ(game.Saved("Coin"), shop.missionPrice[4]);
    EXPECT_EQ(game.Traced("analytics pur_SkipMission_5|"), 1);
}

// 1,300,000 less the stored 287,500 leaves 1,012,500. Adding just that much finishes the mission,
// and the remainder goes from its row.
TEST(Missions, TheListSaysWhatIsLeftToDo) {
    Game game(WithMissions({"TOTAL_DISTANCE,1300000", "USE_SHIELD,1", "NITRO,4"})
                  .With("TOTAL_DISTANCE", 287'500)
                  .WithData("templates/list.yaml", R"(
MenuGameplayMissionUpdater: {missionLabels: [A, B, C]}
children: [{name: A, Label: {term: JOBS/0}}, {name: B, Label: {term: JOBS/1}}, {name: C, Label: {term: JOBS/2}}]
)"));
    const Object& list = Instantiate(*Template::Load("list"));
    const auto text = [&list](const char* row) { return list.Child(row)->Get<Label>()->Text(); };
    game.Frames(3);
    EXPECT_EQ(text("A"), "Job 0: 1.012.500 to go");
    EXPECT_EQ(text("B"), "Job 1");
    EXPECT_EQ(text("C"), "Job 2");

    Board().AddDistance(1'012'500);
    game.Frames(1);
    EXPECT_EQ(text("A"), "Job 0");
}

// Nothing at run time would notice a mistake here: a mission would only be mislabelled, or impossible.
TEST(Missions, TheShippedOnesAreSound) {
    Game game;
    game.Frames(1);
    const std::vector<Term>& terms = Localization::Instance().Terms();
    const auto& vehicles = Purchases::PurchasesManager::Instance()->Vehicles();
    const std::map<std::string, Purchases::Upgrade> upgrades{{"NITRO", Purchases::Upgrade::Nitro},
                                                             {"SHIELD", Purchases::Upgrade::Shield},
                                                             {"MULT_SCORE", Purchases::Upgrade::ScoreMultiplier}};
    ASSERT_EQ(Board().MissionCount() % 3, 0);
    EXPECT_EQ(std::ssize(ShopCharacter::Instance()->missionPrice), Board().MissionCount());

    std::set<std::string> keys;
    std::set<std::pair<int, std::string>> keysByGroup;
    for (int index = 0; index < Board().MissionCount(); ++index) {
        const Term& term = terms[index];
        SCOPED_TRACE(term.key);
        const std::string key = term.description.substr(0, term.description.find(','));
        const int amount = Board().GetMissionObjective(index);
        EXPECT_TRUE(term.key.starts_with("MISSIONS/"));
        EXPECT_EQ(term.texts.size(), Localization::Instance().Languages().size());
        for (const auto& [language, text] : term.texts) EXPECT_EQ(text.find(':'), text.npos);
        keys.insert(key);
        // A key may come back in another group but not within one, where emplace would find the
        // pair already there.
        EXPECT_TRUE(keysByGroup.emplace(index / 3, key).second);
        EXPECT_TRUE(key != "USE_CAR" || amount < std::ssize(vehicles));
        const auto canReach = [&](const auto& vehicle) { return vehicle.MaxLevel(upgrades.at(key)) >= amount; };
        // The key test has to come first, because canReach looks the key up with at, which throws
        // for one that isn't an upgrade.
        EXPECT_TRUE(!upgrades.contains(key) || std::ranges::any_of(vehicles, canReach));
    }
    EXPECT_EQ(keys, (std::set<std::string>{"DISTANCE", "COIN", "BILL", "POLICE_HIT", "SAVE_ME", "RAMP",
                                           "TOTAL_DISTANCE", "TOTAL_POLICE_HIT", "USE_FULLMULTIPLY", "USE_MAGIC_BOX",
                                           "USE_IMPULSE", "USE_SHIELD", "NITRO", "SHIELD", "MULT_SCORE", "USE_CAR"}));
}

}  // namespace
}  // namespace test
