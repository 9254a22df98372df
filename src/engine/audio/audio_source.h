#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {

class SoundClip;
class Voice;

// Plays one clip. It stops when it is disabled or its object is deactivated, and can't be played meanwhile.
// Whether it is playing follows game time, so a game is the same with and without a sound device.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<SoundClip> clip;
    float volume = 1;  // clamped to 0..1 when heard
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    // A spatial source is at full volume within minDistance of the AudioListener and silent from maxDistance.
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 50;

    // From the beginning, also when it is playing; a paused source goes on from where it was.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // False while paused.
    bool IsPlaying() const { return state == State::Playing; }

    void Describe(Fields& fields) override;

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    void OnEnable() override;
    void OnDisable() override;

    State state = State::Stopped;
    float playedSeconds = 0;
    std::unique_ptr<Voice> voice;
};

// Marks the object that hears spatial sources. The volume and the pause are separate switches over all sound.
class AudioListener final : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
    static bool IsPaused();
    static void SetPaused(bool paused);

private:
    void OnEnable() override;
};

}  // namespace engine
