#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace engine {

// An Ogg Vorbis file, mono or stereo; in data, its path.
class SoundClip {
public:
    static std::shared_ptr<SoundClip> Load(const std::string& path);

    // Music is decoded as it plays; anything shorter is decoded once.
    bool IsStreamed() const { return Seconds() > 15; }
    float Seconds() const { return static_cast<float>(frames) / static_cast<float>(rate); }

    std::filesystem::path file;
    // Kept by OpenAL in 8 bits instead of 16, for half the memory: one that sounds/compact.yaml lists.
    bool isCompact = false;
    std::int64_t frames = 0;
    int channels = 0;
    int rate = 0;
};

class SoundDecoder {
public:
    // Throws DataError.
    explicit SoundDecoder(const std::filesystem::path& file);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Fills the buffer with interleaved samples, going on from the start when it loops. Returns how many it wrote.
    std::size_t Read(std::span<std::int16_t> samples, bool loop);
    void Rewind();

private:
    friend class SoundClip;

    std::unique_ptr<OggVorbis_File> stream;
};

}  // namespace engine
