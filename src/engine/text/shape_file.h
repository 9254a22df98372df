#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/distance_field.h"

namespace engine {

// A letter at no size in particular, from which it is drawn at any.
struct LetterShape {
    DistanceField field;
    Vec2 origin{0};  // within the field, y down
};

using LetterShapes = std::unordered_map<char32_t, LetterShape>;

// Letter shapes kept from one start to the next, for making them is the slowest part of the first text shown. The key
// names all that the shapes depend on; a file with another key, or damaged in any way, reads as holding none.
class ShapeFile {
public:
    // With no path, nothing is kept.
    ShapeFile(std::filesystem::path path, std::string key, DistanceField::Reach reach);

    LetterShapes Read() const;
    // In place of what was there. A file that can't be written is left out, as the shapes can always be made again.
    void Write(const std::vector<std::pair<char32_t, const LetterShape*>>& shapes) const;

private:
    std::filesystem::path path;
    std::string key;
    DistanceField::Reach reach;
};

}  // namespace engine
