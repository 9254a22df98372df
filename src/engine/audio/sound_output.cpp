#include "engine/audio/sound_output.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/sdl_parts.h"

namespace engine {
namespace {

// A stream keeps about a second queued, and decodes at most two pieces in a frame.
constexpr int kStreamPieces = 12;
constexpr int kFramesPerPiece = 4096;
constexpr int kPiecesPerUpdate = 2;
// Frames the device asks for at a time: about 23 ms.
constexpr int kDeviceFrames = 1024;
// How loud a speaker plays a mono voice by the sine of its angle towards that speaker's side: a little over half from
// straight ahead, nearly all from 35 degrees that way and a sixth from 35 degrees the other way, as the players of the
// game's first years heard it.
constexpr float kAhead = 0.596f;
constexpr float kTowards = 0.65f;
constexpr float kBend = -0.216f;

// G.711 mu-law: eight bits whose steps grow with the loudness, so that the noise stays about 37 dB under the sound.
std::uint8_t MuLaw(std::int16_t sample) {
    constexpr int kBias = 0x84;
    constexpr int kLoudest = 32635;
    const int sign = sample < 0 ? 0x80 : 0;
    const int magnitude = std::min(std::abs(static_cast<int>(sample)), kLoudest) + kBias;
    int exponent = 7;
    for (int bit = 0x4000; (magnitude & bit) == 0 && exponent > 0; bit >>= 1) --exponent;
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0f;
    return static_cast<std::uint8_t>(~(sign | exponent << 4 | mantissa));
}

std::int16_t FromMuLaw(std::uint8_t code) {
    constexpr int kBias = 0x84;
    const int bits = ~code & 0xff;
    const int magnitude = ((((bits & 0x0f) << 3) + kBias) << ((bits >> 4) & 0x07)) - kBias;
    return static_cast<std::int16_t>((bits & 0x80) != 0 ? -magnitude : magnitude);
}

// Full scale is 1.
float Level(std::int16_t sample) {
    return static_cast<float>(sample) / 32768.0f;
}

float Level(std::uint8_t code) {
    static const std::array<float, 256> kLevels = [] {
        std::array<float, 256> levels{};
        for (int code = 0; code < 256; ++code) levels[code] = Level(FromMuLaw(static_cast<std::uint8_t>(code)));
        return levels;
    }();
    return kLevels[code];
}

}  // namespace

// A voice as the mix sees it. The game's thread sets how it is to be heard and feeds a stream; the mix moves it on.
struct SoundOutput::Playing {
    int channels = 1;
    // Frames of the clip for a frame of the output, at pitch 1.
    double step = 1;
    bool loop = false;
    // A clip decoded whole, or the pieces of a stream still to be heard, the oldest first.
    std::shared_ptr<const Samples> whole;
    std::deque<std::vector<std::int16_t>> pieces;

    float gain = 0;
    float pitch = 1;
    float pan = 0;
    bool started = false;
    bool paused = false;

    // In frames of the clip, or of the oldest piece.
    double position = 0;
    bool ended = false;
    // As heard at the end of the last mix, so that a change of gain or side glides over the next one and never clicks.
    Vec2 heardGains{0};
    bool isHeard = false;

    std::int64_t WholeFrames() const {
        return std::visit([this](const auto& samples) { return static_cast<std::int64_t>(samples.size()) / channels; },
                          *whole);
    }

    // Silence past the end.
    float At(std::int64_t frame, int channel) const {
        if (whole) {
            const std::int64_t frames = WholeFrames();
            if (frame >= frames) {
                if (!loop || frames == 0) return 0;
                frame %= frames;
            }
            return std::visit([&](const auto& samples) { return Level(samples[frame * channels + channel]); }, *whole);
        }
        for (const std::vector<std::int16_t>& piece : pieces) {
            const auto frames = static_cast<std::int64_t>(piece.size()) / channels;
            if (frame < frames) return Level(piece[frame * channels + channel]);
            frame -= frames;
        }
        return 0;
    }

