#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <variant>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"

namespace engine {

// Where the mix goes: the system's speakers, through SDL, or memory. The game mixes its voices itself, which costs a
// few kilobytes a voice where a general sound library sets aside megabytes for hundreds of them.
class SoundOutput {
public:
    static constexpr int kRecordingRate = 44100;

    // The system's speakers. Null, with a warning, when there are none.
    static std::unique_ptr<SoundOutput> OpenSpeakers();
    // Mixes into memory, and only as far as Record asks.
    static std::unique_ptr<SoundOutput> OpenRecorder();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // The next stretch of a recorder's mix: left and right in turn, with 1 as full scale.
    std::vector<float> Record(float seconds);
    // Holds everything where it is.
    void SetSuspended(bool suspended);
    // Starts decoding a clip that is not streamed on a thread of its own, so that loading need not wait for it.
    void Prepare(const SoundClip& clip);
    // Moves the clips decoded since the last call to where voices find them. Main thread only.
    void TakeDecoded();

private:
    friend class Voice;

    // 16-bit, or for a compact clip 8-bit mu-law.
    using Samples = std::variant<std::vector<std::int16_t>, std::vector<std::uint8_t>>;
    struct Playing;

    // Decodes one clip after another, in the order asked, on one thread.
    class Decoder {
    public:
        Decoder();
        ~Decoder();
        Decoder(const Decoder&) = delete;
        Decoder& operator=(const Decoder&) = delete;

        std::future<Samples> Queue(const SoundClip& clip);

    private:
        void Work(const std::stop_token& stop);

        std::mutex mutex;
        std::condition_variable_any wake;
        std::deque<std::packaged_task<Samples()>> waiting;
        std::jthread thread;
    };

    // `device` is an SDL audio device, or 0 for a recorder.
    SoundOutput(unsigned device, int rate);
    // The samples of a clip that is not streamed. It waits for the clip's decoding, if that is still going on.
    std::shared_ptr<const Samples> SamplesOf(const SoundClip& clip);
    void Start(const std::shared_ptr<Playing>& playing);
    void Stop(const std::shared_ptr<Playing>& playing);
    // Adds every voice into `mix`, which holds left and right in turn. Under the lock.
    void MixInto(std::span<float> mix);
    static void MixForDevice(void* output, std::uint8_t* bytes, int length);

    unsigned device;
    int rate;
    std::map<std::filesystem::path, std::shared_ptr<const Samples>> decoded;
    std::map<std::filesystem::path, std::pair<SoundClip, std::future<Samples>>> decoding;
    Decoder decoder;
    // What the device's thread shares with the game's.
    std::mutex mixing;
    std::vector<std::shared_ptr<Playing>> voices;
};

// One clip being played on the output.
class Voice {
public:
    Voice(SoundOutput& output, std::shared_ptr<SoundClip> clip, bool loop);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Call it every frame: it also starts the voice and keeps a stream fed. `pan` runs from -1 (left) to 1.
    void Update(float gain, float pitch, float pan, bool paused);
    bool HasFinished() const { return finished; }

private:
    SoundOutput& output;
    std::shared_ptr<SoundClip> clip;
    bool loop;
    bool finished = false;
    std::shared_ptr<SoundOutput::Playing> playing;
    std::unique_ptr<SoundDecoder> stream;
};

}  // namespace engine
