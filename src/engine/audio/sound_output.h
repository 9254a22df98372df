#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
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
    // The OpenAL buffer of a clip that is not streamed.
    unsigned BufferOf(const SoundClip& clip);

private:
    explicit SoundOutput(bool isRecorder) : isRecorder(isRecorder) {}
    static std::unique_ptr<SoundOutput> Open(bool isRecorder);

    bool isRecorder;
    std::map<std::filesystem::path, unsigned> buffers;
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
