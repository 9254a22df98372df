/*
 * Measures letters and draws them at any size from distance fields. Face wraps the font library:
 * it measures at a large size and draws coverage at a fixed one, from which ShapeFrom makes a
 * shape that RenderShape scales to the wanted size and outline. Spans, kernings and shapes are
 * kept once made, and shapes also start out with what the cache file holds. WarmUp makes shapes on
 * another thread with a face of its own, and its results join the font's only through TakeMade,
 * which ShapeOf, MakeShapes, WarmUp and the destructor call.
 */
#include "engine/text/font.h"

#include <bit>
#include <chrono>
#include <map>
#include <utility>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/parallel.h"
#include "engine/core/resources.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

// Font sizes in pixels. Measures come back as whole numbers, so they are taken from a far larger size than shapes.
constexpr int kMeasuringSize = 1000;
constexpr int kShapeSize = 96;
// 96 * 0.2 is 19.2, cut to 19, and with 8 more the margin is 27 pixels; the reach is then 9 inside
// and 27 outside.
constexpr int kShapeMargin = static_cast<int>(kShapeSize * Font::kWidestOutline) + 8;
// Far enough for the widest outline, and for the soft edge of the smallest letter drawn from a shape.
constexpr DistanceField::Reach kShapeReach{.inside = kShapeMargin / 3.0f, .outside = kShapeMargin};

struct LoadedFonts {
    std::map<std::string, std::unique_ptr<Font>> byName;
};

// The folders are tried in their listed order, and the first that holds the file wins.
std::filesystem::path FindFontFile(const std::string& name) {
    const Data list = LoadData("fonts.yaml");
    const Data* fileName = list["fonts"].Find(name);
    if (!fileName) throw DataError(fmt::format("unknown font '{}'", name));
    for (const Data& folder : list["folders"].Items()) {
        auto file = std::filesystem::path(folder.Text()) / fileName->Text();
        if (std::error_code ignored; std::filesystem::exists(file, ignored)) return file;
    }
    fileName->Fail(fmt::format("the font {} is not installed in any of the listed folders", fileName->Text()));
}

// Beside the other caches, under the font's name; the key tells a font file changed, and shapes made otherwise.
ShapeFile ShapeFileFor(const std::filesystem::path& file) {
    const std::filesystem::path& cache = App().folders.cache;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    const auto written = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    if (cache.empty() || error) return {{}, {}, kShapeReach};
    // The key follows the constants, not the algorithm: a change in how the distances are worked
    // out shows in it only through the version.
    const std::string key =
        fmt::format("{} {} {} {} {} {}", App().version, file.string(), bytes, written, kShapeSize, kShapeMargin);
    return {cache / "letters" / (file.stem().string() + ".shapes"), key, kShapeReach};
}

LetterShape ShapeFrom(const auto& coverage) {
    return {DistanceField(coverage.size, coverage.values, kShapeReach), coverage.origin};
}

std::string EncodeUtf8(char32_t code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    std::string bytes(length, '\0');
    // Fills the trailing bytes from the last, six bits each. For U+00E9 the length is 2, the last
    // byte becomes 0xA9, and 3 is left for the lead.
    for (int i = length - 1; i > 0; --i, code >>= 6) bytes[i] = static_cast<char>(0x80 | (code & 0x3f));
    // The shift leaves as many leading ones in the low byte as the sequence has bytes; the cast
    // drops the rest. For a length of 2 that is 0xC0, and with 3 it gives 0xC3.
    bytes[0] = static_cast<char>(0xff00 >> length | code);
    return bytes;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // The count of leading ones is 0 for ASCII, 1 for a stray trailing byte, and otherwise the
        // length of the sequence.
        const int length = std::countl_one(lead);
        char32_t code = lead & (0x7f >> length);
        int read = 1;
        // Stops before a byte that does not continue the sequence, leaving it to be read as a
        // lead. So 0xC3 followed by 'A' gives "?A", and the 'A' is not lost.
        for (; read < length && i < text.size() && (text[i] & 0xc0) == 0x80; ++read) {
            code = code << 6 | (text[i++] & 0x3f);
        }
        const bool isSound = length == 0 || (length >= 2 && length <= 4 && read == length);
        codes += isSound ? code : U'?';
    }
    return codes;
}

