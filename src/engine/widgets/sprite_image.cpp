/*
 * Finds sprites by name, keeps them in one shared library, and works out how their nine slices lie
 * over an area. The grid is the common ground: the outline of the solid pixels is computed once in
 * the sprite's own grid, then carried slice by slice onto the grid of whatever area is asked for.
 */
#include "engine/widgets/sprite_image.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr float kHullSamples = 64;  // along the longer side

std::map<std::string, float> ReadDetail() {
    const Data data = LoadData("sprites/soft.yaml");
    auto detail = ReadAs<std::map<std::string, float>>(data);
    for (const auto& [name, share] : detail) {
        if (!(share > 0 && share <= 1))
            data[name].Fail("a sprite's detail is a share of its size, above 0 and at most 1");
    }
    return detail;
}

struct SpriteLibrary {
    std::map<std::string, Vec4> borders = ReadAs<std::map<std::string, Vec4>>(LoadData("sprites/borders.yaml"));
    std::map<std::string, float> detail = ReadDetail();
    // An empty optional records a name without a file, so it is searched for once. Pointers to the
    // images stay valid as the map grows, since an unordered_map does not move its elements.
    std::unordered_map<std::string, std::optional<SpriteImage>> byName;
};

float MapBetweenGrids(float value, int axis, const SpriteImage::Grid& from, const SpriteImage::Grid& to) {
    // With grid lines at 0, 10, 90, 100 mapped to 0, 10, 190, 200, the value 50 is halfway through
    // the middle slice and lands on 100, while 95 lands on 195. A slice without length maps to its
    // start.
    const int slice = value < from[1][axis] ? 0 : value <= from[2][axis] ? 1 : 2;
    const float length = from[slice + 1][axis] - from[slice][axis];
    return Lerp(to[slice][axis], to[slice + 1][axis], length > 0 ? (value - from[slice][axis]) / length : 0);
}

}  // namespace

SpriteImage* SpriteImage::Find(const std::string& name) {
    SpriteLibrary& library = Shared<SpriteLibrary>();
    const auto [entry, isNew] = library.byName.try_emplace(name);
    std::optional<SpriteImage>& image = entry->second;
    if (isNew) {
        // The svg wins when both files exist.
        for (const char* extension : {"svg", "png"}) {
            const std::string path = fmt::format("sprites/{}.{}", name, extension);
            if (!image && ResourceExists(path)) {
                const auto detail = library.detail.find(name);
                image.emplace(path, library.borders[name], detail == library.detail.end() ? 1 : detail->second);
            }
        }
        // This search looks for a twin of the twin in turn, and ends at the first name without a
        // file. It adds entries to the map while `image` still refers to one, which a rehash
        // leaves intact.
        if (image) image->pressedTwin = Find(name + "_pressed");
    }
    return image ? &*image : nullptr;
}

SpriteImage& SpriteImage::Named(const std::string& name) {
    SpriteImage* image = Find(name);
    if (!image) throw DataError(fmt::format("unknown sprite '{}'", name));
    return *image;
}

void SpriteImage::CheckName(const std::string& name, const Data& where) {
    if (!name.empty() && !Find(name)) where.Fail(fmt::format("unknown sprite '{}'", name));
}

// Borders come as left, top, right, bottom. With y up, the low corner takes left and bottom, the
// high one right and top.
SpriteImage::SpriteImage(std::string file, Vec4 borders, float detail)
    : path(std::move(file)), lowBorder(borders.x, borders.w), highBorder(borders.z, borders.y), detail(detail) {
    const auto texture = Texture::Load(path);
    size = Vec2(texture->Width(), texture->Height());
}

float SpriteImage::BorderScale(Vec2 area) const {
    const Vec2 borders = lowBorder + highBorder;
    // A sprite that is sliced one way only, such as a ribbon, is scaled as a whole to fit the other way.
    const float unsliced = borders.x == 0 ? area.x / size.x : borders.y == 0 ? area.y / size.y : 1;
    // The floor avoids a division by 0, and gives a missing border so much room that it does not
    // decide the minimum. Two borders of 20 in an area 30 wide scale by 0.75, to 15 each.
    const Vec2 room = area / glm::max(borders, Vec2(1e-3f));
    return std::min({unsliced, room.x, room.y});
}

SpriteImage::Grid SpriteImage::GridOver(const Rect& area) const {
    const Vec2 low(area.x, area.y), extent(area.width, area.height);
    const float scale = BorderScale(extent);
    return {low, low + lowBorder * scale, low + extent - highBorder * scale, low + extent};
}

float SpriteImage::Magnification(Vec2 area) const {
    // Without borders the whole picture stretches, so the axis that is enlarged more counts.
    if (lowBorder + highBorder != Vec2(0)) return BorderScale(area);
    return std::max(area.x / size.x, area.y / size.y);
}

Outline SpriteImage::OutlineOver(const Rect& area) {
    if (!hull) {
        const Image image = File().Decode(kHullSamples / std::max(size.x, size.y));
        // Sprite pixels per sample, so that the hull is kept in the units of OwnGrid.
        const Vec2 step = size / Vec2(image.width, image.height);
        std::vector<Vec2> solid;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Takes the centre of each sample that is at least about half opaque. Image rows
                // run downwards, so y is flipped.
                if (image.At(x, y).a >= 128) solid.push_back(Vec2(x + 0.5f, image.height - y - 0.5f) * step);
            }
        }
        hull = ConvexHull(std::move(solid));
    }
    if (area.width <= 0 || area.height <= 0) return {};
    const Grid from = OwnGrid(), to = GridOver(area);
    Outline outline;
    for (const Vec2& corner : *hull) {
        outline.emplace_back(MapBetweenGrids(corner.x, 0, from, to), MapBetweenGrids(corner.y, 1, from, to));
    }
    // Slices stretch by different amounts, which can bend a convex outline inwards at the borders.
    // A second hull makes it convex again.
    return ConvexHull(std::move(outline));
}

}  // namespace engine
