/*
 * Finds sounds by name in the audio library and starts, stops, fades and tunes them, with a
 * climbing pitch for strings of coins. currentMusicName remembers the track in charge: the pause
 * methods play the main music over it without changing the name, so they know what to return to.
 * Fades are routines, one per sound name, that move the volume a little each frame. Muting works
 * on the listener instead and leaves the sounds' own volumes alone. CoinSoundManager fetches its
 * two sounds from SoundManager at its start, so the library has to be filled by then.
 */
#include "game/foundation/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

constexpr float kMusicVolume = 0.28f;
constexpr float kPauseMusicVolume = 0.12f;
constexpr float kPauseMusicPitch = 0.85f;
constexpr float kPauseFadeSeconds = 0.35f;
constexpr float kResumeFadeSeconds = 0.15f;
constexpr float kCoinStringGapSeconds = 3;

// Does nothing when there is no game, no player or no audio source on the player.
void SetEngineSoundEnabled(bool enabled) {
    const GameController* game = GameController::Instance();
    const Controller* player = game ? game->GetPlayerController() : nullptr;
    if (AudioSource* engineSound = player ? player->Get<AudioSource>() : nullptr) engineSound->SetEnabled(enabled);
}

}  // namespace

REGISTER_COMPONENT(SoundManager);

void SoundManager::OnCreate() {
    Register(this);
    // Here and not at start, since something that starts earlier may already stop a sound.
    audioLibrary.Init();
}

void SoundManager::OnStart() {
    // The music is started even when muted, so that a later UnMute has a track to let through.
    if (!GameData::LoadSound()) Mute();
    startAudio();
}

void SoundManager::startAudio() {
    if (Audio::Audio* music = audioLibrary[mainMusicName]) music->Play();
    currentMusicName = mainMusicName;
}

void SoundManager::Play(std::string_view name) {
    Audio::Audio* sound = audioLibrary[name];
    if (!sound) return;
    if (sound->Type() == Audio::Type::Music) {
        sound->ForcePlay();
    } else {
        sound->Play();
    }
}

void SoundManager::ForcePlay(std::string_view name) {
    if (Audio::Audio* sound = audioLibrary[name]) sound->ForcePlay();
}

void SoundManager::Pause(std::string_view name) {
    if (Audio::Audio* sound = audioLibrary[name]) sound->Pause();
}

void SoundManager::Stop(std::string_view name) {
    if (Audio::Audio* sound = audioLibrary[name]) sound->Stop();
}

// A sound fades one way at a time: a new fade takes over from the one before, which would otherwise pull the volume
// against it and could stop a track that was just meant to come in, such as the pause tune in the boss music's fade.
void SoundManager::FadeIn(std::string_view name, float seconds) {
    if (Audio::Audio* sound = audioLibrary[name]) RestartFade(name, fadeIn(sound, seconds));
}

void SoundManager::FadeOut(std::string_view name, float seconds) {
    if (Audio::Audio* sound = audioLibrary[name]) RestartFade(name, fadeOut(sound, seconds));
}

void SoundManager::RestartFade(std::string_view name, Routine fade) {
    // The routine is named after the sound, as in "Fade MainMusic", so stopping the old fade
    // leaves those of other sounds running.
    std::string routineName = "Fade " + std::string(name);
    StopRoutine(routineName);
    StartRoutine(std::move(fade), std::move(routineName));
}

Routine SoundManager::fadeIn(Audio::Audio* sound, float seconds) {
    if (sound->IsPlaying()) co_return;
    sound->SetVolume(0);
    sound->Play();
    while (sound->Volume() < sound->MaxVolume()) {
        // The step is scaled by the frame's length, so the whole fade takes about the given
        // seconds at any frame rate. With a maximum of 0.5 and a fade of 0.25 seconds, a frame of
        // 0.05 seconds adds 0.1, and five frames fill it.
        sound->SetVolume(sound->Volume() + sound->MaxVolume() * FrameTime() / seconds);
        co_await NextFrame();
    }
}

Routine SoundManager::fadeOut(Audio::Audio* sound, float seconds) {
    if (!sound->IsPlaying()) co_return;
    sound->SetVolume(sound->MaxVolume());
    while (sound->Volume() > 0) {
        sound->SetVolume(sound->Volume() - sound->MaxVolume() * FrameTime() / seconds);
        co_await NextFrame();
    }
    sound->Stop();
}