// The font file, as the font library sees it.
class Font::Face {
public:
    struct Coverage {
        glm::ivec2 size{0};
        Vec2 origin{0};
        std::vector<float> values;
    };

    // Opens the file twice, once for each size, and throws DataError if either fails.
    explicit Face(const std::filesystem::path& file)
        : measuring(Open(file, kMeasuringSize)), drawing(Open(file, kShapeSize)) {}

    float Width(const std::string& text) const {
        int width = 0;
        TTF_SizeUTF8(measuring.get(), text.c_str(), &width, nullptr);
        return static_cast<float>(width) / kMeasuringSize;
    }

    Span SpanOf(char32_t code) const {
        const Metrics box = Measure(measuring, code);
        const Vec3 span = Vec3(box.left, box.right, box.advance) / static_cast<float>(kMeasuringSize);
        return {span.x, span.y, span.z};
    }

    float Top(char32_t code) const { return static_cast<float>(Measure(measuring, code).top) / kMeasuringSize; }

    // With a margin for outlines all round. Empty for a blank.
    Coverage Draw(char32_t code) const {
        const Metrics box = Measure(drawing, code);
        // A space has no ink, so it gets a picture of size 0, which RenderShape later takes as a
        // blank.
        if (box.right <= box.left || box.top <= box.bottom) return {};
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            TTF_RenderGlyph32_Blended(drawing.get(), code, {255, 255, 255, 255}), SDL_FreeSurface);
        if (!surface) return {};

        // The surface is a whole line high, and starts at the origin unless the letter reaches further.
        const glm::ivec2 originOnSurface(std::max(0, -box.left), std::max(TTF_FontAscent(drawing.get()), box.top));
        // Puts the ink's left edge at the margin whatever the bearing. With left at -3 the origin
        // is at 3 on the surface and at 30 here, so surface column 0 lands on 27.
        const glm::ivec2 origin(kShapeMargin - box.left, kShapeMargin + box.top);
        const glm::ivec2 size = glm::ivec2(box.right - box.left, box.top - box.bottom) + 2 * kShapeMargin;
        Coverage coverage{size, origin, std::vector<float>(size.x * size.y)};
        for (int y = 0; y < surface->h; ++y) {
            // The pitch is in bytes and may be wider than the row, so it is divided by 4 to count
            // pixels.
            const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            for (int x = 0; x < surface->w; ++x) {
                const glm::ivec2 to = glm::ivec2(x, y) - originOnSurface + origin;
                // The surface is as high as a line while the picture fits the letter, so rows far
                // above or below it fall outside.
                if (to.x < 0 || to.y < 0 || to.x >= size.x || to.y >= size.y) continue;
                // Alpha is the top byte of a pixel, and for white text it is the coverage.
                coverage.values[to.y * size.x + to.x] = static_cast<float>(row[x] >> 24) / 255;
            }
        }
        return coverage;
    }

private:
    struct Library {
        Library() { TTF_Init(); }
        ~Library() { TTF_Quit(); }
    };
    struct Metrics {
        int left = 0, right = 0, bottom = 0, top = 0, advance = 0;
    };
    using Handle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

    static Handle Open(const std::filesystem::path& file, int size) {
        Handle font(TTF_OpenFont(file.c_str(), size), TTF_CloseFont);
        if (!font) throw DataError(fmt::format("{}: {}", file.string(), TTF_GetError()));
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    // The box starts at zero, so a call that fills in nothing leaves a blank with no advance.
    static Metrics Measure(const Handle& font, char32_t code) {
        Metrics box;
        TTF_GlyphMetrics32(font.get(), code, &box.left, &box.right, &box.bottom, &box.top, &box.advance);
        return box;
    }

    // Declared before the fonts, so it is destroyed after them: the library must still be running
    // when they are closed.
    Library library;
    Handle measuring;
    Handle drawing;
};

