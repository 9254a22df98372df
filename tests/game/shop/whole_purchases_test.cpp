// A purchase or a reward reaches the disk whole: after a failed write, or a crash at any step of the write, the
// record holds the state from before it or the state after it, never what was paid without what it bought.

#include <climits>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/preferences.h"
#include "engine/widgets/widget.h"
#include "game/foundation/game_data.h"
#include "game/services/social_reward_controller.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using State = std::map<std::string, std::string>;

ShopCharacter& Shop() {
    return *ShopCharacter::Instance();
}

// One thing to buy or be given, with what the tests need to judge it. Both price and goods must
// also be listed in keys, since IsWhole looks them up in states read from that list.
struct Kind {
    const char* name;
    std::vector<std::string> keys;   // all that it may change
    std::string price;               // the key that says it was paid, or taken
    std::vector<std::string> goods;  // one of them is what it gives
    // A purchase that can't be written is not made; a reward that can't waits in memory.
    bool isPurchase;
    // May be empty, so it is tested before it is called.
    std::function<void()> prepare;
    std::function<void()> make;
};

std::vector<Kind> Kinds() {
    const std::vector<std::string> belongings{"Coin", "Bill", "Impulse", "Shield", "FullMultiply"};
    const auto with = [&belongings](std::vector<std::string> more) {
        more.insert(more.end(), belongings.begin(), belongings.end());
        return more;
    };
    return {
        {"a consumable", {"Coin", "Bill", "Impulse"}, "Coin", {"Impulse"}, true, {}, [] { Shop().BuyImpulse(); }},
        {"an upgrade", {"Coin", "Bill", "Nitro_0"}, "Coin", {"Nitro_0"}, true, {}, [] { Shop().UpgradeNitro(0); }},
        {"a mission skip", {"Coin", "Mission0"}, "Coin", {"Mission0"}, true, {}, [] { Shop().BuyMission(0); }},
        {"a mystery box", with({"USE_MAGIC_BOX"}), "Coin", belongings, true, {}, [] { Shop().BuyBox(); }},
        {"a free box",
         with({"FreeBoxCount", "FreeBoxUsedTime"}),
         "FreeBoxCount",
         belongings,
         false,
         {},
         [] { Shop().UseFreeBox(); }},
        {"the daily reward", with({"DailyMissionRewardDone"}), "DailyMissionRewardDone", belongings, false,
         [] {
             for (int number = 1; number <= 4; ++number) DailyMission::Instance()->SetSymbolDone(number, true);
         },
         [] { DailyMission::Instance()->GiveReward(); }},
        {"the collect reward", with({"CollectMissionRewardDone"}), "CollectMissionRewardDone", belongings, false,
         [] {
             while (!CollectMission::Instance()->IsCollectMissionDone()) CollectMission::Instance()->Collect();
         },
         [] { CollectMission::Instance()->GiveReward(); }},
        {"the social reward",
         {"Coin", "FacebookButton"},
         "FacebookButton",
         {"Coin"},
         false,
         {},
         [] { engine::FindAll<SocialRewardController>().at(0)->OnClickFacebookButton(); }},
    };
}

// Paid, or taken, and given.
bool IsWhole(const Kind& kind, const State& before, const State& after) {
    const auto changed = [&](const std::string& key) { return before.at(key) != after.at(key); };
    return changed(kind.price) && std::ranges::any_of(kind.goods, changed);
}

// Far more than any of these writes has.
constexpr int kMostSteps = 100;

Profile Rich() {
    return Veteran().With("Coin", 500'000).With("Bill", 5'000).WithSettings("phone: {online: true}");
}

// Numbers and texts end up in one map: the number is passed as the fallback for a key that has no
// text. A missing key gets a word of its own, so it isn't taken for a stored 0.
State Read(const engine::Preferences& record, const std::vector<std::string>& keys) {
    State state;
    for (const std::string& key : keys) {
        state[key] = record.GetText(key, record.Has(key) ? std::to_string(record.GetInt(key)) : "absent");
    }
    return state;
}

// Opens the file afresh, so it sees what was written and not what the running game holds in
// memory.
State OnDisk(const Profile& profile, const std::vector<std::string>& keys) {
    engine::Preferences record;
    record.Open(profile.Folder() / "player.db");
    return Read(record, keys);
}

// The reverse of Read: a missing key is removed again, digits become a number, and the rest stays
// text.
void WriteBack(const Profile& profile, const State& state) {
    engine::Preferences record;
    record.Open(profile.Folder() / "player.db");
    for (const auto& [key, value] : state) {
        if (value == "absent") {
            record.Remove(key);
        } else if (value.find_first_not_of("-0123456789") == std::string::npos) {
            record.SetInt(key, std::stoi(value));
        } else {
            record.SetText(key, value);
        }
    }
    ASSERT_TRUE(record.Flush());
}

struct Tally {
    int trials = 0, old = 0, made = 0, split = 0;

    // A trial is old or new only if every key matches. A mixture of the two states matches neither
    // and counts as split.
    void Count(const State& found, const State& before, const State& after) {
        ++trials;
        (found == before ? old : found == after ? made : split) += 1;
    }

    // Takes in the tally of one kind, which must have split nothing, and prints it.
    void Add(const Tally& kind, const char* name, const char* how) {
        EXPECT_EQ(kind.split, 0);
        std::cout << name << ", " << how << ": " << kind << "\n";
        trials += kind.trials;
        old += kind.old;
        made += kind.made;
        split += kind.split;
    }

