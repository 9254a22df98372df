/*
 * Checks that letter shapes kept on disk come back exactly, or not at all. The first test writes
 * two shapes with ShapeFile, reads them back through a new object, then damages the file in
 * several ways and expects an empty result for each. The second goes through Font, whose WarmUp
 * makes the shapes that another Font of the same file then draws from.
 */
#include "engine/text/shape_file.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;

constexpr DistanceField::Reach kReach{.inside = 4, .outside = 12};

// A square of `side` pixels in the middle of a picture with room for the reach around it.
LetterShape Square(int side, Vec2 origin) {
    // The margin of 13 on each side is the outside reach of 12 and one pixel more, so a side of 5
    // gives a picture of 31 by 31.
    const glm::ivec2 size(side + 2 * 13);
    std::vector<float> coverage(size.x * size.y);
    for (int y = 13; y < 13 + side; ++y) {
        for (int x = 13; x < 13 + side; ++x) coverage[y * size.x + x] = 1;
    }
    return {DistanceField(size, coverage, kReach), origin};
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ShapeFile, GivesBackWhatWasKeptAndNothingOfAFileThatIsOff) {
    const TemporaryFolder folder;
    // The test does not make the folder "letters" itself, so Write has to.
    const std::filesystem::path path = folder.Path() / "letters" / "heavy.shapes";
    const LetterShape small = Square(5, {2, 30}), large = Square(20, {-1.5f, 40});
    ShapeFile(path, "key 1", kReach).Write({{U'a', &small}, {U'Ñ', &large}});

    const LetterShapes read = ShapeFile(path, "key 1", kReach).Read();
    ASSERT_EQ(read.size(), 2u);
    for (const auto& [code, kept] : {std::pair(U'a', &small), std::pair(U'Ñ', &large)}) {
        const LetterShape& shape = read.at(code);
        EXPECT_EQ(shape.field.Size(), kept->field.Size());
        EXPECT_EQ(shape.field.Steps(), kept->field.Steps());
        EXPECT_EQ(shape.origin, kept->origin);
        for (const Vec2& point : {Vec2(14, 14), Vec2(3.2f, 17.9f), Vec2(20.5f, 1)})
            EXPECT_EQ(shape.field.At(point), kept->field.At(point));
    }

    const std::string whole = ReadAll(path);
    struct Case {
        const char* what;
        std::string bytes;
        std::string key = "key 1";
    };
    std::string flipped = whole;
    // One bit changes and the length stays the same, so a check of the size alone would miss it.
    flipped[whole.size() / 2] ^= 0x10;
    // The last case leaves the bytes whole and asks with another key, which must count as much as
    // damage does.
    for (const Case& each :
         {Case{"a byte changed", flipped}, Case{"cut short", whole.substr(0, whole.size() - 1)},
          Case{"a byte more", whole + '\0'}, Case{"empty", ""}, Case{"made otherwise", whole, "key 2"}}) {
        WriteAll(path, each.bytes);
        EXPECT_TRUE(ShapeFile(path, each.key, kReach).Read().empty()) << each.what;
    }
    std::filesystem::remove(path);
    EXPECT_TRUE(ShapeFile(path, "key 1", kReach).Read().empty()) << "missing";
}

// The next start finds the letters made, and draws them as the first did.
TEST(Font, KeepsTheShapesItsWarmUpMadeForTheNextStart) {
    const Sandbox sandbox;
    const std::filesystem::path file = Font::Named("heavy").File();
    const std::u32string codes = U"AgQ¿ñ";
    std::vector<Image> first;
    {
        // This font is gone before the next one opens, so the second cannot borrow anything that
        // the first object held.
        Font font(file);
        font.WarmUp();
        for (const char32_t code : codes) first.push_back(font.Render(code, 37, 4).image);
    }
    const Font again(file);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The pixels must match exactly, as a shape that changed slightly on its way through the
        // file would show here.
        const Image image = again.RenderMade(codes[i], 37, 4).image;
        EXPECT_EQ(image.width, first[i].width);
        EXPECT_EQ(image.pixels, first[i].pixels) << static_cast<int>(codes[i]);
    }
}

}  // namespace
}  // namespace test
