/*
 * Plays boss fights in a running chase: how a boss becomes due, what it drops, what it leaves
 * behind, and what a crash, a revival or going home does to it. Fight calls a boss on demand and
 * then turns the odds to 0, so no other one comes by chance. SitOut plays a fight to its end and
 * gives its number of bombs, by which the tests compare difficulty. Much is read from the trace of
 * sounds and analytics, which adds up until ForgetTrace, so a test either clears it or compares
 * with an earlier count.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/template.h"
#include "game/foundation/sound_manager.h"
#include "game/police/bomb.h"
#include "game/police/boss_behaviour.h"
#include "game/police/boss_manager.h"
#include "game/police/boss_props.h"
#include "game/police/chase.h"
#include "game/police/movement_controller.h"
#include "game/run/camera_follow.h"
#include "game/track/pattern_system.h"

namespace test {
namespace {

using namespace game;
using enum Controller::Position;

// Traced once for each bomb that lands, which makes it the measure for all bomb counts here.
constexpr const char* kLanding = "sound ExplossiveBarrelHitGround";

BossManager& Bosses() {
    return *BossManager::Instance();
}

bool Plays(const char* music) {
    return SoundManager::Instance()->GetAudioWithName(music)->IsPlaying();
}

StreetTables StreetWithTunnels() {
    StreetTables street;
    street.patterns = StreetTables::TunnelPatterns();
    street.fields = "noTunnelTimeMin: 5,";
    return street;
}

// A chase at a steady speed, with a boss on call.
class Fight : public Chase {
public:
    // The pace is set after the base class has started the run. At 12 a second the distances below
    // can be worked out, such as 7.2 in 0.6 s.
    explicit Fight(const StreetTables& street = {}) : Chase(Veteran(), street) { SetPace(12); }

    // Meets both conditions of the schedule, the waiting time and the odds. The odds stay at 100,
    // so the callers put them back to 0 themselves.
    void MakeBossDue() {
        Set("BossManager.timeSinceLastBossAppearance", "1000");
        Bosses().SetBossAppearanceProbability(100);
    }
    // A failed ASSERT leaves just this function and the test goes on, so later failures may be
    // mere results of the first.
    void CallBoss() {
        MakeBossDue();
        ASSERT_TRUE(RunUntil([] { return Bosses().BossHasAppeared(); }));
        Bosses().SetBossAppearanceProbability(0);
    }
    // Leaves an appearance waiting for the end of a tunnel.
    void CallBossInMidTunnel() {
        // Tunnels come by chance of the pattern tables, hence the long limit.
        ASSERT_TRUE(RunUntil([] { return PatternSystem::Instance()->IsMakingComplexPattern(); }, 200));
        MakeBossDue();
        Frames(1);
        Bosses().SetBossAppearanceProbability(0);
        // The boss has been picked but is held back by the tunnel: it counts as on the scene and
        // has not appeared yet.
        ASSERT_TRUE(Bosses().BossIsOnScene() && !Bosses().BossHasAppeared());
    }
    // Counts everything traced since the last ForgetTrace, so an event that is already there ends
    // the wait at once.
    bool Await(const std::string& event, int count = 1, float seconds = 40) {
        return RunUntil([&] { return Traced(event) >= count; }, seconds);
    }
    // Runs to the end of the fight with every bomb moved off the road. Gives the number dropped.
    int SitOut() {
        // Bombs that landed before the call are taken off, so a fight joined halfway counts from
        // here.
        const int before = Traced(kLanding);
        // The condition also does the work: each time it is asked, it first clears the road and
        // then looks whether the boss is gone.
        EXPECT_TRUE(RunUntil([] {
            for (const Bomb* bomb : LyingBombs())
                bomb->Owner().MoveInWorld(bomb->Owner().Position().x < 3 ? 5.0f * kRight : Vec3(0));
            return !Bosses().BossIsOnScene();
        }));
        return Traced(kLanding) - before;
    }
    static std::vector<Bomb*> LyingBombs() {
        std::vector<Bomb*> bombs = FindAll<Bomb>();
        // Only a bomb that has landed is at height 0 exactly; falling ones and the one on the hook
        // are higher.
        std::erase_if(bombs, [](const Bomb* bomb) { return bomb->Owner().Position().y != 0; });
        return bombs;
    }
    static void PutPlayerAt(float x) {
        // The limits are half the lane distance of 1.8. The player ends in the middle of the
        // nearest lane, so an x of 1.2 puts the car at 1.8.
        Player().positionStand = x < -0.9f ? Left : x > 0.9f ? Right : Middle;
        Player().Owner().SetPosition({Player().GetCurrentLaneX(), 0.1f, Player().Owner().Position().z});
    }
    // A bomb lying in that lane.
    static Bomb& Mine(Lane lane, float ahead) {
        return *Lay("police/bomb", lane, Player().Owner().Position().z + ahead).Get<Bomb>();
    }
};

bool IsTunnelPiece(const Item& item) {
    return std::ranges::any_of(TunnelType::AllTypes(), [&](TunnelType type) { return type.EqualsTo(item.itemType); });
}

bool HasExploded(const Bomb& bomb) {
    return bomb.Owner().Child("Explosion")->IsActive();
}

TEST(BossSchedule, WaitsLongerAfterTheFirstBossAlsoInLaterRuns) {
    Fight fight;
    fight.Set("BossManager.minimunTimeUntilFirstTimeBossAppears", "5");
    fight.Set("BossManager.minimunTimeBetweenBossAppearances", "9");
    Bosses().SetBossAppearanceProbability(100);
    // Gives the race time at which a boss comes. Should none come, the time has run on to the
    // limit and the comparison fails.
    const auto waited = [&fight] {
        fight.RunUntil([] { return Bosses().BossIsOnScene(); });
        return Chase::Run().raceTime;
    };
    EXPECT_NEAR(waited(), 5, 0.1);
    fight.GoHome();
    // Longer than the 9 s of waiting, so time spent at home would bring the next boss too early if
    // it counted.
    fight.Seconds(10);
    fight.StartRun();
    EXPECT_NEAR(waited(), 9, 0.1);
}

TEST(BossFight, IsWonBySittingItOutAndLeavesAReward) {
    Fight fight;
    fight.CallBoss();
    // The reference is still used after the fight, which works because the boss is parked and not
    // destroyed.
    const BossBehaviour& boss = *Bosses().SelectedBoss();
    const float raceTime = Chase::Run().raceTime;
    EXPECT_EQ(Bosses().GameLevel(), 1);
    EXPECT_FALSE(PatternSystem::Instance()->IsInstantiatingItems());
    EXPECT_EQ(fight.Traced("analytics Game|Level1|End"), 1);

    ASSERT_TRUE(fight.Await("analytics Game|Level1_Boss|Start"));
    EXPECT_TRUE(Plays("BossMusic"));
    EXPECT_TRUE(boss.Owner().GetInChildren<AudioSource>()->IsPlaying());
    // Taken at the start of the fight and compared at the first landing: the boss must keep its
    // distance while it drops bombs.
    const float distance = Chase::Ahead(boss);
    ASSERT_TRUE(fight.Await(kLanding));
    EXPECT_NEAR(Chase::Ahead(boss), distance, 0.1);
    EXPECT_GT(Chase::Ahead(*Fight::LyingBombs().at(0)), 11) << "there is time to dodge";
    // The race clock has stood still since the boss was called.
    EXPECT_EQ(Chase::Run().raceTime, raceTime);

    ASSERT_TRUE(fight.RunUntil([] {
        // Taking the bombs away as they land keeps the player alive without steering.
        for (const Bomb* bomb : Fight::LyingBombs()) bomb->Owner().SetActive(false);
        return !FindAll<BossReward>().empty();
    }));
    EXPECT_EQ(fight.Traced("analytics Game|Level1_Boss|End"), 1);
    EXPECT_EQ(fight.Traced("sound FleeFromPlayer"), 1);
    const Vec3 reward = FindAll<BossReward>().front()->Owner().Position();
    EXPECT_EQ(reward.y, 0);
    // Puts the car into the reward's lane, so that simply driving on collects it.
    Fight::PutPlayerAt(reward.x);
    fight.Seconds(6);
    EXPECT_EQ(Chase::Record().bill, 2);
    EXPECT_TRUE(FindAll<BossReward>().empty());

    EXPECT_FALSE(Bosses().BossIsOnScene());
    EXPECT_EQ(Bosses().GameLevel(), 2);
    EXPECT_EQ(fight.Traced("analytics Game|Level2|Start"), 1);
    EXPECT_TRUE(Plays("MainMusic") && !Plays("BossMusic"));
    EXPECT_TRUE(PatternSystem::Instance()->IsInstantiatingItems());
    EXPECT_EQ(boss.Owner().GetInChildren<AudioSource>(), nullptr) << "parked, it is neither seen nor heard";
}

// The boss waits until what was laid of a tunnel is behind the camera, and no tunnel opens until it is gone, also
// while it is away after a revival.
TEST(BossFight, NeverSharesTheScreenWithATunnel) {
    Fight fight(StreetWithTunnels());
    fight.CallBossInMidTunnel();
    ASSERT_TRUE(fight.RunUntil([] { return Bosses().BossHasAppeared(); }));
    // Read in the moment the boss appears, since the camera moves on with the car.
    const float cameraZ = Chase::Run().cameraFol->Owner().Position().z;
    for (const Item* item : FindAll<Item>()) {
        if (item->IsItemActive() && IsTunnelPiece(*item)) {
            // Half a floor length is added to the position to get to the far end of the piece,
            // which must be behind the camera too.
            EXPECT_LT(item->Owner().Position().z + PatternSystem::nextPosFloor / 2, cameraZ);
        }
    }

    // A tunnel was laid before the boss came, so without this the count of 0 at the end could not
    // hold.
    fight.ForgetTrace();
    fight.CrashHeadOn();
    fight.Click("OnClickGPSaveMe");
    fight.Seconds(3.5f);
    fight.SitOut();
    EXPECT_EQ(fight.Traced("analytics Game|Level1_Boss|End"), 1);
    EXPECT_EQ(fight.Traced("laid tunnels/"), 0);
}

TEST(BossFight, TheRewardIsSetDownPastWhateverLiesBelow) {
    Fight fight;
    // Shortens the fight, as this is about its end alone.
    fight.Set("HelicopterBomberBossBehaviour.bossDurationOverDifficultyLevel", "0.5");
    fight.CallBoss();
    ASSERT_TRUE(fight.Await("sound FleeFromPlayer"));
    Object& boss = Bosses().SelectedBoss()->Owner();
    // As a child of the boss the dumpster moves along with it, so the place below is taken
    // whenever the reward is due.
    Chase::Lay("obstacles/dumpster", Middle, boss.Position().z).SetParent(&boss);
    ASSERT_TRUE(fight.RunUntil([] { return !FindAll<BossReward>().empty(); }, 2));
    // The reward goes 10 further on, clear of the dumpster.
    EXPECT_NEAR(FindAll<BossReward>().front()->Owner().Position().z - boss.Position().z, 10, 0.5);

    fight.GoHome();
    EXPECT_TRUE(FindAll<BossReward>().empty());
}

TEST(BossFight, EachIsHarderAndAMissedRewardIsCleared) {
    Fight fight;
    // Chosen so that the first fight must drop at least 8. With its 9 bombs, the second then needs
    // at least 12.
    int bombsBefore = 5;
    for (int level = 1; level <= 3; ++level) {
        fight.CallBoss();
        EXPECT_EQ(dynamic_cast<HelicopterBomberBossBehaviour&>(*Bosses().SelectedBoss()).EvaluateDifficulty(), level);
        const int bombs = fight.SitOut();
        EXPECT_GT(bombs, bombsBefore + 2);
        bombsBefore = bombs;

        // Moves the reward out of the player's reach, so that it is missed.
        for (const BossReward* reward : FindAll<BossReward>()) reward->Owner().MoveInWorld(5.0f * kRight);
        fight.Seconds(4);
        EXPECT_TRUE(FindAll<BossReward>().empty());
    }
    // Inactive bombs count as well, so this bounds all that were made in three fights, not just
    // those in view.
    EXPECT_LE(FindAll<Bomb>(Inactive::Include).size(), 5u) << "bombs are used again";
    fight.CrashHeadOn();
    fight.FinishRun();
    // Three fights are over and the run ends between two bosses, so it reads "Level" with the next
    // number. An end during a fight reads "Boss".
    EXPECT_EQ(Bosses().LevelReachedLastGame(), "Level4");
}

TEST(BossFight, NoBombVanishesInFrontOfThePlayer) {
    Fight fight;
    // Four earlier appearances make this a fight of the fifth level, where bombs come fastest: one
    // in every 0.95 s.
    fight.Set("BossManager.bossAppearances", "4");
    fight.CallBoss();
    std::vector<Bomb*> inSight;
    fight.RunUntil([&] {
        // The list still holds the bombs of the previous look, so each of them is asked for before
        // the list is made anew.
        for (const Bomb* bomb : inSight) EXPECT_TRUE(bomb->Owner().IsActive());
        inSight = Fight::LyingBombs();
        // Without a collider the bombs neither hurt the player nor blow up, so any that goes
        // missing was taken away.
        for (const Bomb* bomb : inSight) bomb->Get<BoxCollider>()->SetEnabled(false);
        // Bombs behind the player may vanish, so they are not followed further.
        std::erase_if(inSight, [](const Bomb* bomb) { return Chase::Ahead(*bomb) < 0; });
        return fight.Traced("sound FleeFromPlayer") > 0;
    });
    // 28 / 0.95 is 29.47, which leaves 29 full intervals.
    EXPECT_EQ(fight.Traced(kLanding), 29) << "one in every 0.95 s, for 28 s";
}

TEST(BossFight, StartsOverAtTheSameLevelAfterASaveMe) {
    Fight fight;
    fight.CallBoss();
    const int fullFight = fight.SitOut();
    // The fight just played would make the next one harder. Back at 0 it is of the first level
    // again, and the two bomb counts can be compared.
    fight.Set("BossManager.bossAppearances", "0");
    fight.CallBoss();
    fight.ForgetTrace();
    ASSERT_TRUE(fight.Await(kLanding));
    const Bomb& bomb = *Fight::LyingBombs().at(0);
    // Moves the bomb into the car's path but leaves its z, so the player runs into it a moment
    // later.
    bomb.Owner().SetPosition({fight.Car().x, 0, bomb.Owner().Position().z});
    fight.Until("SaveMe", 5);
    EXPECT_EQ(fight.Traced("analytics Dead_1|FrontHit|P*_Boss"), 1);

    fight.Click("OnClickGPSaveMe");
    EXPECT_TRUE(FindAll<Bomb>().empty());
    // The boss comes back between 2.5 and 3.5 s after the revival. Until then it is away and its
    // music is off, but the street still lays no items.
    fight.Seconds(2.5f);
    EXPECT_FALSE(Bosses().BossIsOnScene());
    EXPECT_FALSE(PatternSystem::Instance()->IsInstantiatingItems());
    EXPECT_FALSE(Plays("BossMusic"));
    fight.Seconds(1);
    EXPECT_TRUE(Bosses().BossHasAppeared());
    EXPECT_EQ(Bosses().GameLevel(), 1);
    // A full fight again: bombs from before the crash do not shorten it.
    EXPECT_EQ(fight.SitOut(), fullFight);
}

TEST(BossFight, CutShortInTheApproachLeavesNoSecondChainOfBombs) {
    Fight fight;
    fight.CallBoss();
    // The crash comes before the fight proper has started, when its timers may be about to be set.
    fight.CrashHeadOn();
    fight.Click("OnClickGPSaveMe");
    fight.Seconds(3.5f);
    // 16 / 1.7 is 9.4, so 9 bombs. Timers left over from the first approach would drop more.
    EXPECT_EQ(fight.SitOut(), 9) << "one in every 1.7 s, for 16 s";
    // The trace was not cleared, so this also shows that the broken approach logged no start.
    EXPECT_EQ(fight.Traced("analytics Game|Level1_Boss|Start"), 1);
}

TEST(BossFight, GoingHomeEndsItForGood) {
    Fight fight;
    fight.CallBoss();
    ASSERT_TRUE(fight.Await(kLanding));
    fight.GoHome();
    // Going home in mid-fight records the boss, not the level; the next run starts with an empty
    // record.
    EXPECT_EQ(Bosses().LevelReachedLastGame(), "Boss1");
    fight.Seconds(2);
    EXPECT_TRUE(Plays("MainMusic") && !Plays("BossMusic"));

    fight.StartRun();
    EXPECT_EQ(Bosses().LevelReachedLastGame(), "");
    fight.ForgetTrace();
    // Long enough for anything left of the old fight to show up. CallBoss has put the odds at 0,
    // so no new boss can explain a bomb.
    EXPECT_FALSE(fight.RunUntil([] { return !FindAll<Bomb>().empty() || !FindAll<BossReward>().empty(); }, 25));
    EXPECT_EQ(fight.Traced("sound FleeFromPlayer"), 0);
    EXPECT_TRUE(PatternSystem::Instance()->IsInstantiatingItems());
}

TEST(BossSchedule, AWaitingAppearanceIsCancelledByASaveMe) {
    Fight fight(StreetWithTunnels());
    fight.CallBossInMidTunnel();
    // Called directly, without a crash, because only its effect on the waiting boss matters.
    Chase::Run().SaveMe();
    EXPECT_FALSE(fight.RunUntil([] { return Bosses().BossIsOnScene(); }, 10));
    EXPECT_EQ(Bosses().GameLevel(), 1);
    EXPECT_TRUE(PatternSystem::Instance()->IsInstantiatingItems());
}

TEST(BossSchedule, AWaitingAppearanceOrReturnIsCancelledByTheEndOfTheRun) {
    Fight fight(StreetWithTunnels());
    fight.CallBossInMidTunnel();
    fight.GoHome();
    EXPECT_FALSE(fight.RunUntil([] { return Bosses().BossIsOnScene(); }, 2));

    fight.StartRun();
    fight.CallBoss();
    fight.CrashHeadOn();
    fight.Click("OnClickGPSaveMe");
    // Leaves while the boss is still away after the revival. Its return would fall within the 5 s
    // watched in the next run.
    fight.GoHome();
    fight.StartRun();
    EXPECT_FALSE(fight.RunUntil([] { return Bosses().BossIsOnScene(); }, 5));
}

TEST(Boss, HearsOfADeathOnceHoweverOftenItHasFought) {
    struct CountingBoss final : BossBehaviour {
        void OnStart() override {}
        void activateBoss() override {}
        void updateAction() override { ++frames; }
        void OnPlayerDead() override { ++deaths; }
        void OnPlayerUsedSaveMe() override { ++revivals; }
        void abortBehaviour() override {}

        int frames = 0;
        int deaths = 0;
        int revivals = 0;
    };
    Chase chase;
    auto& boss = Object::Create("Boss").Add<CountingBoss>();
    // Activated three times on the same object. If each activation signed up for the events again,
    // one crash would count as three deaths.
    for (int level = 1; level <= 3; ++level) boss.Activate(level);
    chase.Frames(10);
    chase.CrashHeadOn();
    EXPECT_EQ(boss.frames, 10);
    chase.Click("OnClickGPSaveMe");
    EXPECT_EQ(boss.deaths, 1);
    EXPECT_EQ(boss.revivals, 1);
}

TEST(Boss, IsRefusedWhenATimerWouldNeverFire) {
    // Makes the last bomb interval 0. The data is refused while the game is being built, before
    // any run starts.
    EXPECT_THROW(Game game(Veteran().WithDataEdit("templates/police/helicopter.yaml", "[5, 0.95]", "[5, 0]")),
                 DataError);
}

TEST(Bomb, LandsWithWeightAndBlowsThePickupsBelowItOffTheRoad) {
    Fight fight;
    fight.CallBoss();
    ASSERT_TRUE(fight.Await("analytics Game|Level1_Boss|Start"));
    const float bossZ = Bosses().SelectedBoss()->Owner().Position().z;
    std::vector<const Object*> coins;
    for (const Chase::Lane lane : {Left, Middle, Right}) {
        // A coin every 0.5 in all three lanes, so that wherever the bomb comes down there are some
        // below it and many elsewhere.
        for (float z = bossZ - 30; z < bossZ + 4; z += 0.5f) coins.push_back(&Chase::Lay("pickups/coin", lane, z));
    }
    ASSERT_TRUE(fight.Await(kLanding));
    EXPECT_TRUE(fight.Get("CameraFollow.shake").Bool());
    const Bomb& bomb = *Fight::LyingBombs().at(0);
    EXPECT_TRUE(bomb.Owner().Child("Scorch")->IsActive());
    EXPECT_TRUE(bomb.Owner().Child("Mark")->IsActive());
    int cleared = 0;
    int left = 0;
    for (const Object* coin : coins) {
        const Vec3 gap = coin->Position() - bomb.Owner().Position();
        // Pickups that were blown away are found far below the street, not destroyed, so the
        // pointers stay good.
        if (coin->Position().y < -50) {
            ++cleared;
        } else {
            // Half a lane to each side and 0.9 along the street. A stretch of 1.8 holds at least 3
            // coins at this spacing, hence the 3 expected below.
            EXPECT_FALSE(std::abs(gap.x) < 0.9f && std::abs(gap.z) < 0.9f) << "a coin inside the barrel";
            ++left;
        }
    }
    EXPECT_GE(cleared, 3);
    EXPECT_GT(left, cleared) << "only those below";
}

TEST(Bomb, BlowsUpPoliceCarsButNotThePursuer) {
    Fight fight;
    const Bomb& behind = Fight::Mine(Middle, -2);
    const ControllerEnemyRandom& car = Chase::Send(Chase::Cruiser(), Left, 10);
    // Lies 2 ahead of the cruiser in its lane. The player gets just 7.2 further in 0.6 s and keeps
    // to the middle, so it is the cruiser that sets it off.
    const Bomb& ahead = Fight::Mine(Left, 12);
    fight.Seconds(0.6f);
    EXPECT_FALSE(HasExploded(behind));
    EXPECT_TRUE(HasExploded(ahead));
    EXPECT_FALSE(car.IsRunning());
    EXPECT_GT(car.Owner().Position().y, 1);
}

TEST(Bomb, ThrowsThePlayerUnlessProtected) {
    Fight fight;
    Controller& player = Chase::Player();
    const auto drivesOverABomb = [&fight] {
        // The car covers 7.2 in 0.6 s, so a bomb 3 ahead is surely reached.
        const Bomb& bomb = Fight::Mine(Middle, 3);
        fight.Seconds(0.6f);
        EXPECT_TRUE(HasExploded(bomb));
        return Chase::Record().life > 0;
    };
    // Good for a single hit, so the first bomb uses the shield up and the second meets the nitro
    // alone.
    Chase::Run().raceShieldHits = 1;
    player.StartShield();
    EXPECT_TRUE(drivesOverABomb());
    EXPECT_FALSE(player.IsShieldActive());
    player.Sprint(7, 0.5f);
    EXPECT_TRUE(drivesOverABomb());
    // Lets the nitro run out. The unprotected try comes last because it ends the run.
    fight.Seconds(3);
    EXPECT_FALSE(drivesOverABomb());
    EXPECT_GT(fight.Car().y, 1);
}

}  // namespace
}  // namespace test