    friend std::ostream& operator<<(std::ostream& out, const Tally& tally) {
        return out << tally.trials << " trials: " << tally.old << " old, " << tally.made << " new, " << tally.split
                   << " split";
    }
};

// Makes it in a copy of the game that the write probe kills at that step. False when the write had fewer.
bool MakeAndDieAt(const Kind& kind, const Profile& profile, int step) {
    const pid_t child = fork();
    if (child == 0) {
        // The parent's connection stays the parent's.
        engine::Prefs().Open(profile.Folder() / "player.db");
        // The probe is called with the number of each step reached, and returning false lets that
        // step go on. SIGKILL can't be caught, so the child gets no chance to tidy up, just as in
        // a crash.
        engine::Prefs().SetWriteProbe([step](int reached) {
            if (reached == step) raise(SIGKILL);
            return false;
        });
        kind.make();
        // Leaves without running destructors or exit handlers, which belong to the parent's game
        // and test run.
        _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so that the parent reads a file nobody is still writing.
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(WholePurchases, KilledAtAnyStepOfItsWriteTheRecordHoldsTheStateBeforeOrAfter) {
    Tally all;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Profile profile = Rich();
        // This game itself buys nothing. Each child is a copy of it in the same state, so after a
        // trial only the file has to be put back.
        Game game(profile);
        game.Frames(1);
        if (kind.prepare) kind.prepare();
        // Writes out whatever the start and the preparation left pending, so that the steps
        // counted later belong to the purchase or reward alone.
        ASSERT_TRUE(engine::Prefs().FlushToDisk());
        const State before = OnDisk(profile, kind.keys);

        // No write gets as far as this step, so the copy finishes, and what it leaves is the new
        // state to compare with. For a box, that relies on each later copy drawing the same prize.
        ASSERT_FALSE(MakeAndDieAt(kind, profile, INT_MAX));
        const State after = OnDisk(profile, kind.keys);
        ASSERT_TRUE(IsWhole(kind, before, after));
        WriteBack(profile, before);

        Tally tally;
        // Ends at the first step the write doesn't have. That last copy finishes its purchase and
        // the file is left so, which does no harm because the next kind has a profile of its own.
        for (int step = 1; step < kMostSteps && MakeAndDieAt(kind, profile, step); ++step) {
            tally.Count(OnDisk(profile, kind.keys), before, after);
            WriteBack(profile, before);
        }
        // A probe that was never called would give no trials and pass unnoticed without this.
        EXPECT_GE(tally.trials, 3);
        all.Add(tally, kind.name, "killed");
    }
    std::cout << "every kind, killed: " << all << "\n";
}

// A purchase is taken back, so one game tries every step; a reward stays, so each step has a game of its own.
TEST(WholePurchases, AWriteThatFailsAtAnyStepTakesBackAPurchaseAndKeepsARewardForLater) {
    Tally all;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Tally tally;
        std::optional<Game> game;
        std::optional<Profile> profile;
        for (int step = 1; step < kMostSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "failing at step " << step);
            if (!game || !kind.isPurchase) {
                // The old game is closed before its profile is replaced, so it doesn't outlive the
                // folder it was started on.
                game.reset();
                profile = Rich();
                game.emplace(*profile);
                game->Frames(1);
                if (kind.prepare) kind.prepare();
                ASSERT_TRUE(engine::Prefs().FlushToDisk());
            }
            const State before = OnDisk(*profile, kind.keys);
            const int stock = Shop().GetImpulsesOwned();
            // Returning true makes that one step fail. The probe is taken off right after, or the
            // later flush could fail as well.
            engine::Prefs().SetWriteProbe([step](int reached) { return reached == step; });
            kind.make();
            engine::Prefs().SetWriteProbe({});
            const bool failed = engine::Prefs().CurrentTrouble() != engine::Preferences::Trouble::None;
            const State inMemory = Read(engine::Prefs(), kind.keys);
            // For a purchase taken back, memory equals the old state, so the trial counts as old.
            // For a reward, memory already holds the new state while the disk still has the old.
            tally.Count(OnDisk(*profile, kind.keys), before, inMemory);
            // The step lies beyond the last one of the write, so nothing failed. The purchase or
            // reward must now be whole on disk, and there are no more steps to try.
            if (!failed) {
                EXPECT_TRUE(IsWhole(kind, before, OnDisk(*profile, kind.keys)));
                break;
            }
            EXPECT_EQ(OnDisk(*profile, kind.keys), before);
            if (kind.isPurchase) {
                EXPECT_EQ(inMemory, before) << "a purchase that can't be kept is not made";
                // The shop's own count has to go back too, not just the stored value.
                EXPECT_EQ(Shop().GetImpulsesOwned(), stock);
            } else {
                EXPECT_NE(inMemory, before) << "a reward waits in memory";
                ASSERT_TRUE(engine::Prefs().Flush());
                EXPECT_EQ(OnDisk(*profile, kind.keys), inMemory) << "and is written whole by the next flush";
            }
        }
        // One more than in the killing test, because the final trial, in which the write succeeds,
        // is counted here as well.
        EXPECT_GE(tally.trials, 4);
        all.Add(tally, kind.name, "failing");
    }
    std::cout << "every kind, failing: " << all << "\n";
}

}  // namespace
}  // namespace test
