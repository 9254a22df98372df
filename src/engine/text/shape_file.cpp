/*
 * Keeps letter shapes in one binary file and reads them back. The bytes are the magic, the key's
 * length and the key, the number of letters, then for each its code, width, height, origin and
 * steps, and last a checksum of all before it. Write appends these in the order in which Read
 * takes them, so a change to one needs the same change in the other. Read gives back all the
 * letters or, at the first thing amiss, an empty map.
 */
#include "engine/text/shape_file.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "BDSHAPE1";

// Eight bytes at a time, for the file is read at every start; any damage changes it.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    const auto mix = [&hash](std::uint64_t word) {
        // Both steps can be undone, as the multiplier is odd, so two inputs of one length that
        // differ in a single word never end in the same hash.
        hash = (hash ^ word) * 0x100000001b3;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    // Whole words first, then the rest singly: 20 bytes are mixed as two words and four bytes.
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        mix(word);
    }
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and hash
    // differently elsewhere.
    for (; at < bytes.size(); ++at) mix(static_cast<unsigned char>(bytes[at]));
    return hash;
}

// Copies the value's memory as it is, in the machine's own byte order, so Value must be a plain
// type of the size that Take expects.
template <class Value>
void Append(std::string& bytes, const Value& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads from the front of what is left; a read past the end fails, and so do all after it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : left(bytes) {}

    template <class Value>
    std::optional<Value> Take() {
        Value value;
        if (left.size() < sizeof value) return std::nullopt;
        std::memcpy(&value, left.data(), sizeof value);
        left.remove_prefix(sizeof value);
        return value;
    }

    // The result points into the bytes given to the constructor, which must outlive it.
    std::optional<std::string_view> TakeBytes(std::size_t count) {
        if (left.size() < count) return std::nullopt;
        const std::string_view taken = left.substr(0, count);
        left.remove_prefix(count);
        return taken;
    }

    bool IsAtEnd() const { return left.empty(); }

private:
    std::string_view left;
};

}  // namespace

ShapeFile::ShapeFile(std::filesystem::path path, std::string key, DistanceField::Reach reach)
    : path(std::move(path)), key(std::move(key)), reach(reach) {}

LetterShapes ShapeFile::Read() const {
    if (path.empty()) return {};
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    // At least 16 bytes, so that cutting the checksum off below can't wrap around.
    if (error || length < kMagic.size() + sizeof(std::uint64_t)) return {};
    std::string bytes(length, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(length))) return {};
    const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - sizeof(std::uint64_t));
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (Checksum(body) != stored) return {};

    Reader reader(body);
    const auto magic = reader.TakeBytes(kMagic.size());
    const auto keyLength = reader.Take<std::uint32_t>();
    // A failed TakeBytes gives no value, which equals neither the magic nor the key.
    if (magic != kMagic || !keyLength || reader.TakeBytes(*keyLength) != key) return {};
    const auto count = reader.Take<std::uint32_t>();
    if (!count) return {};
    LetterShapes shapes;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto code = reader.Take<char32_t>();
        const auto width = reader.Take<std::int32_t>(), height = reader.Take<std::int32_t>();
        const auto x = reader.Take<float>(), y = reader.Take<float>();
        // Negative sides are refused before the cast below, which would turn -1 into a huge count.
        if (!code || !width || !height || !x || !y || *width < 0 || *height < 0) return {};
        const auto steps = reader.TakeBytes(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height));
        if (!steps) return {};
        // The reach is not in the file but comes from the constructor, so the key has to change
        // with it.
        shapes[*code] = {DistanceField({*width, *height}, reach, {steps->begin(), steps->end()}), {*x, *y}};
    }
    if (!reader.IsAtEnd()) return {};
    return shapes;
}

void ShapeFile::Write(const std::vector<std::pair<char32_t, const LetterShape*>>& shapes) const {
    if (path.empty()) return;
    std::string bytes(kMagic);
    Append(bytes, static_cast<std::uint32_t>(key.size()));
    bytes += key;
    Append(bytes, static_cast<std::uint32_t>(shapes.size()));
    for (const auto& [code, shape] : shapes) {
        Append(bytes, code);
        Append(bytes, static_cast<std::int32_t>(shape->field.Size().x));
        Append(bytes, static_cast<std::int32_t>(shape->field.Size().y));
        Append(bytes, shape->origin.x);
        Append(bytes, shape->origin.y);
        const std::vector<std::uint8_t>& steps = shape->field.Steps();
        bytes.append(reinterpret_cast<const char*>(steps.data()), steps.size());
    }
    // The checksum is worked out before Append adds it, so it covers everything but itself.
    Append(bytes, Checksum(bytes));

    // Written whole beside it and then put in its place, so that a game stopped halfway leaves no half of a file.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The process id keeps two running games from writing to the same partial file.
    const std::filesystem::path partial = path.string() + "." + std::to_string(getpid());
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a full disk, and a file that never opened fails here too, as when
        // the directory could not be made.
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(partial, error);
            LogInfo("letter shapes can't be kept in {}", path.string());
            return;
        }
    }
    // The stream is closed by now, and the partial file lies in the same directory, so the rename
    // replaces the old file in one step.
    std::filesystem::rename(partial, path, error);
    if (error) std::filesystem::remove(partial, error);
}

}  // namespace engine
