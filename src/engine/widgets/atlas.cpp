#include "engine/widgets/atlas.h"

#include <algorithm>
#include <future>
#include <utility>

#include "engine/core/parallel.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"
#include "engine/text/font.h"
#include "engine/widgets/sprite_image.h"

namespace engine {
namespace {

// Sizes are rounded to these steps, so that a widget that grows makes a few pictures and not one per frame.
constexpr float kSpriteStepsPerDoubling = 6;
constexpr float kGlyphStepsPerTexel = 4;
constexpr float kLongestSpriteSide = 2048;
constexpr int kShelfHeightStep = 8;
constexpr std::size_t kMostTexels = 48 << 20;

// Repeats the outermost pixels once, so that filtering never reaches a neighbour in the atlas.
Image WithGutter(const Image& image) {
    Image padded(image.width + 2, image.height + 2);
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x) {
            padded.At(x, y) = image.At(std::clamp(x - 1, 0, image.width - 1), std::clamp(y - 1, 0, image.height - 1));
        }
    }
    return padded;
}

Atlas::SpriteRegion::Slice Survey(const Image& image, Vec2 low, Vec2 high) {
    Atlas::SpriteRegion::Slice slice;
    const glm::ivec2 size(image.width, image.height);
    const glm::ivec2 first = glm::min(glm::ivec2(low * Vec2(size)), size - 1);
    const glm::ivec2 end = glm::min(glm::ivec2(glm::ceil(high * Vec2(size))), size);
    slice.color = image.At(first.x, size.y - 1 - first.y);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const Pixel pixel = image.At(x, size.y - 1 - y);
            slice.isBlank &= pixel.a == 0;
            slice.isOpaque &= pixel.a == 255;
            slice.isPlain &= pixel == slice.color;
        }
    }
    return slice;
}

}  // namespace

bool Atlas::Prepare(float newPixelScale) {
    // What the scene before showed, such as a loading screen, would otherwise be kept for good.
    const std::int64_t newSceneLoadFrame = Shared<GameClock>().sceneLoadFrame;
    if (newPixelScale == pixelScale && newSceneLoadFrame == sceneLoadFrame && texels < kMostTexels) return false;
    *this = {};
    pixelScale = newPixelScale;
    sceneLoadFrame = newSceneLoadFrame;
    pageSide = pixelScale > 0.6f ? 2048 : 1024;
    return true;
}

Atlas::SpriteKey Atlas::KeyOf(const SpriteImage& image, float scale) const {
    const Vec2 size = image.Size();
    scale = std::clamp(scale, 2 / std::min(size.x, size.y), kLongestSpriteSide / std::max(size.x, size.y));
    return {&image, static_cast<int>(std::ceil(std::log2(scale / pixelScale) * kSpriteStepsPerDoubling - 0.1f))};
}

float Atlas::ScaleOf(SpriteKey key) const {
    return pixelScale * std::exp2(static_cast<float>(key.second) / kSpriteStepsPerDoubling);
}

const Atlas::SpriteRegion& Atlas::RegionOf(const SpriteImage& image, float scale) {
    const SpriteKey key = KeyOf(image, scale);
    const auto found = sprites.find(key);
    if (found != sprites.end()) return found->second;
    const PictureFile file = image.File();
    return AddSprite(key, file, file.Decode(ScaleOf(key)));
}

void Atlas::Expect(const SpriteImage& image, float scale) {
    const SpriteKey key = KeyOf(image, scale);
    if (!sprites.contains(key) && std::ranges::find(expected, key) == expected.end()) expected.push_back(key);
}

// The sprites are drawn on other threads while the letters are made, and added after them.
void Atlas::AddExpected() {
    const std::vector<SpriteKey> keys = std::exchange(expected, {});
    std::vector<PictureFile> files;
    for (const SpriteKey& key : keys) files.push_back(key.first->File());
    std::vector<Image> pictures(keys.size());
    std::future<void> drawing = std::async(std::launch::async, [&] {
        RunInParallel(keys.size(), [&](std::size_t i) { pictures[i] = files[i].Decode(ScaleOf(keys[i])); });
    });
    AddExpectedGlyphs();
    drawing.get();
    for (std::size_t i = 0; i < keys.size(); ++i) AddSprite(keys[i], files[i], std::exchange(pictures[i], {}));
}

const Atlas::SpriteRegion& Atlas::AddSprite(SpriteKey key, const PictureFile& file, const Image& pixels) {
    const SpriteImage& image = *key.first;
    const Vec2 size = image.Size();
    SpriteRegion region{Add(pixels, [file, scale = ScaleOf(key)] { return file.Decode(scale); }), {}};
    const SpriteImage::Grid grid = image.OwnGrid();
    for (int i = 0; i < 9; ++i) {
        const Vec2 low(grid[i % 3].x, grid[i / 3].y), high(grid[i % 3 + 1].x, grid[i / 3 + 1].y);
        region.slices[i] = Survey(pixels, low / size, high / size);
    }
    return sprites[key] = region;
}

