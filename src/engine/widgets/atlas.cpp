#include "engine/widgets/atlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/parallel.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"
#include "engine/render/picture_file.h"
#include "engine/text/font.h"
#include "engine/widgets/sprite_image.h"

namespace engine {
namespace {

// Sizes are rounded to these steps, so that a widget that grows makes a few pictures and not one per frame.
constexpr float kSpriteStepsPerDoubling = 6;
// A sprite too large for a page has a texture of its own. One picture of it serves any size up to this many steps
// smaller, a third less at most, so that screens that show it at several sizes keep one.
constexpr int kStepsALargeSpriteServes = 4;
constexpr float kGlyphStepsPerTexel = 4;
constexpr float kLongestSpriteSide = 2048;
constexpr std::size_t kMostTexels = 48 << 20;
// A page is cut down to a whole number of these rows, so that a few letters added later still find room.
constexpr int kPageRows = 64;
// Letters are white, so a texel's colour channels can hold three of them where it would hold one.
constexpr std::size_t kLettersSharingTexels = 3;
// Letters drawn in the time of a sprite, about.
constexpr std::size_t kLettersPerSprite = 8;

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

// Of a letter's picture whose top left corner lies there from its origin, y up: the texels within its clear ring.
Rect WithinRing(glm::ivec2 topLeft, glm::ivec2 size) {
    return {static_cast<float>(topLeft.x + 1), static_cast<float>(topLeft.y - size.y + 1),
            static_cast<float>(size.x - 2), static_cast<float>(size.y - 2)};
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

// The order in which to place pictures so that they pack well.
template <class Picture, class Height>
std::vector<std::size_t> TallestFirst(const std::vector<Picture>& pictures, Height height) {
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return height(pictures[i]); });
    return order;
}

}  // namespace

bool Atlas::Prepare(float newPixelScale) {
    // What the scene before showed, such as a loading screen, would otherwise be kept for good.
    const std::int64_t newSceneLoadFrame = Shared<GameClock>().sceneLoadFrame;
    if (std::exchange(forNextScene, false) && newSceneLoadFrame != sceneLoadFrame) sceneLoadFrame = newSceneLoadFrame;
    if (newPixelScale == pixelScale && newSceneLoadFrame == sceneLoadFrame && texels < kMostTexels) return false;
    *this = {};
    pixelScale = newPixelScale;
    sceneLoadFrame = newSceneLoadFrame;
    pageSide = pixelScale > 0.6f ? 2048 : 1024;
    return true;
}

void Atlas::PrepareForNextScene(float newPixelScale) {
    *this = {};
    Prepare(newPixelScale);
    forNextScene = true;
}

Atlas::SpriteKey Atlas::KeyOf(const SpriteImage& image, float scale) const {
    const Vec2 size = image.Size();
    const auto keyAt = [&](float drawn) {
        drawn = std::clamp(drawn, 2 / std::min(size.x, size.y), kLongestSpriteSide / std::max(size.x, size.y));
        return SpriteKey{&image,
                         static_cast<int>(std::ceil(std::log2(drawn / pixelScale) * kSpriteStepsPerDoubling - 0.1f))};
    };
    // A soft picture is drawn coarser only where it would take a texture of its own: on a page it costs little.
    const SpriteKey sharp = keyAt(scale);
    return image.Detail() < 1 && IsLarge(sharp) ? keyAt(scale * image.Detail()) : sharp;
}

float Atlas::ScaleOf(SpriteKey key) const {
    return pixelScale * std::exp2(static_cast<float>(key.second) / kSpriteStepsPerDoubling);
}

bool Atlas::IsLarge(SpriteKey key) const {
    // As the picture is drawn.
    const glm::ivec2 size(glm::round(key.first->Size() * ScaleOf(key)));
    return std::max(size.x, size.y) > pageSide / 4;
}

const Atlas::SpriteRegion* Atlas::StandInFor(SpriteKey key) const {
    for (int steps = 1; steps <= kStepsALargeSpriteServes; ++steps) {
        const SpriteKey larger{key.first, key.second + steps};
        const auto found = sprites.find(larger);
        if (found != sprites.end() && IsLarge(larger)) return &found->second;
    }
    return nullptr;
}

