// The game as a whole, played on the shipped data.

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/protocol.h"
#include "engine/audio/sound_output.h"
#include "game/foundation/sound_manager.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/track/pattern_system.h"
#include "support/game.h"

namespace test {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Each line must be carried out. Returns the last answer.
std::string Play(drive::Driver& driver, std::initializer_list<std::string> lines) {
    std::string answer;
    for (const std::string& line : lines) {
        answer = drive::Answer(driver, line);
        EXPECT_THAT(answer, StartsWith(R"({"ok":true)")) << line;
    }
    return answer;
}

TEST(Chase, FromTheLoaderToTheScoreScreenAndBackAfterARestart) {
    const Profile profile = Veteran();
    int coins = 0;
    int score = 0;
    {
        drive::Driver driver(profile.Prepare());
        EXPECT_THAT(Play(driver, {"frames 2", "state"}), HasSubstr(R"("frame":2,"panels":[])"));
        EXPECT_THAT(Play(driver, {"until Ini", "frames 60", "click OnClickPlay", "until Play", "frames 330", "trace"}),
                    testing::AllOf(HasSubstr("sound Bank"), HasSubstr("screen Gameplay"), HasSubstr("laid ")));

        // The lanes lie 1.8 apart: one swipe leads from 0 to -1.8, and two keys from there to 1.8.
        EXPECT_THAT(Play(driver, {"swipe left", "frames 20", "state"}), HasSubstr(R"("car":{"x":-1.8,)"));
        EXPECT_THAT(Play(driver, {"key right", "key right", "frames 30", "state"}), HasSubstr(R"("car":{"x":1.8,)"));
        // The finger's way to the left brings the car from 1.8 back to 0, and the key lifts it; 40
        // frames later it is still in the air.
        Play(driver, {"touch down 700 900", "touch move 600 900", "touch up 600 900", "key up", "frames 40"});
        EXPECT_EQ(driver.Car().x, 0);
        EXPECT_GT(driver.Car().y, 1);

        Play(driver, {"autopilot on", "frames 2400", "click OnClickGPPause"});
        const float pausedAt = driver.Car().z;
        Play(driver, {"frames 90", "background", "clock 60", "foreground", "frames 60"});
        // Compared exactly, since a paused car mustn't creep, even through a minute in the
        // background.
        EXPECT_EQ(driver.Car().z, pausedAt);
        Play(driver, {"click OnClickGPResume", "frames 300", "autopilot off"});
        EXPECT_GT(driver.Car().z, pausedAt);

        // Nobody steers from here on, so the street itself ends the run, twice.
        Play(driver, {"until SaveMe 120", "frames 40", "click OnClickGPSaveMe", "until Play", "until SaveMe 120"});
        // Read after the second crash, when the distance is final. It loses its fraction here, as
        // the screen shows whole numbers.
        coins = static_cast<int>(driver.Get("GameAttribute.coin").Integer());
        score = static_cast<int>(driver.Get("GameAttribute.distance").Number());
        EXPECT_GT(coins, 0);
        Play(driver, {"until InfoRecord", "frames 200", "tap 540 960"});
        while (!driver.RunUntil([&] { return driver.Shows("Score"); }, 1)) driver.Tap({540, 960});
        // The quotes around the number demand a whole text, so that 120 isn't found inside 1200.
        EXPECT_THAT(Play(driver, {"frames 600", "state"}), HasSubstr('"' + std::to_string(score) + '"'));
        EXPECT_THAT(Play(driver, {"shot " + (profile.Folder() / "score.png").string()}), HasSubstr(R"("draws":)"));
        Play(driver, {"quit"});
    }
    const Game game(profile);
    EXPECT_EQ(game.Saved("Highscore"), score);
    // The purse may have held coins before the run, so it is bounded from below alone.
    EXPECT_GE(game.Saved("Coin"), coins);
    EXPECT_TRUE(game.ShowsText("HIGH SCORE\n" + std::to_string(score)));
}

TEST(Protocol, AnswersABadCommandAndCarriesOn) {
    Game game;
    for (const char* line : {"fly",
                             "frames",
                             "frames -1",
                             "frames 3 4",
                             "until Nowhere",
                             "until Score 0.5",
                             "click OnClickNothing",
                             "click OnClickPlay 2",
                             "tap 1",
                             "tap x y",
                             "touch over 1 1",
                             "swipe down",
                             "key f",
                             "get GameAttribute",
                             "get Nobody.life",
                             "get GameAttribute.lives",
                             "set GameAttribute.life lots",
                             "set GameAttribute.life [",
                             "shot /no/such/folder/a.png",
                             "autopilot maybe"}) {
        EXPECT_THAT(drive::Answer(game, line), StartsWith(R"({"ok":false,"error":")")) << line;
    }
    EXPECT_EQ(Play(game, {"set GameAttribute.distance 12.5", "get GameAttribute.distance"}),
              R"({"ok":true,"value":12.5})");
    Play(game, {"frames 60", "key escape", "until Dialog 1"});
    // The button is there but lies under the dialog, and a player couldn't press it either.
    EXPECT_THAT(drive::Answer(game, "click OnClickPlay"), HasSubstr("covered"));
}

TEST(Replay, OneSeedAndOneScriptGiveOneGameWhateverIsDrawnOrHeard) {
    // Tells a whole run as text, state and events after each of nine stretches, so a difference at
    // any of these points shows. Being watched adds sound and drawing, which mustn't use up the
    // game's random numbers or shift its time.
    const auto play = [](std::uint64_t seed, bool watched) {
        Game game(watched ? Veteran().WithSeed(seed).WithSound() : Veteran().WithSeed(seed));
        game.StartRun();
        std::string story;
        for (int i = 0; i < 9; ++i) {
            drive::KeepDriving(game, 10);
            if (watched) game.Picture();
            story += Play(game, {"state"}) + Play(game, {"trace"});
        }
        return story;
    };
    const std::string first = play(3, false);
    // Compared as truth values, which keeps the long texts out of a failure message.
    EXPECT_TRUE(play(3, true) == first);
    // Another seed has to tell another story; otherwise the equality above would prove nothing.
    EXPECT_FALSE(play(4, false) == first);
}

TEST(FirstStart, TheAutopilotFinishesTheTutorialAndDrivesOnIntoARun) {
    Game game(Newcomer());
    game.SetAutopilot(true);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Get("GameController.tutorial").Bool(); }, 100));
    EXPECT_EQ(game.Traced("analytics Dead_"), 0);
    EXPECT_EQ(game.SavedText("Tutorial"), "False");
    game.Seconds(10);
    EXPECT_GT(game.Number("GameAttribute.distance"), 0);
}

