/*
 * Reads a clip's length and format from its Ogg Vorbis file without decoding the samples, then
 * offers the clip to the mixer. SoundDecoder does the decoding, in one go for short clips and
 * piece by piece for streamed ones, and keeps its place in the file between reads.
 */
#include "engine/audio/sound_clip.h"

#include <bit>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/audio/mixer.h"
#include "engine/core/resources.h"
#include "engine/scene/fields.h"

namespace engine {

std::shared_ptr<SoundClip> SoundClip::Load(const std::string& path) {
    auto clip = std::make_shared<SoundClip>();
    clip->file = ResourceFile(path);
    const SoundDecoder decoder(clip->file);
    const vorbis_info& info = *ov_info(decoder.stream.get(), -1);
    clip->frames = ov_pcm_total(decoder.stream.get(), -1);
    clip->channels = info.channels;
    clip->rate = static_cast<int>(info.rate);
    // ov_pcm_total gives a negative number when it fails, which this catches as well.
    if (clip->frames <= 0 || clip->channels > 2) throw DataError(path + " is empty, or is neither mono nor stereo");
    const auto compact = ReadAs<std::vector<std::string>>(LoadData("sounds/compact.yaml"));
    clip->isCompact = std::ranges::find(compact, std::filesystem::path(path).stem().string()) != compact.end();
    // Comes last, because Prepare judges the length by frames and rate and may copy the clip.
    Shared<Mixer>().Prepare(*clip);
    return clip;
}

SoundDecoder::SoundDecoder(const std::filesystem::path& file) : stream(std::make_unique<OggVorbis_File>()) {
    if (ov_fopen(file.c_str(), stream.get()) != 0) throw DataError(file.string() + " is not an Ogg Vorbis file");
}

SoundDecoder::~SoundDecoder() {
    ov_clear(stream.get());
}

std::size_t SoundDecoder::Read(std::span<std::int16_t> samples, bool loop) {
    constexpr int kBigEndian = std::endian::native == std::endian::big;
    std::size_t written = 0;
    // Set while a rewind has yielded nothing yet, so that a file without readable samples ends the
    // loop instead of rewinding for ever.
    bool justRewound = false;
    while (written < samples.size()) {
        const auto rest = samples.subspan(written);
        // ov_read may return less than was asked for, and counts in bytes: 4096 bytes are 2048
        // samples, or 1024 stereo frames.
        const long bytes = ov_read(stream.get(), reinterpret_cast<char*>(rest.data()),
                                   static_cast<int>(rest.size_bytes()), kBigEndian, sizeof(std::int16_t), 1, nullptr);
        if (bytes > 0) {
            written += static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
            justRewound = false;
        } else if (loop && !justRewound) {
            Rewind();
            justRewound = true;
        } else {
            break;
        }
    }
    return written;
}

void SoundDecoder::Rewind() {
    ov_raw_seek(stream.get(), 0);
}

}  // namespace engine
