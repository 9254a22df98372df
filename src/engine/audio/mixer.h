#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"

namespace engine {

class SoundOutput;

// Moves the sources on in game time and, when it has an output, makes each one's voice follow it at the end of every
// frame. Reached as Shared<Mixer>().
class Mixer {
public:
    Mixer();
    ~Mixer();

    // The sounds loaded before it came are decoded for it then. Without one the game is silent.
    void SetOutput(std::unique_ptr<SoundOutput> value);
    SoundOutput* Output() const { return output.get(); }

private:
    friend class AudioListener;
    friend class AudioSource;
    friend class SoundClip;

    void Prepare(const SoundClip& clip);
    void Watch(AudioSource& source);
    void Update();
    void Advance(AudioSource& source) const;
    void Sound(AudioSource& source) const;
    bool IsHeld(const AudioSource& source) const;

    std::unique_ptr<SoundOutput> output;
    bool isOutputGiven = false;
    std::vector<SoundClip> waitingForOutput;
    std::vector<Ref<AudioSource>> watched;
    Ref<AudioListener> listener;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

}  // namespace engine