Font& Font::Named(const std::string& name) {
    // If opening the font throws, the slot stays null and the next call tries again.
    std::unique_ptr<Font>& font = Shared<LoadedFonts>().byName[name];
    if (!font) font = std::make_unique<Font>(FindFontFile(name));
    return *font;
}

// The members are set in the order the class declares them: the cap height needs the face, and the
// shapes need the shape file.
Font::Font(const std::filesystem::path& file)
    : file(file),
      face(std::make_unique<Face>(file)),
      capHeight(face->Top('H')),
      shapeFile(ShapeFileFor(file)),
      shapes(shapeFile.Read()) {}

Font::~Font() {
    // The warm-up draws with a face that Making owns. Without the wait, that face would be closed
    // while the other thread still used it.
    TakeMade(true);
}

Font::Span Font::SpanOf(char32_t code) {
    const auto [entry, isNew] = spans.try_emplace(code);
    if (isNew) entry->second = face->SpanOf(code);
    return entry->second;
}

// The library kerns only whole texts, so a pair's share is what it adds between two neutral letters.
float Font::Kerning(char32_t left, char32_t right) {
    // Left goes in the high 32 bits and right in the low ones, so "AV" and "VA" are separate
    // entries.
    const auto [entry, isNew] = kernings.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        const auto width = [this](const std::string& text) { return face->Width("H" + text + "H"); };
        const std::string first = EncodeUtf8(left), second = EncodeUtf8(right);
        // The letters and the H's cancel out. With H 0.7 wide, A and V 0.6 each and a kerning of
        // -0.08, this is 2.52 - 2.0 - 2.0 + 1.4 = -0.08.
        entry->second = width(first + second) - width(first) - width(second) + width("");
    }
    return entry->second;
}

const LetterShape& Font::ShapeOf(char32_t code) {
    TakeMade(false);
    // The returned reference outlasts later insertions, since an unordered_map does not move its
    // elements when it grows.
    const auto [entry, isNew] = shapes.try_emplace(code);
    if (isNew) {
        entry->second = ShapeFrom(face->Draw(code));
    }
    return entry->second;
}

void Font::MakeShapes(std::u32string_view codes) {
    TakeMade(false);
    std::u32string missing;
    for (const char32_t code : codes) {
        // Letters may repeat in the text; each is drawn once.
        if (!shapes.contains(code) && missing.find(code) == std::u32string::npos) missing += code;
    }
    // The font library is for one thread; the distance fields are not.
    std::vector<Face::Coverage> coverages;
    for (const char32_t code : missing) coverages.push_back(face->Draw(code));
    // Sized beforehand, so that each thread writes only its own slot; the map itself is filled
    // afterwards, on the calling thread.
    std::vector<LetterShape> made(missing.size());
    RunInParallel(missing.size(), [&](std::size_t i) { made[i] = ShapeFrom(coverages[i]); });
    for (std::size_t i = 0; i < missing.size(); ++i) shapes.try_emplace(missing[i], std::move(made[i]));
}

GlyphImage Font::Render(char32_t code, float size, float outline) {
    return RenderShape(ShapeOf(code), size, outline);
}

GlyphImage Font::RenderMade(char32_t code, float size, float outline) const {
    // Throws std::out_of_range for a letter not made before. It does not take in the warm-up's
    // shapes, for that would change the map while other threads read it.
    return RenderShape(shapes.at(code), size, outline);
}