    // A stereo clip goes to the speakers as it is. A mono one is heard from where it is: `pan` is its offset to the
    // right for one ahead, so it lies up to 45 degrees to a side.
    Vec2 WantedGains() const {
        if (channels == 2) return Vec2(gain);
        const float side = pan / std::sqrt(1 + pan * pan);
        const auto speaker = [](float towards) {
            return std::max(0.0f, kAhead + towards * (kTowards + towards * kBend));
        };
        return gain * Vec2(speaker(-side), speaker(side));
    }

    // Moves past what was heard; false once nothing is left to hear for now.
    bool Advance(double frames) {
        position += frames;
        if (whole) {
            const std::int64_t length = WholeFrames();
            if (loop && length > 0) position = std::fmod(position, static_cast<double>(length));
            ended = !loop && position >= static_cast<double>(length);
            return !ended;
        }
        while (!pieces.empty() && position >= static_cast<double>(pieces.front().size() / channels)) {
            position -= static_cast<double>(pieces.front().size() / channels);
            pieces.pop_front();
        }
        return !pieces.empty();
    }

    void MixInto(std::span<float> mix) {
        const Vec2 wanted = WantedGains();
        const Vec2 from = isHeard ? heardGains : wanted;
        heardGains = wanted;
        isHeard = true;
        const double advance = step * pitch;
        const std::size_t frames = mix.size() / 2;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            if (ended || (!whole && pieces.empty())) return;
            const auto first = static_cast<std::int64_t>(position);
            const auto between = static_cast<float>(position - static_cast<double>(first));
            const auto heard = [&](int channel) { return Lerp(At(first, channel), At(first + 1, channel), between); };
            const Vec2 gains = glm::mix(from, wanted, static_cast<float>(frame + 1) / static_cast<float>(frames));
            const Vec2 sound = channels == 2 ? Vec2(heard(0), heard(1)) : Vec2(heard(0));
            mix[2 * frame] += sound.x * gains.x;
            mix[2 * frame + 1] += sound.y * gains.y;
            if (!Advance(advance)) return;
        }
    }
};

std::unique_ptr<SoundOutput> SoundOutput::OpenSpeakers() {
    if (StartSdlPart(SDL_INIT_AUDIO) != 0) {
        LogWarning("no sound device was found ({}); the game will be silent", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SoundOutput> output(new SoundOutput(0, kRecordingRate));
    SDL_AudioSpec wanted{};
    wanted.freq = kRecordingRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SoundOutput::MixForDevice;
    wanted.userdata = output.get();
    // SDL converts from this to whatever the device takes.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output->device == 0) {
        LogWarning("no sound device was found ({}); the game will be silent", SDL_GetError());
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

std::unique_ptr<SoundOutput> SoundOutput::OpenRecorder() {
    return std::unique_ptr<SoundOutput>(new SoundOutput(0, kRecordingRate));
}

SoundOutput::SoundOutput(unsigned device, int rate) : device(device), rate(rate) {}

SoundOutput::~SoundOutput() {
    if (device != 0) SDL_CloseAudioDevice(device);
}

void SoundOutput::MixForDevice(void* output, std::uint8_t* bytes, int length) {
    auto& self = *static_cast<SoundOutput*>(output);
    const std::span mix(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(length) / sizeof(float));
    std::ranges::fill(mix, 0.0f);
    const std::scoped_lock lock(self.mixing);
    self.MixInto(mix);
    for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
}

void SoundOutput::MixInto(std::span<float> mix) {
    for (const std::shared_ptr<Playing>& voice : voices) {
        if (voice->started && !voice->paused) voice->MixInto(mix);
    }
}

std::vector<float> SoundOutput::Record(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))) * 2);
    if (device == 0) {
        const std::scoped_lock lock(mixing);
        MixInto(samples);
    }
    return samples;
}

