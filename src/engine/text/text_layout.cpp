#include "engine/text/text_layout.h"

#include <limits>

#include "engine/scene/fields.h"
#include "engine/text/font.h"

namespace engine {
namespace {

constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestFont = 8;
constexpr float kSlack = 0.5f;  // pixels by which a text may exceed its box unnoticed
// Of the font size: the room for accents and descenders beyond the capitals.
constexpr float kHeadroom = 0.16f;
// Outlined letters stand further apart, by this much of the outline, so that their outlines don't clot.
constexpr float kOutlineTracking = 0.25f;

// Measures in fractions of the font size, so that trying a smaller size only means breaking the lines again.
class Typesetter {
public:
    struct Line {
        std::size_t begin;
        std::size_t end;
    };

    Typesetter(const std::string& text, const TextStyle& style)
        : codes(DecodeUtf8(text)),
          font(Font::Named(style.font)),
          outline(style.outline / style.fontSize),
          lineSpacing(style.lineSpacing) {
        float pen = 0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (i > 0 && codes[i - 1] > ' ' && codes[i] > ' ') pen += font.Kerning(codes[i - 1], codes[i]);
            const Font::Span span = font.SpanOf(codes[i]);
            places.push_back({pen, pen + span.inkBegin, pen + span.inkEnd});
            pen += span.advance + outline * kOutlineTracking;
        }
    }

    // At line feeds, and at the last space that keeps a line within the width. A word is never split.
    std::vector<Line> BreakLines(float width) const {
        std::vector<Line> lines;
        Line line{0, 0};
        for (std::size_t wordBegin = 0; wordBegin <= codes.size();) {
            const std::size_t wordEnd = std::min(codes.find_first_of(U" \n", wordBegin), codes.size());
            if (line.end > line.begin && wordEnd > wordBegin && WidthOf({line.begin, wordEnd}) > width) {
                lines.push_back(line);
                line.begin = wordBegin;
            }
            if (wordEnd > wordBegin) line.end = wordEnd;
            wordBegin = wordEnd + 1;
            if (wordEnd < codes.size() && codes[wordEnd] == ' ') continue;
            lines.push_back(line);
            line = {wordBegin, wordBegin};
        }
        return lines;
    }

    Vec2 SizeOf(const std::vector<Line>& lines) const {
        float width = 0;
        for (const Line& line : lines) width = std::max(width, WidthOf(line));
        return {width, font.CapHeight() + lineSpacing * (lines.size() - 1) + 2 * (kHeadroom + outline)};
    }

    std::vector<TextLayout::Letter> Place(const std::vector<Line>& lines, float align, float fontSize) const {
        std::vector<TextLayout::Letter> letters;
        const Vec2 size = SizeOf(lines);
        float baseline = size.y - kHeadroom - outline - font.CapHeight();
        for (const Line& line : lines) {
            const float left = (size.x - WidthOf(line)) * align + outline;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                if (codes[i] <= ' ') continue;
                const float x = left + places[i].origin - places[line.begin].inkBegin;
                letters.push_back({codes[i], Vec2(x, baseline) * fontSize});
            }
            baseline -= lineSpacing;
        }
        return letters;
    }

private:
    // Were the whole text one line.
    struct LetterPlace {
        float origin;
        float inkBegin;
        float inkEnd;
    };

    // From ink to ink, so that a line is aligned by what is seen of it.
    float WidthOf(Line line) const {
        return line.end > line.begin ? places[line.end - 1].inkEnd - places[line.begin].inkBegin + 2 * outline : 0;
    }

    std::u32string codes;
    Font& font;
    float outline;
    float lineSpacing;
    std::vector<LetterPlace> places;
};

float Limit(float size) {
    return size > 0 ? size + kSlack : std::numeric_limits<float>::infinity();
}

}  // namespace

void TextStyle::Describe(Fields& fields) {
    FIELD(font);
    FIELD(fontSize);
    FIELD(lineSpacing);
    FIELD(outline);
    FIELD(outlineColor);
    FIELD(shadow);
    FIELD(shadowColor);
    fields.AddCheck([this](const Data& where) {
        if (fontSize <= 0) where.Fail("fontSize must be above 0");
        outline = std::clamp(outline, 0.0f, fontSize * Font::kWidestOutline);
        try {
            Font::Named(font);
        } catch (const DataError& error) {
            where.Fail(error.what());
        }
    });
}

TextLayout LayOutText(const std::string& text, const TextStyle& style, const TextBox& box) {
    const Typesetter typesetter(text, style);
    for (float fontSize = style.fontSize;; fontSize *= kShrinkStep) {
        const auto lines = typesetter.BreakLines(Limit(box.wrap ? box.size.x : 0) / fontSize);
        const Vec2 size = typesetter.SizeOf(lines) * fontSize;
        const bool overflows = size.x > Limit(box.size.x) || size.y > Limit(box.size.y);
        if (overflows && box.shrink && fontSize > kSmallestFont) continue;
        return {typesetter.Place(lines, box.align, fontSize), size, fontSize, static_cast<int>(lines.size()),
                overflows};
    }
}

const TextLayout& CachedTextLayout::Get(const std::string& newText, const TextStyle& newStyle, const TextBox& newBox) {
    if (!layout || text != newText || style != newStyle || box != newBox) {
        layout = LayOutText(newText, newStyle, newBox);
        text = newText;
        style = newStyle;
        box = newBox;
    }
    return *layout;
}

}  // namespace engine
