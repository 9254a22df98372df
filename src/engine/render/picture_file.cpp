#include "engine/render/picture_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// -1 beyond the end of the bytes.
int BigEndian16(std::string_view bytes, std::size_t at) {
    if (at + 2 > bytes.size()) return -1;
    return static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
}

std::optional<glm::ivec2> MeasurePng(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    if (BigEndian16(bytes, 16) != 0 || BigEndian16(bytes, 20) != 0) return std::nullopt;
    return glm::ivec2(BigEndian16(bytes, 18), BigEndian16(bytes, 22));
}

// Walks the segments up to the one that starts the frame.
std::optional<glm::ivec2> MeasureJpeg(std::string_view bytes) {
    for (std::size_t at = 2; at + 9 <= bytes.size(); at += 2 + BigEndian16(bytes, at + 2)) {
        const int marker = BigEndian16(bytes, at);
        const bool isFrame = marker >= 0xffc0 && marker <= 0xffc2;
        if (isFrame) return glm::ivec2(BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5));
        const bool isTableOrNote = marker == 0xffc4 || marker == 0xffdb || marker == 0xffdd || marker == 0xfffe ||
                                   (marker >= 0xffe0 && marker <= 0xffef);
        if (!isTableOrNote) break;
    }
    return std::nullopt;
}

std::optional<glm::ivec2> MeasureSvg(std::string_view text) {
    const auto start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(start, text.find('>', start) - start);
    const auto attribute = [tag](std::string_view name) {
        float value = 0;
        for (auto at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            if (tag[at - 1] == '-') continue;  // stroke-width
            const std::string_view quoted = tag.substr(at + name.size());
            if (!quoted.empty()) std::from_chars(quoted.data() + 1, quoted.data() + quoted.size(), value);
        }
        return static_cast<int>(std::ceil(std::clamp(value, 0.0f, 1e6f)));
    };
    return glm::ivec2(attribute("width="), attribute("height="));
}

}  // namespace

std::optional<glm::ivec2> MeasureBitmap(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return MeasurePng(bytes);
    if (bytes.starts_with("\xff\xd8")) return MeasureJpeg(bytes);
    return std::nullopt;
}

PictureFile::PictureFile(const std::string& path) : path(path), isSvg(path.ends_with(".svg")) {
    std::ostringstream content;
    content << std::ifstream(ResourceFile(path), std::ios::binary).rdbuf();
    bytes = std::move(content).str();

    const auto measured = isSvg ? MeasureSvg(bytes) : MeasureBitmap(bytes);
    if (!measured) throw DataError(fmt::format("{} is not a PNG, JPEG or SVG picture", path));
    size = *measured;
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Image::kMaxSide) {
        throw DataError(fmt::format("{} needs a width and a height from 1 to {}", path, Image::kMaxSide));
    }
}

}  // namespace engine
