/*
 * Plays clips through OpenAL. A clip that is not streamed is decoded whole, as a rule on the
 * Decoder's thread, waits as a future in decoding, and becomes a shared OpenAL buffer once
 * TakeDecoded or BufferOf collects it. A streamed clip has no shared buffer: its Voice decodes
 * small pieces into buffers of its own and queues them in Update. The worker thread only decodes
 * and makes no OpenAL calls; the rest relies on the context that Open makes current.
 */
#include "engine/audio/sound_output.h"

#include <algorithm>
#include <array>
#include <chrono>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A stream keeps about a second queued, and decodes at most two pieces in a frame.
constexpr int kStreamPieces = 12;
constexpr int kFramesPerPiece = 4096;
constexpr int kPiecesPerUpdate = 2;

void Fill(ALuint buffer, const SoundClip& clip, std::span<const std::int16_t> samples) {
    alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip.rate);
}

void Fill(ALuint buffer, const SoundClip& clip, std::span<const std::uint8_t> samples) {
    alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO_MULAW_EXT : AL_FORMAT_STEREO_MULAW_EXT, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip.rate);
}

// G.711 mu-law: eight bits whose steps grow with the loudness, so that the noise stays about 37 dB under the sound.
std::uint8_t MuLaw(std::int16_t sample) {
    // The bias keeps bit 7 or a higher one set, so that there is a leading bit to find even for
    // silence. The limit keeps the biased sum at 32767 and so within 15 bits.
    constexpr int kBias = 0x84;
    constexpr int kLoudest = 32635;
    const int sign = sample < 0 ? 0x80 : 0;
    const int magnitude = std::min(std::abs(static_cast<int>(sample)), kLoudest) + kBias;
    int exponent = 7;
    for (int bit = 0x4000; (magnitude & bit) == 0 && exponent > 0; bit >>= 1) --exponent;
    // For the sample 1000 the magnitude is 1132, whose top bit, 1024, gives exponent 3. 1132 >> 6
    // is 17, so the mantissa is 1, and the byte is ~0x31, or 0xCE.
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0f;
    return static_cast<std::uint8_t>(~(sign | exponent << 4 | mantissa));
}

ALint SourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

ALCdevice* CurrentDevice() {
    return alcGetContextsDevice(alcGetCurrentContext());
}

std::variant<std::vector<std::int16_t>, std::vector<std::uint8_t>> DecodeWhole(const SoundClip& clip, bool compact) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(clip.frames) * clip.channels);
    samples.resize(SoundDecoder(clip.file).Read(samples, false));
    if (!compact) return samples;
    std::vector<std::uint8_t> compacted(samples.size());
    std::ranges::transform(samples, compacted.begin(), MuLaw);
    return compacted;
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(bool isRecorder) {
    // The game uses no effects, and every voice would otherwise carry the state of two effect sends. No limiter
    // when recording, so that a mix that is too loud shows.
    constexpr std::array kPlayingFormat{ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // clang-format off
    constexpr std::array kRecordingFormat{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, kRecordingRate,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_MAX_AUXILIARY_SENDS, 0,
        0};
    // clang-format on
    ALCdevice* device = isRecorder ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    ALCcontext* context =
        device ? alcCreateContext(device, isRecorder ? kRecordingFormat.data() : kPlayingFormat.data()) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        LogWarning("no sound device was found; the game will be silent");
        return nullptr;
    }
    alcMakeContextCurrent(context);
    // Mixer::Sound works out the fall with distance itself, and a voice's position carries only
    // its pan, so OpenAL must not attenuate as well.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<SoundOutput>(new SoundOutput(isRecorder));
}

// The extension is asked of the current context, so Open sets that first. Without the extension
// compact clips are kept in 16 bits.
SoundOutput::SoundOutput(bool isRecorder) : isRecorder(isRecorder), takesMuLaw(alIsExtensionPresent("AL_EXT_MULAW")) {}

