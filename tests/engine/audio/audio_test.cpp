/*
 * Plays sources into a recorder in place of a sound device and judges the recorded samples. Source
 * builds a scene with one listener and one source, and Listen steps the game while it measures
 * loudness, so listening also uses up game time. The tests compare such measurements across
 * volume, pause, distance, pitch, looping and storage.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/core/resources.h"
#include "support/sandbox.h"

namespace engine {
namespace {

constexpr float kSilence = 1e-4f;

class Sound : public testing::Test {
protected:
    Sound() { Shared<Mixer>().SetOutput(SoundOutput::OpenRecorder()); }

    AudioSource& Source(const std::string& fields) {
        box.Load("[{name: Ear, AudioListener: {}}, {name: Source, AudioSource: {" + fields + "}}]");
        return *box["Source"].Get<AudioSource>();
    }

    // The loudness of the left and right channels, once a change has settled.
    Vec2 Listen(int frames = 30) {
        Vec2 energy(0);
        // The three frames below zero are played and recorded but not added up, so Listen(30)
        // moves the game on by 33 frames.
        for (int frame = -3; frame < frames; ++frame) {
            box.Frames();
            const std::vector<float> samples = Shared<Mixer>().Output()->Record(kFrameSeconds);
            // Left and right samples alternate, so even indexes go to x and odd ones to y.
            for (std::size_t i = 0; frame >= 0 && i < samples.size(); ++i) energy[i % 2] += samples[i] * samples[i];
        }
        // The root of the mean square: the divisor is the number of samples that one channel has
        // in this time.
        return glm::sqrt(energy / (static_cast<float>(frames) * kFrameSeconds * SoundOutput::kRecordingRate));
    }

    test::Sandbox box;
};

TEST_F(Sound, TheListenersVolumeAndPauseAreSeparateSwitches) {
    Source("clip: sounds/engine_car.ogg, loop: true, playOnEnable: true");
    const float full = Listen().x;
    EXPECT_GT(full, 0.01f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Listen().x / full, 0.5f, 0.1f);
    AudioListener::SetPaused(true);
    // Raising the volume during the pause must not be heard, yet must hold once the pause ends.
    AudioListener::SetVolume(1);
    EXPECT_LT(Listen().x, kSilence);
    AudioListener::SetPaused(false);
    EXPECT_NEAR(Listen().x / full, 1, 0.2f);
    box["Source"].SetActive(false);
    EXPECT_LT(Listen().x, kSilence);
}

TEST_F(Sound, ASpatialSourceFadesWithDistanceAndComesFromItsSide) {
    Source("clip: sounds/siren.ogg, loop: true, playOnEnable: true, spatial: true, maxDistance: 20");
    // Five to the listener's right, so the right channel, y, has to be clearly the louder.
    box["Source"].SetPosition({5, 0, 0});
    const Vec2 near = Listen();
    EXPECT_GT(near.y, near.x * 1.5f);
    // Just past maxDistance, where nothing may be left.
    box["Source"].SetPosition({21, 0, 0});
    EXPECT_LT(Listen().y, kSilence);
}

TEST_F(Sound, AClipEndsByGameTimeSoonerAtAHigherPitch) {
    AudioSource& source = Source("clip: sounds/bank.ogg, pitch: 2");
    // At pitch 2 the clip takes half its length in game time.
    const int frames = static_cast<int>(source.clip->Seconds() / 2 / kFrameSeconds);
    source.Play();
    // With the three settling frames this stops about three short of the end. The paused Listen
    // runs far longer than that, so the clip survives only if a pause stops its clock.
    Listen(frames - 6);
    source.Pause();
    EXPECT_LT(Listen().x, kSilence);
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    // Nine frames with the settling ones, enough to pass the end.
    Listen(6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Listen().x, kSilence);
}

TEST_F(Sound, StreamedMusicPlaysOnPastItsLoopWithoutAGap) {
    AudioSource& source = Source("clip: sounds/boss_music.ogg, loop: true, playOnEnable: true, pitch: 3");
    ASSERT_TRUE(source.clip->IsStreamed());
    // Listen(7) runs ten frames, and pitch 3 plays three times as much of the clip in them. The
    // loop goes on for five seconds of music beyond the clip's length, to cross the seam.
    for (float heard = 0; heard < source.clip->Seconds() + 5; heard += 3 * 10 * kFrameSeconds) {
        ASSERT_GT(Listen(7).x, 0.005f) << "at " << heard << " s";
    }
}

// A compact clip is stored in eight bits a sample, and heard as the full one within the noise that leaves.
TEST_F(Sound, ACompactClipSoundsLikeTheFullOne) {
    std::ifstream file(ResourceFile("sounds/explossion.ogg"), std::ios::binary);
    // The same bytes under a second name, which compact.yaml lists; the original isn't listed and
    // stays full.
    box.Write("sounds/copy.ogg", std::string(std::istreambuf_iterator<char>(file), {}));
    box.Write("sounds/compact.yaml", "[copy]");
    const auto record = [&](const std::string& clip) {
        AudioSource& source = Source("clip: " + clip);
        source.Play();
        std::vector<float> samples;
        // Recorded from the first frame on, with no settling, so that both recordings line up
        // sample by sample.
        for (int frame = 0; frame < 40; ++frame) {
            box.Frames();
            std::ranges::copy(Shared<Mixer>().Output()->Record(kFrameSeconds), std::back_inserter(samples));
        }
        return std::pair(source.clip->isCompact, samples);
    };
    const auto [isFullCompact, full] = record("sounds/explossion.ogg");
    const auto [isCopyCompact, compact] = record("sounds/copy.ogg");
    EXPECT_FALSE(isFullCompact);
    EXPECT_TRUE(isCopyCompact);
    ASSERT_EQ(full.size(), compact.size());
    double sound = 0, noise = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        sound += full[i] * full[i];
        noise += (full[i] - compact[i]) * (full[i] - compact[i]);
    }
    // Two silent recordings would match without proving anything, and would divide 0 by 0 below.
    ASSERT_GT(sound, 1);
    // A ratio of energies, so 30 decibels means noise at a thousandth of the sound. The upper
    // bound catches a copy that was not reduced: with no noise at all the result is infinite.
    const double decibels = 10 * std::log10(sound / noise);
    EXPECT_GT(decibels, 30) << "the noise of eight bits";
    EXPECT_LT(decibels, 60) << "it was kept in sixteen";
}

}  // namespace
}  // namespace engine
