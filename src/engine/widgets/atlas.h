#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Font;
class SpriteImage;
struct GlyphImage;

// Sprites and letters, rasterised on first use at the size they are shown at. They share a few large textures, so that
// a whole screen takes few draw calls.
class Atlas {
public:
    struct Region {
        const Texture* texture = nullptr;  // null when there is nothing to draw
        Vec2 uvTopLeft{0};
        Vec2 uvBottomRight{0};
    };
    struct SpriteRegion : Region {
        // Of the nine slices, from the bottom left by rows.
        struct Slice {
            bool isBlank = true;
            bool isOpaque = true;
            bool isPlain = true;  // all of one colour
            Pixel color;
        };
        std::array<Slice, 9> slices;
    };
    struct GlyphRegion : Region {
        Rect box;  // texels from the letter's origin, y up
        // 0 when the letter has its texels to itself; 1, 2 or 3 when it is only their red, green or blue, as the alpha
        // of white (FlatVertex::kChannelShift).
        int channel = 0;
    };

    // `scale` is texels per pixel of the sprite.
    const SpriteRegion& RegionOf(const SpriteImage& image, float scale);
    // Notes a sprite that will be needed. AddExpected draws all such at once, which is quicker than one by one.
    void Expect(const SpriteImage& image, float scale);
    void AddExpected();
    // The same a part at a time: draws for about that long, and at least a few, and once all is drawn puts it on the
    // pages together, so that it packs as well as at once; true then.
    bool AddExpected(double seconds);
    // The size and the outline are in texels.
    const GlyphRegion& RegionOf(Font& font, char32_t code, float size, float outline);
    // Notes a letter that will be needed, as Expect does a sprite.
    void Expect(Font& font, char32_t code, float size, float outline);

    // Starts over when the window has changed size, when another scene has come in, or when too much has piled up; then
    // it returns true. Only between draws.
    bool Prepare(float newPixelScale);
    // Starts over for a scene that is built but not yet in, at that scale, so that what is drawn ahead for it is kept
    // when it comes in: Prepare then starts over only if the scale has changed.
    void PrepareForNextScene(float newPixelScale);

private:
    // How high a page is filled, from left to right: each step holds nothing above its height from its own left edge
    // to the next step's.
    struct Skyline {
        Texture* page = nullptr;
        std::vector<glm::ivec2> steps;
        int height = 0;  // the page's, which may have been cut down to what is on it
    };
    struct Spot {
        Texture* page;
        glm::ivec2 topLeft;
    };
    // What lies on a page, so that the page can be drawn again once the driver has its pixels.
    struct Placement {
        std::function<Image()> draw;
        int x;
        int y;
    };
    struct Placements {
        glm::ivec2 pageSize;
        std::vector<Placement> all;
    };

    // A sprite, and its size in steps.
    using SpriteKey = std::pair<const SpriteImage*, int>;
    // A letter, with its size and its outline in steps.
    using GlyphKey = std::tuple<Font*, char32_t, int, int>;

    SpriteKey KeyOf(const SpriteImage& image, float scale) const;
    float ScaleOf(SpriteKey key) const;
    // Too large to share a page.
    bool IsLarge(SpriteKey key) const;
    // A picture of the same sprite, a little larger and with a texture of its own, that can be drawn in its place.
    const SpriteRegion* StandInFor(SpriteKey key) const;
    const SpriteRegion& AddSprite(SpriteKey key, Image pixels);
    // As drawn at the first request; the key only rounds them.
    struct GlyphSize {
        float size;
        float outline;
    };
    const GlyphRegion& AddGlyph(GlyphKey key, GlyphSize drawn, GlyphImage glyph);
    struct ExpectedGlyph;
    // Letters of about one height, up to three, in one place: each in a colour channel of its own.
    void AddSharing(const std::vector<ExpectedGlyph*>& letters);
    // What AddExpected has begun to draw.
    struct Drawing;
    std::shared_ptr<Drawing> BeginDrawing();
    // The next so many, or what is left of them.
    void BeginSprites(Drawing& drawing, std::size_t most);
    void DrawLetters(Drawing& drawing, std::size_t most);
    // For about that long, and at least one; true once all is placed.
    bool Place(Drawing& drawing, double seconds);
    // How a picture on a page keeps filtering from reaching its neighbours: by a gutter that repeats its outermost
    // pixels, or by those pixels themselves, when they are all clear.
    enum class Edge { Repeated, Clear };
    // `redraw` makes the same picture again. A picture too large to share a page gets a texture of its own.
    Region Add(Image image, std::function<Image()> redraw, Edge edge);
    // The lowest place that has room on the newest page, or else on a new one; so what a screen adds at once shares a
    // page, and a draw.
    Spot SpotFor(glm::ivec2 size);
    Texture& AddTexture(std::shared_ptr<Texture> texture);
    Texture& AddPage();
    // Cuts the newest page down to the rows that are taken, when it was begun since `before` and so is not yet in the
    // driver: the last page of what a screen adds is seldom full. What is on it is then found at its new place.
    void FitNewestPage(const Texture* before);

    float pixelScale = 0;
    std::int64_t sceneLoadFrame = -1;
    bool forNextScene = false;
    int pageSide = 1024;
    std::size_t texels = 0;
    std::vector<std::shared_ptr<Texture>> textures;
    std::map<const Texture*, std::shared_ptr<Placements>> pages;
    // Only the newest page takes more; the ones before it are full enough.
    Skyline newest;
    std::map<SpriteKey, SpriteRegion> sprites;
    std::vector<SpriteKey> expected;
    std::map<GlyphKey, GlyphRegion> glyphs;
    std::vector<std::pair<GlyphKey, GlyphSize>> expectedGlyphs;
    std::shared_ptr<Drawing> drawing;
};

}  // namespace engine
