/*
 * Controls named sounds, each through its own audio source, and looks them up by name or by type.
 * Volume, pitch and playing state live in the source; an Audio adds only the full volume that Stop
 * puts back. Sounds filled in from data need AudioLibrary::Init before use, since the full volume
 * isn't one of the described fields.
 */
#include "game/foundation/audio_library.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/scene/fields.h"

namespace game::Audio {

EnumTable<Type> EnumNames(Type) {
    return {{"Gameplay", Type::Gameplay}, {"Menu", Type::Menu}, {"Music", Type::Music}};
}

Audio::Audio(game::Audio::Type type, AudioSource* source) : type(type), source(source) {
    Init();
}

void Audio::Init() {
    // Run this before any fade lowers the volume, or Stop will restore the lowered value.
    maxVolume = source->volume;
}

void Audio::Play() {
    if (IsPlaying()) return;
    source->Play();
    Trace("sound " + name);
}

void Audio::ForcePlay() {
    // Play ignores a sound that is still playing, so the source is stopped first. Going to the
    // source directly keeps the present volume, which Stop would reset.
    source->Stop();
    Play();
}

void Audio::Pause() {
    if (IsPlaying()) source->Pause();
}

void Audio::Resume() {
    source->Resume();
}

void Audio::Stop() {
    source->Stop();
    source->volume = maxVolume;
}

bool Audio::IsPlaying() const {
    return source->IsPlaying();
}

float Audio::Volume() const {
    return source->volume;
}

void Audio::SetVolume(float volume) {
    source->volume = volume;
}

float Audio::Pitch() const {
    return source->pitch;
}

void Audio::SetPitch(float pitch) {
    source->pitch = pitch;
}

void Audio::Describe(Fields& fields) {
    FIELD(name);
    FIELD(type);
    FIELD(source);
    fields.AddCheck([this](const Data& where) {
        if (!source) where.Fail("a sound needs a source");
    });
}

void AudioLibrary::Init() {
    for (Audio& sound : audioLibrary) sound.Init();
}

Audio* AudioLibrary::GetAudioWithName(std::string_view name) {
    const auto found = std::ranges::find(audioLibrary, name, &Audio::Name);
    // Among duplicate names the first wins. The pointer leads into the vector, so adding or
    // removing sounds can invalidate it.
    return found == audioLibrary.end() ? nullptr : &*found;
}

std::vector<Audio*> AudioLibrary::GetAllAudioOfType(Type type) {
    std::vector<Audio*> found;
    for (Audio& sound : audioLibrary) {
        if (sound.Type() == type) found.push_back(&sound);
    }
    return found;
}

void AudioLibrary::PauseAllOfType(Type type) {
    for (Audio* sound : GetAllAudioOfType(type)) sound->Pause();
}

void AudioLibrary::ResumeAllOfType(Type type) {
    for (Audio* sound : GetAllAudioOfType(type)) sound->Resume();
}

void AudioLibrary::Describe(Fields& fields) {
    FIELD(audioLibrary);
}

}  // namespace game::Audio