TEST(LongDrive, LaysEveryTemplateAndThemeWithinTheDrawingBudget) {
    Game game(Newcomer());
    const auto& street = *game::PatternSystem::Instance();
    std::set<std::string> neverLaid;
    for (const auto* templates : {&street.item_Pref, &street.building_Pref}) {
        for (const Template& each : *templates) neverLaid.insert("laid " + each.Name());
    }
    // Only the day's own digits show.
    const auto isDigit = [](const std::string& event) { return event.starts_with("laid pickups/digit_"); };
    // Digits outside the day's code don't appear, so they can't be awaited one by one; laidADigit
    // asks for at least one instead.
    std::erase_if(neverLaid, isDigit);
    bool laidADigit = false;
    std::set<int> themes;

    // At least 120 stretches are driven, with a picture measured in each. After them the drive
    // goes on without pictures while a template is still missing, up to 600 stretches in all.
    for (int stretch = 0; stretch < 600 && (stretch < 120 || !neverLaid.empty()); ++stretch) {
        drive::KeepDriving(game, 5);
        themes.insert(game.Theme());
        for (const std::string& event : game.TakeTrace()) {
            neverLaid.erase(event);
            laidADigit |= isDigit(event);
        }
        if (stretch >= 120) continue;
        FrameStats stats;
        game.Picture(&stats);
        EXPECT_LE(stats.triangles, 40'000) << "at frame " << FrameCount();
        EXPECT_LE(stats.draws, 150) << "at frame " << FrameCount();
    }
    EXPECT_THAT(neverLaid, IsEmpty());
    EXPECT_TRUE(laidADigit);
    EXPECT_EQ(std::ssize(themes), street.GetNumThemes());
}

TEST(Missions, DigitsAndGemsFoundOnTheStreetAreRewardedAtTheEndOfTheRun) {
    const Profile profile = Veteran();
    {
        Game game(profile);
        game.StartRun();
        const auto haveAllBeenFound = [] {
            const auto& hunt = *game::CollectMission::Instance();
            return game::DailyMission::Instance()->IsDailyMissionDone() &&
                   hunt.GetCurrentAmount() >= hunt.GetMissionAmount();
        };
        game.Set("GameController.collectMinTime", "5");
        // Time spent in a boss fight finds nothing.
        game.Set("BossManager.bossAppearanceProbability", "0");
        ASSERT_TRUE(drive::DriveUntil(game, haveAllBeenFound, 1800));
        game.SetAutopilot(false);
        // Both missions are complete by now, but the rewards come with the end of the run, so the
        // run has to be ended.
        game.CrashHeadOn();
        game.FinishRun();
        EXPECT_EQ(game.Traced("analytics DailyMissionComplete"), 1);
        EXPECT_EQ(game.Traced("analytics CollectMissionComplete"), 1);
        // Two missions give at least two reward screens; other rewards may add more.
        EXPECT_GE(game.Traced("screen Reward"), 2);
    }
    const Game game(profile);
    EXPECT_EQ(game.SavedText("DailyMissionRewardDone"), "True");
    EXPECT_EQ(game.SavedText("CollectMissionRewardDone"), "True");
}

struct Levels {
    float peak = 0;
    float loudestTenthOfASecond = 0;
};

// A window holds 8820 samples, 4410 of each channel. Its level is the root of the mean square, so
// a steady 0.5 gives 0.5. Samples left over at the end fill no window and aren't counted.
Levels Measure(std::span<const float> samples) {
    constexpr std::size_t kWindow = 2 * 4410;
    Levels levels;
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
        float energy = 0;
        for (const float sample : samples.subspan(start, kWindow)) {
            levels.peak = std::max(levels.peak, std::abs(sample));
            energy += sample * sample;
        }
        levels.loudestTenthOfASecond = std::max(levels.loudestTenthOfASecond, std::sqrt(energy / kWindow));
    }
    return levels;
}