const Atlas::SpriteRegion& Atlas::RegionOf(const SpriteImage& image, float scale) {
    const SpriteKey key = KeyOf(image, scale);
    const auto found = sprites.find(key);
    if (found != sprites.end()) return found->second;
    if (const SpriteRegion* standIn = StandInFor(key)) return sprites[key] = *standIn;
    return AddSprite(key, image.File().Decode(ScaleOf(key)));
}

void Atlas::Expect(const SpriteImage& image, float scale) {
    const SpriteKey key = KeyOf(image, scale);
    if (!sprites.contains(key) && std::ranges::find(expected, key) == expected.end()) expected.push_back(key);
}

struct Atlas::ExpectedGlyph {
    GlyphKey key;
    GlyphSize drawn;
    GlyphImage image;
};

struct Atlas::Drawing {
    const Texture* newestBefore = nullptr;
    std::vector<SpriteKey> keys;
    std::vector<SpriteKey> servedByLarger;
    std::vector<PictureFile> files;
    std::vector<float> scales;
    std::vector<Image> pictures;
    std::vector<std::pair<GlyphKey, GlyphSize>> noted;
    std::vector<ExpectedGlyph> letters;
    // The fonts whose letters' shapes are still to be made, with those letters.
    std::vector<std::pair<Font*, std::u32string>> unshaped;
    std::size_t spritesDrawn = 0;
    // Those from spritesDrawn to here are being drawn on other threads.
    std::size_t spritesBegun = 0;
    std::size_t lettersDrawn = 0;
    // The order in which they go on the pages, and how many of each are on them.
    bool isOrdered = false;
    std::vector<std::size_t> spriteOrder;
    std::vector<std::size_t> letterOrder;
    std::size_t spritesPlaced = 0;
    std::size_t lettersPlaced = 0;
    // Last, so that it is waited for before the pictures go.
    std::future<void> drawingSprites;

    bool IsDone() const { return unshaped.empty() && spritesDrawn == keys.size() && lettersDrawn == noted.size(); }
    // Takes up the sprites being drawn, once they are; waits up to that long for them.
    void TakeSprites(double seconds) {
        if (spritesDrawn == spritesBegun) return;
        if (!std::isinf(seconds) && drawingSprites.wait_for(std::chrono::duration<double>(std::max(seconds, 0.0))) !=
                                        std::future_status::ready) {
            return;
        }
        drawingSprites.get();
        spritesDrawn = spritesBegun;
    }
};

void Atlas::AddExpected() {
    AddExpected(std::numeric_limits<double>::infinity());
}

