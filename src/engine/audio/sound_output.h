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

// Where the mix goes, through OpenAL. Only one exists at a time: it owns the current context.
class SoundOutput {
public:
    static constexpr int kRecordingRate = 44100;

    // The system's speakers. Null, with a warning, when there are none.
    static std::unique_ptr<SoundOutput> OpenSpeakers() { return Open(false); }
    // Mixes into memory, and only as far as Record asks.
    static std::unique_ptr<SoundOutput> OpenRecorder() { return Open(true); }
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // The next stretch of a recorder's mix: left and right in turn, with 1 as full scale.
    std::vector<float> Record(float seconds);
    // Holds everything where it is.
    void SetSuspended(bool suspended);
    // Starts decoding a clip that is not streamed on a thread of its own, so that loading need not wait for it.
    void Prepare(const SoundClip& clip);
    // The OpenAL buffer of a clip that is not streamed. It waits for the clip's decoding, if that is still going on.
    unsigned BufferOf(const SoundClip& clip);
    // Hands the clips decoded since the last call to OpenAL, which keeps its own copy. Main thread only.
    void TakeDecoded();

private:
    // 16-bit, or for a compact clip 8-bit mu-law.
    using Samples = std::variant<std::vector<std::int16_t>, std::vector<std::uint8_t>>;

    // Decodes one clip after another, in the order asked, on one thread.
    class Decoder {
    public:
        Decoder();
        ~Decoder();
        Decoder(const Decoder&) = delete;
        Decoder& operator=(const Decoder&) = delete;

        std::future<Samples> Queue(const SoundClip& clip, bool compact);

    private:
        void Work(const std::stop_token& stop);

        std::mutex mutex;
        std::condition_variable_any wake;
        std::deque<std::packaged_task<Samples()>> waiting;
        std::jthread thread;
    };

    explicit SoundOutput(bool isRecorder);
    static std::unique_ptr<SoundOutput> Open(bool isRecorder);
    bool IsKeptCompact(const SoundClip& clip) const { return clip.isCompact && takesMuLaw; }
    unsigned Store(const SoundClip& clip, const Samples& samples);

    bool isRecorder;
    bool takesMuLaw;
    std::map<std::filesystem::path, unsigned> buffers;
    std::map<std::filesystem::path, std::pair<SoundClip, std::future<Samples>>> decoding;
    Decoder decoder;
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
    bool Queue(unsigned buffer);

    std::shared_ptr<SoundClip> clip;
    bool loop;
    bool finished = false;
    unsigned source = 0;
    std::unique_ptr<SoundDecoder> stream;
    std::vector<unsigned> streamBuffers;
    std::vector<unsigned> idleBuffers;
};

}  // namespace engine