GlyphImage Font::RenderShape(const LetterShape& shape, float size, float outline) {
    if (shape.field.Size().x == 0) return {};

    // Pixels from the origin, y down. A letter may reach a little past its measured box, and its soft edge a pixel
    // further; past that lies the clear ring.
    constexpr float kBeyondBox = 2;
    const float scale = size / kShapeSize;
    // The margin less the origin is the box's left and top edge. With left at 4, half scale and an
    // outline of 2, the image begins at 2 - 2 - 2 = -2.
    const glm::ivec2 first(glm::floor((Vec2(kShapeMargin) - shape.origin) * scale - outline - kBeyondBox));
    const glm::ivec2 last(
        glm::ceil((Vec2(shape.field.Size() - kShapeMargin) - shape.origin) * scale + outline + kBeyondBox));

    GlyphImage glyph{Image(last.x - first.x, last.y - first.y), {first.x, -first.y}};
    for (int y = 0; y < glyph.image.height; ++y) {
        for (int x = 0; x < glyph.image.width; ++x) {
            const Vec2 centre = Vec2(first.x + x, first.y + y) + 0.5f;
            // The field is asked in its own pixels, and the answer is scaled back to the image's.
            // Taking the outline off moves the edge outward by that much.
            const float outside = shape.field.At(shape.origin + centre / scale) * scale - outline;
            // The edge is one pixel wide: half a pixel inside gives 255, on the edge 128, half a
            // pixel outside 0.
            glyph.image.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(Clamp01(0.5f - outside) * 255 + 0.5f)};
        }
    }
    return glyph;
}

void Font::WarmUp() {
    std::u32string codes = U"¡¿áéíóúñÁÉÍÓÚÑ";
    for (char32_t code = '!'; code <= 'z'; ++code) codes += code;
    TakeMade(false);
    // One warm-up at a time; while one runs, another call does nothing.
    if (making) return;
    // What is made already goes into the file too; it stays where it is while the warm-up runs.
    std::vector<std::pair<char32_t, const LetterShape*>> kept;
    for (const char32_t code : codes) {
        if (const auto found = shapes.find(code); found != shapes.end()) kept.emplace_back(code, &found->second);
    }
    std::erase_if(codes, [this](char32_t code) { return shapes.contains(code); });
    if (codes.empty()) return;

    auto ownFace = std::make_unique<Face>(file);
    // Runs on another thread, so it has copies of the letters and the shape file, and a plain
    // pointer to the face, which stays in place when its owner moves into Making. The pointers in
    // `kept` hold because nothing is erased from the shapes.
    auto make = [face = ownFace.get(), codes, kept, shapeFile = shapeFile]() mutable {
        std::vector<Face::Coverage> drawn;
        for (const char32_t code : codes) drawn.push_back(face->Draw(code));
        std::vector<LetterShape> made(drawn.size());
        RunInParallel(drawn.size(), [&](std::size_t i) {
            made[i] = ShapeFrom(drawn[i]);
            // Frees each picture once its shape is made, rather than holding them all to the end.
            drawn[i] = {};
        });
        for (std::size_t i = 0; i < codes.size(); ++i) kept.emplace_back(codes[i], &made[i]);
        // Must come before the return, while the pointers into `made` still hold.
        shapeFile.Write(kept);
        return made;
    };
    making = Making{std::move(codes), std::async(std::launch::async, std::move(make)), std::move(ownFace)};
}

void Font::TakeMade(bool wait) {
    if (!making) return;
    // A wait of zero only asks whether the work is done, so drawing is not held up.
    if (!wait && making->shapes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Gives the shapes in the order of the codes, and rethrows here whatever the warm-up threw.
    std::vector<LetterShape> made = making->shapes.get();
    // A letter that was wanted sooner was made the same way.
    for (std::size_t i = 0; i < made.size(); ++i) shapes.try_emplace(making->codes[i], std::move(made[i]));
    // Also closes the warm-up's face, on this thread, now that its work is over.
    making.reset();
}

}  // namespace engine
