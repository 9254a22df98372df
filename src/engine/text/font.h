#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/shape_file.h"

namespace engine {

// A byte that is not UTF-8 becomes a question mark.
std::u32string DecodeUtf8(std::string_view text);

struct GlyphImage {
    Image image;            // white, with a clear pixel all round; empty for a blank
    glm::ivec2 topLeft{0};  // pixels from the letter's origin, y up
};

// A typeface at no size in particular: measures are fractions of the font size.
class Font {
public:
    static constexpr float kWidestOutline = 0.2f;

    // Rightward from a letter's origin.
    struct Span {
        float inkBegin = 0;
        float inkEnd = 0;
        float advance = 0;
    };

    // By its name in fonts.yaml. Throws DataError when the name is unknown or the font is not installed.
    static Font& Named(const std::string& name);

    explicit Font(const std::filesystem::path& file);
    ~Font();

    const std::filesystem::path& File() const { return file; }
    float CapHeight() const { return capHeight; }
    Span SpanOf(char32_t code);
    float Kerning(char32_t left, char32_t right);

    // The letter at a font size, grown all round by `outline`; both in pixels.
    GlyphImage Render(char32_t code, float size, float outline);
    // The same in two halves: the slow one, for several letters at once, and then the other, which is safe on any
    // thread while nothing else uses the font. The shapes kept from an earlier start count as made.
    void MakeShapes(std::u32string_view codes);
    GlyphImage RenderMade(char32_t code, float size, float outline) const;
    // Does the slow half of Render ahead of time, for the letters of the game's languages, on other threads, and keeps
    // it in the cache folder for the next start, which then finds them made. A letter wanted before its turn comes is
    // made at once.
    void WarmUp();

private:
    class Face;
    struct Making {
        std::u32string codes;
        std::future<std::vector<LetterShape>> shapes;
        // The warm-up's own, for the font library wants one face per thread. It is opened and closed on this one.
        std::unique_ptr<Face> face;
    };

    const LetterShape& ShapeOf(char32_t code);
    static GlyphImage RenderShape(const LetterShape& shape, float size, float outline);
    // Keeps what the warm-up has made, once it is done, or at once when `wait` is set.
    void TakeMade(bool wait);

    std::filesystem::path file;
    std::unique_ptr<Face> face;
    float capHeight = 0;
    std::unordered_map<char32_t, Span> spans;
    std::unordered_map<std::uint64_t, float> kernings;
    ShapeFile shapeFile;
    LetterShapes shapes;
    std::optional<Making> making;
};

}  // namespace engine
