#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// The size that a PNG's or JPEG's header claims.
std::optional<glm::ivec2> MeasureBitmap(std::string_view bytes);

// A picture resource, read and measured but not decoded.
struct PictureFile {
    // Throws DataError for a missing file, an unknown format, or a size out of bounds.
    explicit PictureFile(const std::string& path);

    // An SVG is drawn at `svgScale` times its own size. Safe on any thread. Throws DataError.
    Image Decode(float svgScale = 1) const;

    std::string path;
    std::string bytes;
    glm::ivec2 size{0};
    bool isSvg = false;
};

}  // namespace engine