namespace {

int GlyphSteps(float length) {
    return static_cast<int>(std::lround(length * kGlyphStepsPerTexel));
}

}  // namespace

const Atlas::GlyphRegion& Atlas::RegionOf(Font& font, char32_t code, float size, float outline) {
    const GlyphKey key{&font, code, GlyphSteps(size), GlyphSteps(outline)};
    const auto found = glyphs.find(key);
    return found != glyphs.end() ? found->second : AddGlyph(key, {size, outline}, font.Render(code, size, outline));
}

void Atlas::Expect(Font& font, char32_t code, float size, float outline) {
    const GlyphKey key{&font, code, GlyphSteps(size), GlyphSteps(outline)};
    const bool isNoted =
        std::ranges::find(expectedGlyphs, key, &std::pair<GlyphKey, GlyphSize>::first) != expectedGlyphs.end();
    if (!glyphs.contains(key) && !isNoted) expectedGlyphs.push_back({key, {size, outline}});
}

const Atlas::GlyphRegion& Atlas::AddGlyph(GlyphKey key, GlyphSize drawn, const GlyphImage& glyph) {
    GlyphRegion& region = glyphs[key];
    const auto& [image, topLeft] = glyph;
    if (image.width == 0) return region;
    const Vec2 corner(topLeft.x, topLeft.y - image.height), extent(image.width, image.height);
    const auto redraw = [font = std::get<Font*>(key), code = std::get<char32_t>(key), drawn] {
        return font->Render(code, drawn.size, drawn.outline).image;
    };
    region = {Add(image, redraw), {corner.x, corner.y, extent.x, extent.y}};
    return region;
}

// The letters' shapes are made first, for that is what changes a font; then every letter can be drawn at once.
void Atlas::AddExpectedGlyphs() {
    const auto noted = std::exchange(expectedGlyphs, {});
    std::map<Font*, std::u32string> codesByFont;
    for (const auto& [key, drawn] : noted) codesByFont[std::get<Font*>(key)] += std::get<char32_t>(key);
    for (const auto& [font, codes] : codesByFont) font->MakeShapes(codes);
    std::vector<GlyphImage> images(noted.size());
    RunInParallel(noted.size(), [&](std::size_t i) {
        const auto& [key, drawn] = noted[i];
        images[i] = std::get<Font*>(key)->RenderMade(std::get<char32_t>(key), drawn.size, drawn.outline);
    });
    for (std::size_t i = 0; i < noted.size(); ++i) AddGlyph(noted[i].first, noted[i].second, images[i]);
}

Atlas::Region Atlas::Add(const Image& image, std::function<Image()> redraw) {
    if (std::max(image.width, image.height) > pageSide / 4)
        return {&AddTexture(image, std::move(redraw)), {0, 0}, {1, 1}};

    const Image padded = WithGutter(image);
    Shelf& shelf = ShelfFor(padded.width, padded.height);
    shelf.page->Update(padded, shelf.usedWidth, shelf.top);
    pages.at(shelf.page)
        ->push_back({[redraw = std::move(redraw)] { return WithGutter(redraw()); }, shelf.usedWidth, shelf.top});
    const Vec2 topLeft(shelf.usedWidth + 1, shelf.top + 1);
    shelf.usedWidth += padded.width;
    return {shelf.page, topLeft / Vec2(pageSide), (topLeft + Vec2(image.width, image.height)) / Vec2(pageSide)};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    height = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    for (Shelf& shelf : shelves) {
        const bool suits = shelf.height >= height && shelf.height * 3 <= height * 4;
        if (suits && shelf.usedWidth + width <= pageSide) return shelf;
    }
    const int top = shelves.empty() ? pageSide : shelves.back().top + shelves.back().height;
    if (top + height <= pageSide) return shelves.emplace_back(Shelf{shelves.back().page, top, height, 0});
    return shelves.emplace_back(Shelf{&AddPage(), 0, height, 0});
}

Texture& Atlas::AddPage() {
    auto placements = std::make_shared<Placements>();
    const auto draw = [placements, side = pageSide] {
        Image page(side, side);
        for (const Placement& placement : *placements) page.Paste(placement.draw(), placement.x, placement.y);
        return page;
    };
    Texture& page = AddTexture(Image(pageSide, pageSide), draw);
    pages.emplace(&page, std::move(placements));
    return page;
}

Texture& Atlas::AddTexture(Image image, std::function<Image()> redraw) {
    texels += image.pixels.size();
    return *textures.emplace_back(Texture::Redrawable(std::move(image), std::move(redraw), false));
}

}  // namespace engine
