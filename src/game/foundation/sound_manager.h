#pragma once

#include <string>
#include <string_view>

#include "game/foundation/audio_library.h"

namespace game {

// Plays the game's sounds by name. A name that the library lacks is ignored.
class SoundManager final : public Component, public Singleton<SoundManager> {
public:
    static constexpr std::string_view mainMusicName = "MainMusic";

    // Music restarts; any other sound that is playing is left alone.
    void Play(std::string_view name);
    void ForcePlay(std::string_view name);
    void Pause(std::string_view name);
    void Stop(std::string_view name);
    void FadeIn(std::string_view name, float seconds);
    void FadeOut(std::string_view name, float seconds);
    Audio::Audio* GetAudioWithName(std::string_view name) { return audioLibrary[name]; }
    float MaxAudibleEnemyDistance() const { return maxAudibleEnemyDistance; }

    // Music.
    void ChangeMusicTo(std::string_view name, float seconds);
    // Cross-fades without changing which track is the current one.
    void switchMusic(std::string_view from, std::string_view to, float seconds);
    void PlayPauseMusic();
    void StopPauseMusic();
    void BackToHome();

    void PauseGameplaySounds();
    void ResumeGameplaySounds();

    // All sound at once.
    void Mute() { audioListenerPause(true); }
    void UnMute() { audioListenerPause(false); }
    void PauseAllSounds() { audioListenerPause(true); }
    // Stays silent for a player who switched the sound off.
    void ResumeAllSounds();
    void audioListenerPause(bool pause);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    void startAudio();
    void TuneMainMusic(float pitch, float volume);
    Routine fadeIn(Audio::Audio* sound, float seconds);
    Routine fadeOut(Audio::Audio* sound, float seconds);
    void RestartFade(std::string_view name, Routine fade);

    Audio::AudioLibrary audioLibrary;
    float maxAudibleEnemyDistance = 20;
    std::string currentMusicName{mainMusicName};
};

// The two coin sounds: a plain one, and one whose pitch climbs along a string of coins.
class CoinSoundManager final : public Component, public Singleton<CoinSoundManager> {
public:
    void PlayGetCoin();
    void PlayGetCoinApplyingPitch();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    float getIncrementedCoinsPitch() const;
    void playGetCoinWithPitch(float pitch);

    float deltaPitchC = 0.05f;
    float iniPitchC = 1;
    float maxPitchC = 1.5f;
    float lastCoinTime = 0;
    Audio::Audio* coinGet = nullptr;
    Audio::Audio* coinGetPitch = nullptr;
};

}  // namespace game
