#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace engine {
class AudioSource;
}

namespace game::Audio {

// Gameplay sounds freeze while a run is paused; music restarts when it is played again.
enum class Type { Gameplay, Menu, Music };
std::vector<std::pair<std::string_view, Type>> EnumNames(Type);

// One named sound.
class Audio {
public:
    Audio() = default;
    Audio(game::Audio::Type type, AudioSource* source);

    // Takes the source's present volume as the full one.
    void Init();
    // Leaves a sound that is playing alone.
    void Play();
    // From the beginning, whatever the sound was doing.
    void ForcePlay();
    void Pause();
    void Resume();
    // Also restores the full volume.
    void Stop();

    const std::string& Name() const { return name; }
    game::Audio::Type Type() const { return type; }
    bool IsPlaying() const;
    float MaxVolume() const { return maxVolume; }
    float Volume() const;
    void SetVolume(float volume);
    float Pitch() const;
    void SetPitch(float pitch);

    void Describe(Fields& fields);

private:
    std::string name;
    game::Audio::Type type = game::Audio::Type::Gameplay;
    Ref<AudioSource> source;
    float maxVolume = 1;
};

class AudioLibrary {
public:
    void Init();
    // Null for a name that the library lacks.
    Audio* GetAudioWithName(std::string_view name);
    Audio* operator[](std::string_view name) { return GetAudioWithName(name); }
    std::vector<Audio*> GetAllAudioOfType(Type type);
    void PauseAllOfType(Type type);
    void ResumeAllOfType(Type type);

    void Describe(Fields& fields);

private:
    std::vector<Audio> audioLibrary;
};

}  // namespace game::Audio