// The sprites are drawn on other threads, a few at a time and across calls, since one large picture may take long;
// the letters here meanwhile.
bool Atlas::AddExpected(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto left = [&] {
        return seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    if (!drawing) drawing = BeginDrawing();
    Drawing& part = *drawing;
    // So many at a time keep every thread busy.
    const bool isAtOnce = std::isinf(seconds);
    const std::size_t threads = std::max(std::thread::hardware_concurrency(), 1u);
    const std::size_t sprites = isAtOnce ? part.keys.size() : 2 * threads;
    const std::size_t letters = isAtOnce ? part.noted.size() : 2 * threads * kLettersPerSprite;
    do {
        part.TakeSprites(0);
        if (part.spritesDrawn == part.spritesBegun && part.spritesBegun < part.keys.size()) BeginSprites(part, sprites);
        // The shapes are made first, a font at a time, for that is what changes a font; then any letter can be drawn.
        if (!part.unshaped.empty()) {
            const auto& [font, codes] = part.unshaped.back();
            font->MakeShapes(codes);
            part.unshaped.pop_back();
        } else if (part.lettersDrawn < part.noted.size()) {
            DrawLetters(part, letters);
        } else {
            part.TakeSprites(isAtOnce ? seconds : left());
        }
    } while (!part.IsDone() && left() > 0);
    // What is drawn goes on the pages in parts too, though only once all is drawn, so that it packs as well as at once.
    if (!part.IsDone() || !Place(part, left())) return false;
    drawing.reset();
    return true;
}

// Of a large sprite wanted at several sizes, only the largest is drawn if it can serve the others.
std::shared_ptr<Atlas::Drawing> Atlas::BeginDrawing() {
    auto begun = std::make_shared<Drawing>();
    begun->newestBefore = newest.page;
    std::vector<SpriteKey> wanted = std::exchange(expected, {});
    std::ranges::stable_sort(wanted, std::greater(), &SpriteKey::second);
    for (const SpriteKey& key : wanted) {
        const bool isServed = std::ranges::any_of(begun->keys, [&](const SpriteKey& drawn) {
            return drawn.first == key.first && drawn.second - key.second <= kStepsALargeSpriteServes && IsLarge(drawn);
        });
        (isServed || StandInFor(key) ? begun->servedByLarger : begun->keys).push_back(key);
    }
    for (const SpriteKey& key : begun->keys) {
        begun->files.push_back(key.first->File());
        begun->scales.push_back(ScaleOf(key));
    }
    begun->pictures.resize(begun->keys.size());

    begun->noted = std::exchange(expectedGlyphs, {});
    std::map<Font*, std::u32string> codesByFont;
    for (const auto& [key, drawn] : begun->noted) codesByFont[std::get<Font*>(key)] += std::get<char32_t>(key);
    begun->unshaped.assign(codesByFont.begin(), codesByFont.end());
    begun->letters.resize(begun->noted.size());
    return begun;
}

void Atlas::BeginSprites(Drawing& part, std::size_t most) {
    const std::size_t first = part.spritesDrawn;
    const std::size_t count = std::min(most, part.keys.size() - first);
    part.spritesBegun = first + count;
    part.drawingSprites = std::async(std::launch::async, [&part, first, count] {
        RunInParallel(count, [&](std::size_t i) {
            part.pictures[first + i] = part.files[first + i].Decode(part.scales[first + i]);
        });
    });
}

void Atlas::DrawLetters(Drawing& part, std::size_t most) {
    const std::size_t first = part.lettersDrawn;
    const std::size_t count = std::min(most, part.noted.size() - first);
    RunInParallel(count, [&](std::size_t i) {
        const auto& [key, drawn] = part.noted[first + i];
        part.letters[first + i] = {
            key, drawn, std::get<Font*>(key)->RenderMade(std::get<char32_t>(key), drawn.size, drawn.outline)};
    });
    part.lettersDrawn += count;
}

bool Atlas::Place(Drawing& drawn, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // Letters and sprites together, the tallest first, so that the shorter fill in beside the taller.
    std::vector<Image>& pictures = drawn.pictures;
    std::vector<ExpectedGlyph>& letters = drawn.letters;
    if (!drawn.isOrdered) {
        drawn.spriteOrder = TallestFirst(pictures, [](const Image& picture) { return picture.height; });
        drawn.letterOrder =
            TallestFirst(letters, [](const ExpectedGlyph& letter) { return letter.image.image.height; });
        drawn.isOrdered = true;
    }
    std::size_t& sprite = drawn.spritesPlaced;
    std::size_t& letter = drawn.lettersPlaced;
    const std::vector<std::size_t>& spriteOrder = drawn.spriteOrder;
    const std::vector<std::size_t>& letterOrder = drawn.letterOrder;
    while (sprite < spriteOrder.size() || letter < letterOrder.size()) {
        const bool isSpriteNext = letter == letterOrder.size() ||
                                  (sprite < spriteOrder.size() && pictures[spriteOrder[sprite]].height >=
                                                                      letters[letterOrder[letter]].image.image.height);
        if (isSpriteNext) {
            AddSprite(drawn.keys[spriteOrder[sprite]], std::exchange(pictures[spriteOrder[sprite]], {}));
            ++sprite;
        } else {
            std::vector<ExpectedGlyph*> sharing;
            while (letter < letterOrder.size() && sharing.size() < kLettersSharingTexels) {
                sharing.push_back(&letters[letterOrder[letter++]]);
            }
            AddSharing(sharing);
        }
        const bool isLeft = sprite < spriteOrder.size() || letter < letterOrder.size();
        if (isLeft && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) {
            return false;
        }
    }
    for (const SpriteKey& key : drawn.servedByLarger) sprites[key] = *StandInFor(key);
    FitNewestPage(drawn.newestBefore);
    return true;
}

void Atlas::AddSharing(const std::vector<ExpectedGlyph*>& letters) {
    std::vector<ExpectedGlyph*> shown;
    for (ExpectedGlyph* letter : letters) {
        if (letter->image.image.width == 0) {
            AddGlyph(letter->key, letter->drawn, std::move(letter->image));
        } else {
            shown.push_back(letter);
        }
    }
    if (shown.size() == 1) AddGlyph(shown[0]->key, shown[0]->drawn, std::move(shown[0]->image));
    if (shown.size() <= 1) return;

    glm::ivec2 size(0);
    std::vector<Image> pictures;
    std::vector<glm::ivec2> topLefts;
    std::vector<std::pair<GlyphKey, GlyphSize>> drawn;
    for (ExpectedGlyph* letter : shown) {
        auto& [image, topLeft] = letter->image;
        size = glm::max(size, glm::ivec2(image.width, image.height));
        pictures.push_back(std::move(image));
        topLefts.push_back(topLeft);
        drawn.emplace_back(letter->key, letter->drawn);
    }
    // Opaque, so that making it premultiplied leaves the colours as they are.
    const auto share = [size](const std::vector<Image>& each) {
        constexpr std::array kChannels{&Pixel::r, &Pixel::g, &Pixel::b};
        Image shared(size.x, size.y, {0, 0, 0, 255});
        for (std::size_t k = 0; k < each.size(); ++k) {
            for (int y = 0; y < each[k].height; ++y) {
                for (int x = 0; x < each[k].width; ++x) shared.At(x, y).*kChannels[k] = each[k].At(x, y).a;
            }
        }
        return shared;
    };
    const auto redraw = [share, drawn] {
        std::vector<Image> again;
        for (const auto& [key, at] : drawn)
            again.push_back(std::get<Font*>(key)->Render(std::get<char32_t>(key), at.size, at.outline).image);
        return share(again);
    };
    const Region place = Add(share(pictures), redraw, Edge::Clear);
    // Each from the place's top left corner, within its own clear ring.
    const Vec2 uvPerTexel = (place.uvBottomRight - place.uvTopLeft) / Vec2(size - 2);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const glm::ivec2 own(pictures[k].width, pictures[k].height);
        glyphs[drawn[k].first] = {{place.texture, place.uvTopLeft, place.uvTopLeft + uvPerTexel * Vec2(own - 2)},
                                  WithinRing(topLefts[k], own),
                                  static_cast<int>(k) + 1};
    }
}

