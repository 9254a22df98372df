/*
 * Checks which sounds play, and how loud and how high, as music changes, runs are paused and coins
 * are collected. The tests drive the sound manager directly or through the pause buttons, let game
 * time pass for the fades, and then look at the named sounds or at the trace of those that were
 * started. Waiting times are chosen to fall just before or after a fade or a delay, so a change to
 * those lengths has to be followed here.
 */
#include "game/foundation/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

Audio::Audio& Sound(std::string_view name) {
    return *SoundManager::Instance()->GetAudioWithName(name);
}

TEST(Sound, MusicRestartsButAPlayingEffectIsLeftAlone) {
    Game game;
    game.Frames(1);
    // Forgets the sounds started by the launch, so the counts below cover this test's calls alone.
    game.ForgetTrace();
    SoundManager& sounds = *SoundManager::Instance();
    // The total of 2 is one start of Swap and one of MainMusic. The repeated Swap, the unknown
    // name and the later change to the tune already playing add nothing.
    for (const char* name : {"Swap", "Swap", "MainMusic", "NoSuchSound"}) sounds.Play(name);
    sounds.ChangeMusicTo("MainMusic", 1);
    EXPECT_EQ(game.Traced("sound Swap"), 1);
    EXPECT_EQ(game.Traced("sound MainMusic"), 1);
    EXPECT_EQ(game.Traced("sound"), 2);
}

TEST(Sound, APauseSwapsTheBossMusicForTheSlowTuneAndFreezesTheRunsSounds) {
    Game game;
    game.StartRun();
    SoundManager::Instance()->ChangeMusicTo("BossMusic", 0.5f);
    SoundManager::Instance()->Play("Rain");
    // Longer than the fade of 0.5 s, so the old tune has stopped by the time it is checked.
    game.Seconds(0.7f);
    EXPECT_FALSE(Sound("MainMusic").IsPlaying());

    game.Click("OnClickGPPause");
    game.Seconds(1);
    EXPECT_FALSE(Sound("BossMusic").IsPlaying());
    EXPECT_FALSE(Sound("Rain").IsPlaying());
    EXPECT_TRUE(Sound("MainMusic").IsPlaying());
    EXPECT_FLOAT_EQ(Sound("MainMusic").Pitch(), 0.85f);

    game.Click("OnClickGPResume");
    // Sounds do not return at once after the resume, so up to 6 seconds are allowed. The short
    // wait that follows lets the boss music fade back in.
    ASSERT_TRUE(game.RunUntil([] { return Sound("Rain").IsPlaying(); }, 6));
    game.Seconds(0.3f);
    EXPECT_FALSE(Sound("MainMusic").IsPlaying());
    EXPECT_TRUE(Sound("BossMusic").IsPlaying());
    EXPECT_NEAR(Sound("BossMusic").Volume(), Sound("BossMusic").MaxVolume(), 0.05);
}

TEST(Sound, APauseInTheMiddleOfTheBossMusicsFadeStillHasTheSlowTune) {
    Game game;
    game.StartRun();
    SoundManager::Instance()->ChangeMusicTo("BossMusic", 1);
    // Only 0.2 s into a fade of 1 s, so the pause arrives while the change of music is unfinished.
    game.Seconds(0.2f);
    game.Click("OnClickGPPause");
    game.Seconds(1.5f);
    EXPECT_FALSE(Sound("BossMusic").IsPlaying());
    EXPECT_TRUE(Sound("MainMusic").IsPlaying());
    EXPECT_FLOAT_EQ(Sound("MainMusic").Volume(), 0.12f);

    game.Click("OnClickGPResume");
    game.Seconds(4.5f);
    EXPECT_FALSE(Sound("MainMusic").IsPlaying());
    EXPECT_TRUE(Sound("BossMusic").IsPlaying());
    EXPECT_NEAR(Sound("BossMusic").Volume(), Sound("BossMusic").MaxVolume(), 0.05);
}

TEST(Sound, StaysOffForAPlayerWhoSwitchedItOff) {
    Game game(Veteran().With("Sound", "False"));
    game.Frames(1);
    // Resuming does not override the player's saved choice. It takes UnMute to let sound through
    // again.
    SoundManager::Instance()->ResumeAllSounds();
    EXPECT_TRUE(AudioListener::IsPaused());
    SoundManager::Instance()->UnMute();
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_EQ(AudioListener::Volume(), 1);
}

TEST(Sound, AStringOfCoinsClimbsInPitchUntilThereIsAGap) {
    Game game;
    game.Frames(1);
    CoinSoundManager::Instance()->PlayGetCoinApplyingPitch();
    EXPECT_FLOAT_EQ(Sound("GetCoinPitch").Pitch(), 1.05f);
    // A coin raises the pitch by 0.05. The 21 coins would reach 2.05, but the climb stops at 1.5.
    for (int coin = 0; coin < 20; ++coin) CoinSoundManager::Instance()->PlayGetCoinApplyingPitch();
    // The pitch holds for 2.9 s after the last coin and is back at 1 after 3.1 s.
    game.Seconds(2.9f);
    EXPECT_FLOAT_EQ(Sound("GetCoinPitch").Pitch(), 1.5f);
    game.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Sound("GetCoinPitch").Pitch(), 1);
}

}  // namespace
}  // namespace test