void SoundOutput::SetSuspended(bool suspended) {
    if (device != 0) SDL_PauseAudioDevice(device, suspended ? 1 : 0);
}

void SoundOutput::Prepare(const SoundClip& clip) {
    if (decoded.contains(clip.file) || decoding.contains(clip.file)) return;
    decoding.try_emplace(clip.file, clip, decoder.Queue(clip));
}

std::shared_ptr<const SoundOutput::Samples> SoundOutput::SamplesOf(const SoundClip& clip) {
    if (const auto found = decoded.find(clip.file); found != decoded.end()) return found->second;
    Prepare(clip);
    const auto pending = decoding.find(clip.file);
    auto samples = std::make_shared<const Samples>(pending->second.second.get());
    decoding.erase(pending);
    return decoded[clip.file] = std::move(samples);
}

void SoundOutput::TakeDecoded() {
    for (auto pending = decoding.begin(); pending != decoding.end();) {
        auto& [clip, samples] = pending->second;
        if (samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++pending;
            continue;
        }
        decoded[clip.file] = std::make_shared<const Samples>(samples.get());
        pending = decoding.erase(pending);
    }
}

void SoundOutput::Start(const std::shared_ptr<Playing>& playing) {
    const std::scoped_lock lock(mixing);
    voices.push_back(playing);
}

void SoundOutput::Stop(const std::shared_ptr<Playing>& playing) {
    const std::scoped_lock lock(mixing);
    std::erase(voices, playing);
}

SoundOutput::Decoder::Decoder() : thread([this](const std::stop_token& stop) { Work(stop); }) {}

SoundOutput::Decoder::~Decoder() {
    thread.request_stop();
    thread.join();
}

std::future<SoundOutput::Samples> SoundOutput::Decoder::Queue(const SoundClip& clip) {
    // A copy: the clip may be released before its turn comes.
    std::packaged_task<Samples()> task([clip = clip]() -> Samples {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(clip.frames) * clip.channels);
        samples.resize(SoundDecoder(clip.file).Read(samples, false));
        if (!clip.isCompact) return samples;
        std::vector<std::uint8_t> compacted(samples.size());
        std::ranges::transform(samples, compacted.begin(), MuLaw);
        return compacted;
    });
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
        task();
    }
}

Voice::Voice(SoundOutput& output, std::shared_ptr<SoundClip> played, bool loop)
    : output(output), clip(std::move(played)), loop(loop), playing(std::make_shared<SoundOutput::Playing>()) {
    playing->channels = clip->channels;
    playing->step = static_cast<double>(clip->rate) / output.rate;
    playing->loop = loop && !clip->IsStreamed();
    if (clip->IsStreamed()) {
        stream = std::make_unique<SoundDecoder>(clip->file);
    } else {
        playing->whole = output.SamplesOf(*clip);
    }
    output.Start(playing);
}

Voice::~Voice() {
    output.Stop(playing);
}

void Voice::Update(float gain, float pitch, float pan, bool paused) {
    std::size_t queued = 0;
    {
        const std::scoped_lock lock(output.mixing);
        playing->gain = gain;
        playing->pitch = pitch;
        playing->pan = pan;
        playing->paused = paused;
        playing->started |= !paused;
        queued = playing->pieces.size();
        if (!stream) finished = playing->ended;
    }
    if (!stream) return;
    bool hasMore = true;
    for (int i = 0; i < kPiecesPerUpdate && queued + i < kStreamPieces; ++i) {
        std::vector<std::int16_t> piece(static_cast<std::size_t>(kFramesPerPiece) * clip->channels);
        piece.resize(stream->Read(piece, loop));
        if (piece.empty()) {
            hasMore = false;
            break;
        }
        const std::scoped_lock lock(output.mixing);
        playing->pieces.push_back(std::move(piece));
    }
    const std::scoped_lock lock(output.mixing);
    finished = !hasMore && playing->pieces.empty();
}

}  // namespace engine
