/*
 * Keeps a play state and a voice for each AudioSource, and has the shared Mixer watch a source
 * once it starts. The listener's volume and pause are stored in that Mixer, not in a listener, so
 * they outlast any one of them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/fields.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Describe(Fields& fields) {
    FIELD(clip);
    FIELD(volume);
    FIELD(pitch);
    FIELD(loop);
    FIELD(playOnEnable);
    FIELD(spatial);
    FIELD(minDistance);
    FIELD(maxDistance);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // A paused source goes on where it was. One that is stopped or already playing starts again
    // from 0.
    if (std::exchange(state, State::Playing) == State::Paused) return;
    playedSeconds = 0;
    Mixer& mixer = Shared<Mixer>();
    // Without an output no voice is made, but the source still counts as playing.
    if (mixer.Output()) voice = std::make_unique<Voice>(*mixer.Output(), clip, loop);
    mixer.Watch(*this);
}

void AudioSource::Stop() {
    state = State::Stopped;
    voice.reset();
}

void AudioSource::Pause() {
    if (state == State::Playing) state = State::Paused;
}

void AudioSource::Resume() {
    if (state == State::Paused) state = State::Playing;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioListener::Volume() {
    return Shared<Mixer>().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    Shared<Mixer>().listenerVolume = Clamp01(volume);
}

bool AudioListener::IsPaused() {
    return Shared<Mixer>().listenerPaused;
}

void AudioListener::SetPaused(bool paused) {
    Shared<Mixer>().listenerPaused = paused;
}

void AudioListener::OnEnable() {
    // The listener enabled last replaces the one before.
    Shared<Mixer>().listener = this;
}

}  // namespace engine