SoundOutput::~SoundOutput() {
    decoding.clear();
    for (const auto& [file, buffer] : buffers) alDeleteBuffers(1, &buffer);
    // Looked up through the current context, so this has to come before that is released.
    ALCdevice* device = CurrentDevice();
    ALCcontext* context = alcGetCurrentContext();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

std::vector<float> SoundOutput::Record(float seconds) {
    const auto frames = static_cast<ALCsizei>(std::lround(seconds * kRecordingRate));
    // Two floats a frame: half a second is 22050 frames and 44100 floats. Without a recorder they
    // stay zero.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    if (isRecorder) alcRenderSamplesSOFT(CurrentDevice(), samples.data(), frames);
    return samples;
}

void SoundOutput::SetSuspended(bool suspended) {
    if (!isRecorder) (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(CurrentDevice());
}

void SoundOutput::Prepare(const SoundClip& clip) {
    // The path is the key, so clips loaded twice from one file are decoded once and share a
    // buffer.
    if (buffers.contains(clip.file) || decoding.contains(clip.file)) return;
    decoding.try_emplace(clip.file, clip, decoder.Queue(clip, IsKeptCompact(clip)));
}

// Takes the stored buffer, else waits for the queued decoding, else decodes on the calling thread.
// Erasing the pending entry keeps TakeDecoded from storing the clip a second time.
unsigned SoundOutput::BufferOf(const SoundClip& clip) {
    if (const auto found = buffers.find(clip.file); found != buffers.end()) return found->second;
    const auto pending = decoding.find(clip.file);
    if (pending == decoding.end()) return Store(clip, DecodeWhole(clip, IsKeptCompact(clip)));
    Samples samples = pending->second.second.get();
    decoding.erase(pending);
    return Store(clip, samples);
}

void SoundOutput::TakeDecoded() {
    for (auto pending = decoding.begin(); pending != decoding.end();) {
        auto& [clip, samples] = pending->second;
        // A wait of zero only asks whether the result is there, so an unfinished decoding does not
        // hold up the frame.
        if (samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++pending;
            continue;
        }
        Store(clip, samples.get());
        pending = decoding.erase(pending);
    }
}

unsigned SoundOutput::Store(const SoundClip& clip, const Samples& samples) {
    unsigned& buffer = buffers[clip.file];
    alGenBuffers(1, &buffer);
    std::visit([&](const auto& each) { Fill(buffer, clip, each); }, samples);
    return buffer;
}

// The thread is the last member, so the mutex, the condition and the queue exist before Work
// touches them.
SoundOutput::Decoder::Decoder() : thread([this](const std::stop_token& stop) { Work(stop); }) {}

SoundOutput::Decoder::~Decoder() {
    // The stop wakes a waiting thread. Work still empties its queue before it returns, so the join
    // waits for those clips too.
    thread.request_stop();
    thread.join();
}

std::future<SoundOutput::Samples> SoundOutput::Decoder::Queue(const SoundClip& clip, bool compact) {
    // A copy: the clip may be released before its turn comes.
    std::packaged_task<Samples()> task([clip = clip, compact] { return DecodeWhole(clip, compact); });
    std::future<Samples> result = task.get_future();
    const std::scoped_lock lock(mutex);
    waiting.push_back(std::move(task));
    wake.notify_one();
    return result;
}

void SoundOutput::Decoder::Work(const std::stop_token& stop) {
    while (true) {
        std::packaged_task<Samples()> task;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [this] { return !waiting.empty(); })) return;
            task = std::move(waiting.front());
            waiting.pop_front();
        }
        // Run without the lock, so that Queue does not block during a decoding. An exception is
        // kept in the future and comes out of its get().
        task();
    }
}

Voice::Voice(SoundOutput& output, std::shared_ptr<SoundClip> played, bool loop) : clip(std::move(played)), loop(loop) {
    alGenSources(1, &source);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (clip->IsStreamed()) {
        // A streamed voice loops inside SoundDecoder::Read; AL_LOOPING would repeat the queued
        // pieces instead of the clip.
        stream = std::make_unique<SoundDecoder>(clip->file);
        streamBuffers.resize(kStreamPieces);
        alGenBuffers(kStreamPieces, streamBuffers.data());
        idleBuffers = streamBuffers;
    } else {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(output.BufferOf(*clip)));
        alSourcei(source, AL_LOOPING, loop);
    }
}

Voice::~Voice() {
    // The source goes first, because OpenAL refuses to delete buffers that a source still holds.
    // The buffer of a clip that is not streamed belongs to SoundOutput and stays.
    alDeleteSources(1, &source);
    alDeleteBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
}

void Voice::Update(float gain, float pitch, float pan, bool paused) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    // Straight ahead for a pan of 0, and 45 degrees to the right for 1.
    alSource3f(source, AL_POSITION, pan, 0, -1);

    const ALint state = SourceValue(source, AL_SOURCE_STATE);
    // A new source is AL_INITIAL and not AL_STOPPED, so it counts as unfinished and is started
    // below.
    bool hasMore = state != AL_STOPPED;
    if (stream) {
        // Played pieces are taken off before the source can start again; otherwise it would play
        // them once more.
        for (ALint played = SourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
            alSourceUnqueueBuffers(source, 1, &idleBuffers.emplace_back());
        }
        // A buffer leaves the idle list only when Queue has filled it. After the end of a clip
        // that does not loop they all gather there, and the voice finishes.
        for (int i = 0; i < kPiecesPerUpdate && !idleBuffers.empty() && Queue(idleBuffers.back()); ++i) {
            idleBuffers.pop_back();
        }
        // A stream that ran dry has stopped, and starts again here.
        hasMore = idleBuffers.size() < streamBuffers.size();
    }
    finished = !hasMore;
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && hasMore && state != AL_PLAYING) alSourcePlay(source);
}

bool Voice::Queue(unsigned buffer) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kFramesPerPiece) * clip->channels);
    samples.resize(stream->Read(samples, loop));
    if (samples.empty()) return false;
    Fill(buffer, *clip, samples);
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

}  // namespace engine
