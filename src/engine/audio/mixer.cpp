/*
 * Runs at the end of every frame over the watched sources: with an output, each one's voice gets
 * its gain, pitch and pan, and then the source's own clock moves on. A clip's end is judged by
 * that clock and not by the device, whose voice may finish later. Clips that are not streamed
 * reach Prepare from SoundClip::Load and go to the output, or wait for SetOutput.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/sound_output.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Headroom: many sounds at full volume must still add up to less than full scale.
constexpr float kMasterGain = 0.8f;

// The clock and the voice both use this value, so they stay in step. The lower bound also lets a
// source with pitch 0 reach its end.
float HeardPitch(const AudioSource& source) {
    return std::clamp(source.pitch, 0.1f, 4.0f);
}

}  // namespace

Mixer::Mixer() {
    FrameEvents& events = Shared<FrameEvents>();
    events.OnEnd.Add([this] { Update(); });
    events.OnBackground.Add([this](bool background) {
        if (output) output->SetSuspended(background);
    });
}

Mixer::~Mixer() = default;

void Mixer::SetOutput(std::unique_ptr<SoundOutput> value) {
    output = std::move(value);
    // Null counts as given too: from then on Prepare no longer collects clips.
    isOutputGiven = true;
    if (output) {
        for (const SoundClip& clip : waitingForOutput) output->Prepare(clip);
    }
    waitingForOutput.clear();
}

void Mixer::Prepare(const SoundClip& clip) {
    if (clip.IsStreamed()) return;
    if (output) {
        output->Prepare(clip);
    } else if (!isOutputGiven) {
        waitingForOutput.push_back(clip);
    }
}

// A second entry would move the source's clock twice in a frame.
void Mixer::Watch(AudioSource& source) {
    if (std::ranges::find(watched, &source, &Ref<AudioSource>::Get) == watched.end()) watched.emplace_back(&source);
}

void Mixer::Update() {
    if (output) output->TakeDecoded();
    for (AudioSource* source : watched) {
        if (!source) continue;
        if (output) Sound(*source);
        Advance(*source);
    }
    // A stopped source stays while it has a voice, since Sound still has to update and release
    // that voice.
    std::erase_if(watched, [](const AudioSource* source) {
        return !source || (source->state == AudioSource::State::Stopped && !source->voice);
    });
}

void Mixer::Advance(AudioSource& source) const {
    if (!source.IsPlaying() || IsHeld(source)) return;
    // Counted in seconds of the clip: at pitch 2 a 3-second clip stops after 1.5 seconds of game
    // time.
    source.playedSeconds += kFrameSeconds * HeardPitch(source);
    // Its voice is left to ring out by the device's own clock.
    if (!source.clip || (!source.loop && source.playedSeconds >= source.clip->Seconds())) {
        source.state = AudioSource::State::Stopped;
    }
}

void Mixer::Sound(AudioSource& source) const {
    if (!source.voice) return;
    float gain = kMasterGain * Clamp01(source.volume) * listenerVolume;
    float pan = 0;
    if (source.spatial && listener) {
        const Vec3 offset = source.Owner().Position() - listener->Owner().Position();
        // The gain falls in a straight line: from 1 to 50, a distance of 25.5 gives (50 - 25.5) /
        // 49 = 0.5. The floor keeps equal distances from dividing by zero.
        const float range = std::max(source.maxDistance - source.minDistance, 0.001f);
        gain *= Clamp01((source.maxDistance - glm::length(offset)) / range);
        pan = glm::dot(Normalized(offset), listener->Owner().Right());
    }
    source.voice->Update(gain, HeardPitch(source), pan, IsHeld(source));
    if (source.voice->HasFinished()) source.voice.reset();
}

bool Mixer::IsHeld(const AudioSource& source) const {
    return source.state == AudioSource::State::Paused || listenerPaused;
}

}  // namespace engine
