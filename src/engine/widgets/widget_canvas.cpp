/*
 * Cuts pictures and letters into quads and hands them to a FlatCanvas as triangles. The drawing
 * methods choose an atlas region or texture, texture coordinates and a colour; DrawQuad then
 * clips, transforms and splits the shape. The caller sets the placement beforehand, and its
 * matrix, colour, scale and clip hold for all calls until it is changed. The two vertex vectors
 * are scratch space, refilled for each quad.
 */
#include "engine/widgets/widget_canvas.h"

#include <algorithm>

#include "engine/text/font.h"
#include "engine/widgets/sprite_image.h"

namespace engine {
namespace {

// A slice of more real pixels than this is worth a draw call of its own if that spares it the texture or the blending,
// both of which are dear in software.
constexpr float kLargeSlice = 60'000;

FlatStyle Textured(const Texture* texture) {
    FlatStyle style;
    style.texture = texture;
    return style;
}

Color ColorOf(Pixel pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

}  // namespace

void WidgetCanvas::ExpectSprite(const SpriteImage& image, const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    // Must ask for the same magnification as DrawSprite, or the atlas would prepare another size
    // than the one drawn.
    atlas.Expect(image, image.Magnification({area.width, area.height}) * placement.texelsPerUnit);
}

void WidgetCanvas::DrawSprite(const SpriteImage& image, const Rect& area, bool flip, const Outline* part) {
    if (area.width <= 0 || area.height <= 0) return;
    const float magnification = image.Magnification({area.width, area.height});
    const Atlas::SpriteRegion& region = atlas.RegionOf(image, magnification * placement.texelsPerUnit);

    SpriteImage::Grid corners = image.GridOver(area);
    // One of a single plain colour, such as a shade, is one quad with no texture, whatever its slices.
    const Pixel plain = region.slices[4].color;
    if (std::ranges::all_of(region.slices,
                            [plain](const auto& slice) { return slice.isPlain && slice.color == plain; })) {
        const Quad whole{{corners[0].x, corners[0].y}, {corners[3].x, corners[3].y}, {}, {}};
        const Vec2 pixels = glm::abs(whole.high - whole.low) * placement.texelsPerUnit;
        if (plain.a == 0 || std::min(pixels.x, pixels.y) < 1e-3f) return;
        FlatStyle style;
        // Only a large quad is marked opaque, and only if nothing shows through: 300 by 200 real
        // pixels is not yet large, 300 by 201 is.
        style.opaque = pixels.x * pixels.y > kLargeSlice && plain.a == 255 && placement.color.a >= 1;
        DrawQuad(style, whole, placement.color * ColorOf(plain), part);
        return;
    }
    SpriteImage::Grid uvs = image.OwnGrid();
    for (int i = 0; i < 4; ++i) {
        const Vec2 fraction = uvs[i] / image.Size();
        // The sprite's y runs up and the atlas's v runs down, so a fraction of 0 lands on the
        // bottom edge of the region.
        uvs[i] = glm::mix(region.uvTopLeft, region.uvBottomRight, Vec2(fraction.x, 1 - fraction.y));
        // Mirrors the positions but not the texture coordinates: in an area from 0 to 100, 20
        // becomes 80. The quads then run from right to left, hence the abs below.
        if (flip) corners[i].x = 2 * area.Center().x - corners[i].x;
    }
    for (int i = 0; i < 9; ++i) {
        const int x = i % 3, y = i / 3;
        const Quad quad{{corners[x].x, corners[y].y},
                        {corners[x + 1].x, corners[y + 1].y},
                        {uvs[x].x, uvs[y].y},
                        {uvs[x + 1].x, uvs[y + 1].y}};
        const Vec2 pixels = glm::abs(quad.high - quad.low) * placement.texelsPerUnit;
        const auto& slice = region.slices[i];
        if (slice.isBlank || std::min(pixels.x, pixels.y) < 1e-3f) continue;
        const bool isLarge = pixels.x * pixels.y > kLargeSlice;
        // A large slice of one colour goes without the texture, and its colour is multiplied into
        // the vertices instead.
        FlatStyle style = Textured(isLarge && slice.isPlain ? nullptr : region.texture);
        style.opaque = isLarge && slice.isOpaque && placement.color.a >= 1;
        DrawQuad(style, quad, style.texture ? placement.color : placement.color * ColorOf(slice.color), part);
    }
}

void WidgetCanvas::DrawTexture(const Texture& texture, const Rect& area, const Rect& uvRect) {
    // The quad's low edge takes the larger v: a uvRect of (0, 0, 1, 1) gives 1 at the bottom and 0
    // at the top.
    const Quad quad{{area.x, area.y},
                    {area.x + area.width, area.y + area.height},
                    {uvRect.x, 1 - uvRect.y},
                    {uvRect.x + uvRect.width, 1 - uvRect.y - uvRect.height}};
    DrawQuad(Textured(&texture), quad, placement.color);
}

void WidgetCanvas::DrawText(const TextLayout& layout, const TextStyle& style, const Rect& area, Vec2 align) {
    Font& font = Font::Named(style.font);
    // The layout may have a smaller font size than the style asks for, and the outline and shadow
    // shrink alike: 30 instead of 40 turns an outline of 4 into 3.
    const float shrinkage = layout.fontSize / style.fontSize;
    const float outline = style.outline * shrinkage;
    // Shares out the space left over: a text 120 wide in an area of 200, aligned at 0.5, starts 40
    // in. A text that is too wide sticks out by the same rule.
    const Vec2 corner = Vec2(area.x, area.y) + (Vec2(area.width, area.height) - layout.size) * align;
    // The widget's colour is the letters' own; the outline and the shadow only fade with it.
    const Color fade = Color().WithAlpha(placement.color.a);
    // Shadow, outline and letters are drawn in this order, so that each covers the one before. The
    // fade counts twice for the first two: an alpha of 0.5 leaves them a quarter.
    if (style.shadow != 0) {
        const Color color = style.shadowColor.value_or(style.outlineColor);
        DrawLetters(layout, font, corner - Vec2(0, style.shadow * shrinkage), outline, color * fade * fade);
    }
    if (outline > 0) DrawLetters(layout, font, corner, outline, style.outlineColor * fade * fade);
    DrawLetters(layout, font, corner, 0, placement.color);
}

void WidgetCanvas::DrawLetters(const TextLayout& layout, Font& font, Vec2 corner, float outline, Color color) {
    const float scale = placement.texelsPerUnit;
    for (const TextLayout::Letter& letter : layout.letters) {
        // With nothing to draw on, the letters are only noted, and made all at once.
        if (!target) {
            atlas.Expect(font, letter.code, layout.fontSize * scale, outline * scale);
            continue;
        }
        const Atlas::GlyphRegion& glyph = atlas.RegionOf(font, letter.code, layout.fontSize * scale, outline * scale);
        if (!glyph.texture) continue;
        Vec2 origin = corner + letter.origin;
        // Rounds in real pixels and goes back to units: with a base of 100.3 and a letter 10.4
        // above it, 110.7 becomes 111.
        if (const auto& base = placement.originPixelY)
            origin.y = (std::round(*base + origin.y * scale) - *base) / scale;
        const Vec2 low = origin + Vec2(glyph.box.x, glyph.box.y) / scale;
        // The channel travels in u. Both sides of the quad get the same shift, so the letter keeps
        // its width in the texture.
        const float shift = FlatVertex::kChannelShift * static_cast<float>(glyph.channel);
        const Quad quad{low,
                        low + Vec2(glyph.box.width, glyph.box.height) / scale,
                        {glyph.uvTopLeft.x + shift, glyph.uvBottomRight.y},
                        {glyph.uvBottomRight.x + shift, glyph.uvTopLeft.y}};
        DrawQuad(Textured(glyph.texture), quad, color);
    }
}

void WidgetCanvas::DrawQuad(FlatStyle style, const Quad& quad, Color color, const Outline* part) {
    if (!target) return;
    shape = {{{quad.low, 0}, quad.uvLow, color},
             {{quad.high.x, quad.low.y, 0}, {quad.uvHigh.x, quad.uvLow.y}, color},
             {{quad.high, 0}, quad.uvHigh, color},
             {{quad.low.x, quad.high.y, 0}, {quad.uvLow.x, quad.uvHigh.y}, color}};
    // This outline is in the widget's own space, so it has to cut before the matrix is applied;
    // the placement's clip cuts afterwards.
    if (part) ClipToOutline(shape, *part);
    for (FlatVertex& vertex : shape) vertex.position = placement.matrix * Vec4(vertex.position, 1);
    if (placement.clip) ClipToOutline(shape, *placement.clip);

    triangles.clear();
    // A fan around the first corner: five corners after clipping give three triangles, and fewer
    // than three give none.
    for (std::size_t i = 2; i < shape.size(); ++i)
        triangles.insert(triangles.end(), {shape[0], shape[i - 1], shape[i]});
    style.inWorld = placement.inWorld;
    if (!triangles.empty()) target->DrawTriangles(style, triangles);
}

}  // namespace engine