TEST(Mix, ARealRunNeverClipsAndItsEffectsRiseAboveTheMusic) {
    Game game(Veteran().WithSound());
    game.Seconds(30);
    const Levels music = Measure(game.Recording());
    // The recording goes on growing, so its size now marks where the run's sound begins.
    const std::size_t runStart = game.Recording().size();
    game.StartRun();
    // Night and a boss fight are sought out so that the measure covers these parts of a run as
    // well.
    drive::DriveIntoNight(game, true);
    drive::DriveIntoBossFight(game);
    drive::KeepDriving(game, 90);
    game.SetAutopilot(false);
    game.Until("SaveMe", 120);
    game.FinishRun();
    const Levels run = Measure(std::span(game.Recording()).subspan(runStart));

    RecordProperty("peak", std::to_string(run.peak));
    // Without this floor silent music would pass the last check, as twice nothing is nothing.
    EXPECT_GT(music.loudestTenthOfASecond, 0.02f);
    EXPECT_LT(run.peak, 1);
    // Twice the level is about 6 dB.
    EXPECT_GT(run.loudestTenthOfASecond, 2 * music.loudestTenthOfASecond);
}

// A filter of two poles and two zeros.
struct Biquad {
    // a1 and a2 come already divided by a0, so Step needs no such factor. The second line holds
    // the last two inputs and outputs, which belong to one signal: each channel needs filters of
    // its own.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = std::exchange(x1, x);
        y2 = std::exchange(y1, y);
        return y;
    }
};

// The loudness of interleaved stereo in LUFS, weighted as the ear hears: a shelf lifts the treble by 4 dB and a
// high-pass drops what lies under 38 Hz.
double Loudness(std::span<const float> samples) {
    constexpr double kRate = SoundOutput::kRecordingRate;
    const auto filters = [] {
        // The tangent makes up for the way the bilinear transform bends frequencies, so the
        // filter's corner falls where the number says.
        double k = std::tan(std::numbers::pi * 1681.97 / kRate);
        const double q = 0.7072, high = std::pow(10, 4.0 / 20), band = std::pow(high, 0.4997);
        double a0 = 1 + k / q + k * k;
        const Biquad shelf{(high + band * k / q + k * k) / a0, 2 * (k * k - high) / a0,
                           (high - band * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        k = std::tan(std::numbers::pi * 38.135 / kRate);
        a0 = 1 + k / 0.5003 + k * k;
        // 1 - 2 + 1 = 0, so a constant offset gives nothing once the filter has settled.
        const Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / 0.5003 + k * k) / a0};
        return std::array{shelf, highPass};
    };
    std::array<std::array<Biquad, 2>, 2> channels{filters(), filters()};
    double energy = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples alternate between the channels, even ones for the first. The binding must be a
        // reference, or the filters would forget their state from sample to sample.
        auto& [shelf, highPass] = channels[i % 2];
        const double weighted = highPass.Step(shelf.Step(samples[i]));
        energy += weighted * weighted;
    }
    // Halving the size counts moments instead of samples, so the powers of the two channels add
    // up. Twice the amplitude gives four times the energy and about 6 LU more; pure silence gives
    // minus infinity.
    return -0.691 + 10 * std::log10(energy / static_cast<double>(samples.size() / 2));
}

// The coins are the most frequent sound of a run: wherever the music is, each must stand clear of it.
TEST(Mix, APickupRisesSixLUOverTheMusicAtAnyMoment) {
    Game game(Veteran().WithSound());
    game.Until("Ini");
    game.Seconds(2);
    double least = 99;
    for (int moment = 0; moment < 10; ++moment) {
        // Emptying the recording keeps the measurements apart: three seconds of music alone, then
        // 0.4 seconds with the coin over it. The coin is played without a run, so the sounds of
        // driving stay out.
        game.ForgetRecording();
        game.Seconds(3);
        const double music = Loudness(game.Recording());
        game.ForgetRecording();
        game::CoinSoundManager::Instance()->PlayGetCoin();
        game.Seconds(0.4f);
        // Loudness is logarithmic, so the difference is the rise. The worst of ten moments, spread
        // over some 34 seconds of music, has to pass.
        least = std::min(least, Loudness(game.Recording()) - music);
    }
    RecordProperty("leastRise", std::to_string(least));
    EXPECT_GT(least, 6);
}

}  // namespace
}  // namespace test