void Atlas::FitNewestPage(const Texture* before) {
    if (!newest.page || newest.page == before) return;
    int taken = 0;
    for (const glm::ivec2& step : newest.steps) taken = std::max(taken, step.y);
    const int height = std::max(kPageRows, (taken + kPageRows - 1) / kPageRows * kPageRows);
    if (height >= newest.height) return;
    const float stretch = static_cast<float>(newest.height) / static_cast<float>(height);
    const auto refit = [&](Region& region) {
        if (region.texture != newest.page) return;
        region.uvTopLeft.y *= stretch;
        region.uvBottomRight.y *= stretch;
    };
    for (auto& [key, region] : sprites) refit(region);
    for (auto& [key, region] : glyphs) refit(region);
    texels -= static_cast<std::size_t>(pageSide) * static_cast<std::size_t>(newest.height - height);
    newest.page->CutTo(height);
    pages.at(newest.page)->pageSize.y = height;
    newest.height = height;
}

const Atlas::SpriteRegion& Atlas::AddSprite(SpriteKey key, Image pixels) {
    const SpriteImage& image = *key.first;
    const Vec2 size = image.Size();
    SpriteRegion region;
    const SpriteImage::Grid grid = image.OwnGrid();
    for (int i = 0; i < 9; ++i) {
        const Vec2 low(grid[i % 3].x, grid[i / 3].y), high(grid[i % 3 + 1].x, grid[i / 3 + 1].y);
        region.slices[i] = Survey(pixels, low / size, high / size);
    }
    // The file is read again for a redraw, which is rare, and not kept for it.
    const auto redraw = [&image, scale = ScaleOf(key)] { return image.File().Decode(scale); };
    static_cast<Region&>(region) = Add(std::move(pixels), redraw, Edge::Repeated);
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

const Atlas::GlyphRegion& Atlas::AddGlyph(GlyphKey key, GlyphSize drawn, GlyphImage glyph) {
    GlyphRegion& region = glyphs[key];
    auto& [image, topLeft] = glyph;
    if (image.width == 0) return region;
    const Rect box = WithinRing(topLeft, {image.width, image.height});
    const auto redraw = [font = std::get<Font*>(key), code = std::get<char32_t>(key), drawn] {
        return font->Render(code, drawn.size, drawn.outline).image;
    };
    region = {Add(std::move(image), redraw, Edge::Clear), box};
    return region;
}

Atlas::Region Atlas::Add(Image image, std::function<Image()> redraw, Edge edge) {
    // A picture with a clear ring is its own gutter, and shows within it.
    const int inset = edge == Edge::Clear ? 1 : 0;
    const Vec2 size(image.width, image.height);
    if (std::max(image.width, image.height) > pageSide / 4) {
        Texture& own = AddTexture(Texture::Redrawable(std::move(image), std::move(redraw), false));
        return {&own, Vec2(inset) / size, (size - Vec2(inset)) / size};
    }

    if (edge == Edge::Repeated) {
        image = WithGutter(image);
        redraw = [draw = std::move(redraw)] { return WithGutter(draw()); };
    }
    const auto [page, corner] = SpotFor({image.width, image.height});
    page->Update(std::move(image), corner.x, corner.y);
    pages.at(page)->all.push_back({std::move(redraw), corner.x, corner.y});
    const Vec2 topLeft(corner + 1), pageSize(pageSide, newest.height);
    return {page, topLeft / pageSize, (topLeft + size - Vec2(2 * inset)) / pageSize};
}

Atlas::Spot Atlas::SpotFor(glm::ivec2 size) {
    while (true) {
        if (!newest.page) newest = {&AddPage(), {{0, 0}}, pageSide};
        std::vector<glm::ivec2>& steps = newest.steps;
        std::optional<std::size_t> best;
        glm::ivec2 spot{0};
        for (std::size_t first = 0; first < steps.size() && steps[first].x + size.x <= pageSide; ++first) {
            int top = 0;
            for (std::size_t i = first; i < steps.size() && steps[i].x < steps[first].x + size.x; ++i)
                top = std::max(top, steps[i].y);
            if (top + size.y <= newest.height && (!best || top < spot.y)) {
                best = first;
                spot = {steps[first].x, top};
            }
        }
        if (!best) {
            newest = {};
            continue;
        }

        // The new piece takes the place of the steps it covers, and the last of those goes on to its right.
        const int right = spot.x + size.x;
        std::size_t end = *best;
        while (end < steps.size() && steps[end].x < right) ++end;
        std::vector<glm::ivec2> raised(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(*best));
        raised.emplace_back(spot.x, spot.y + size.y);
        if (right < pageSide && (end == steps.size() || steps[end].x > right))
            raised.emplace_back(right, steps[end - 1].y);
        raised.insert(raised.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
        steps.clear();
        for (const glm::ivec2& step : raised) {
            if (steps.empty() || steps.back().y != step.y) steps.push_back(step);
        }
        return {newest.page, spot};
    }
}

Texture& Atlas::AddPage() {
    auto placements = std::make_shared<Placements>(Placements{{pageSide, pageSide}, {}});
    const auto draw = [placements] {
        Image page(placements->pageSize.x, placements->pageSize.y);
        for (const Placement& placement : placements->all) page.Paste(placement.draw(), placement.x, placement.y);
        return page;
    };
    Texture& page = AddTexture(Texture::Blank({pageSide, pageSide}, draw));
    pages.emplace(&page, std::move(placements));
    return page;
}

Texture& Atlas::AddTexture(std::shared_ptr<Texture> texture) {
    texels += static_cast<std::size_t>(texture->Width()) * texture->Height();
    return *textures.emplace_back(std::move(texture));
}

}  // namespace engine