void SoundManager::ChangeMusicTo(std::string_view name, float seconds) {
    if (name == currentMusicName) return;
    // The switch has to come before the assignment, because it still needs the old name to know
    // which track to fade out.
    switchMusic(currentMusicName, name, seconds);
    currentMusicName = name;
}

void SoundManager::switchMusic(std::string_view from, std::string_view to, float seconds) {
    FadeOut(from, seconds);
    FadeIn(to, seconds);
}

void SoundManager::TuneMainMusic(float pitch, float volume) {
    Audio::Audio* music = audioLibrary[mainMusicName];
    if (!music) return;
    music->SetPitch(pitch);
    music->SetVolume(volume);
}

// currentMusicName stays as it was, which is how StopPauseMusic can tell whether another track has
// to come back.
void SoundManager::PlayPauseMusic() {
    if (currentMusicName != mainMusicName) switchMusic(currentMusicName, mainMusicName, kPauseFadeSeconds);
    TuneMainMusic(kPauseMusicPitch, kPauseMusicVolume);
    SetEngineSoundEnabled(false);
}

// The main music gets its normal pitch back even when it is about to fade out, so it does not
// sound slowed the next time it plays.
void SoundManager::StopPauseMusic() {
    TuneMainMusic(1, kMusicVolume);
    if (currentMusicName != mainMusicName) switchMusic(mainMusicName, currentMusicName, kResumeFadeSeconds);
    SetEngineSoundEnabled(true);
}

// Starts and stops no track: it restores the main music's tuning and makes it the current track
// again. A later ChangeMusicTo then fades out from the main music.
void SoundManager::BackToHome() {
    TuneMainMusic(1, kMusicVolume);
    currentMusicName = mainMusicName;
    SetEngineSoundEnabled(false);
}

void SoundManager::PauseGameplaySounds() {
    audioLibrary.PauseAllOfType(Audio::Type::Gameplay);
}

void SoundManager::ResumeGameplaySounds() {
    audioLibrary.ResumeAllOfType(Audio::Type::Gameplay);
}

void SoundManager::ResumeAllSounds() {
    if (GameData::LoadSound()) UnMute();
}

void SoundManager::audioListenerPause(bool pause) {
    AudioListener::SetVolume(pause ? 0 : 1);
    AudioListener::SetPaused(pause);
}

void SoundManager::Describe(Fields& fields) {
    audioLibrary.Describe(fields);
    FIELD(maxAudibleEnemyDistance);
    STATE(currentMusicName);
}

REGISTER_COMPONENT(CoinSoundManager);

void CoinSoundManager::OnCreate() {
    Register(this);
}

// Either pointer stays null if the library lacks the sound, and the methods below check for that
// before they use it.
void CoinSoundManager::OnStart() {
    coinGet = SoundManager::Instance()->GetAudioWithName("GetCoin");
    coinGetPitch = SoundManager::Instance()->GetAudioWithName("GetCoinPitch");
    if (coinGetPitch) coinGetPitch->SetPitch(iniPitchC);
}

// More than 3 seconds without a pitched coin ends the string, and the next one climbs from the
// initial pitch again.
void CoinSoundManager::OnPhysicsStep() {
    if (coinGetPitch && GameTime() - lastCoinTime > kCoinStringGapSeconds) coinGetPitch->SetPitch(iniPitchC);
}

void CoinSoundManager::PlayGetCoin() {
    if (coinGet) coinGet->ForcePlay();
}

void CoinSoundManager::PlayGetCoinApplyingPitch() {
    if (coinGetPitch) playGetCoinWithPitch(getIncrementedCoinsPitch());
}

// Needs coinGetPitch, which the caller has checked. The sound itself holds the progress of the
// climb. With the default values the first coin plays at 1.05, the second at 1.10, and from about
// the tenth on the pitch stays at 1.5.
float CoinSoundManager::getIncrementedCoinsPitch() const {
    return std::min(coinGetPitch->Pitch() + deltaPitchC, maxPitchC);
}

void CoinSoundManager::playGetCoinWithPitch(float pitch) {
    coinGetPitch->SetPitch(pitch);
    coinGetPitch->ForcePlay();
    lastCoinTime = GameTime();
}

void CoinSoundManager::Describe(Fields& fields) {
    FIELD(deltaPitchC);
    FIELD(iniPitchC);
    FIELD(maxPitchC);
}

}  // namespace game
