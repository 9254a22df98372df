#include "engine/widgets/atlas.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/shared.h"
#include "engine/core/time.h"
#include "engine/text/font.h"
#include "engine/widgets/sprite_image.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;

// Letters of many sizes, some added one by one and some all at once, land on as few pages as their area allows, and
// never on one another, but for those added at once that share texels, each in a colour channel of its own.
TEST(Atlas, PacksLettersTightlyWithoutOverlapping) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    Atlas atlas;
    atlas.Prepare(0.5f);
    const std::u32string letters = U"AbgW7?";
    std::vector<Atlas::GlyphRegion> regions;
    // As screens come and go: a few letters at a time, at one size after another.
    for (float size = 12; size < 160; size += 2) {
        for (const char32_t code : letters) regions.push_back(atlas.RegionOf(font, code, size, 0));
    }
    const std::u32string more = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (const float size : {18.0f, 33.0f, 60.0f}) {
        for (const char32_t code : more) atlas.Expect(font, code, size, size / 10);
        atlas.AddExpected();
        for (const char32_t code : more) regions.push_back(atlas.RegionOf(font, code, size, size / 10));
    }

    std::map<const Texture*, float> areaByPage;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Atlas::GlyphRegion& one = regions[i];
        ASSERT_NE(one.texture, nullptr);
        EXPECT_GE(one.uvTopLeft.x, 0);
        EXPECT_GE(one.uvTopLeft.y, 0);
        EXPECT_LE(one.uvBottomRight.x, 1);
        EXPECT_LE(one.uvBottomRight.y, 1);
        const Vec2 size = one.uvBottomRight - one.uvTopLeft;
        areaByPage[one.texture] += size.x * size.y;
        for (std::size_t j = 0; j < i; ++j) {
            const Atlas::GlyphRegion& other = regions[j];
            const bool shares = one.channel > 0 && other.channel > 0 && one.channel != other.channel;
            const bool apart = shares || other.texture != one.texture || other.uvBottomRight.x <= one.uvTopLeft.x ||
                               one.uvBottomRight.x <= other.uvTopLeft.x || other.uvBottomRight.y <= one.uvTopLeft.y ||
                               one.uvBottomRight.y <= other.uvTopLeft.y;
            ASSERT_TRUE(apart) << "letters " << i << " and " << j << " overlap";
        }
    }
    float area = 0;
    for (const auto& [page, share] : areaByPage) area += share;
    // The gutters and the gaps between letters take some of each page.
    EXPECT_LE(static_cast<float>(areaByPage.size()), area / 0.7f + 1) << area << " pages' worth of letters";
}

// The last page of what a screen adds is cut down to the rows it takes; each letter still shows where its region says,
// and one added later still finds room beside them.
TEST(Atlas, CutsAPageToWhatIsOnIt) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    Atlas atlas;
    atlas.Prepare(0.5f);
    const std::u32string letters = U"IHT";
    for (const char32_t code : letters) atlas.Expect(font, code, 40, 0);
    atlas.AddExpected();

    const Texture& page = *atlas.RegionOf(font, U'I', 40, 0).texture;
    EXPECT_EQ(page.Width(), 1024);
    EXPECT_EQ(page.Height(), 64);
    const Image drawn = page.TakePixels();
    ASSERT_EQ(drawn.height, 64);
    for (const char32_t code : letters) {
        const Atlas::GlyphRegion& region = atlas.RegionOf(font, code, 40, 0);
        EXPECT_EQ(region.texture, &page);
        EXPECT_LE(region.uvBottomRight.y, 1);
        const Vec2 middle = (region.uvTopLeft + region.uvBottomRight) / 2.0f * Vec2(drawn.width, drawn.height);
        const Pixel texel = drawn.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
        const std::array channels{texel.a, texel.r, texel.g, texel.b};
        EXPECT_GT(channels.at(region.channel), 200) << static_cast<int>(code);
    }
    EXPECT_EQ(atlas.RegionOf(font, U'L', 30, 0).texture, &page);
}

// A page begun for a letter on its own, as a run shows a few at a time, is never cut down later, so it starts only as
// high as the largest picture that a page takes.
TEST(Atlas, APageBegunForALetterOnItsOwnIsOnlyAsHighAsALargePicture) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    Atlas atlas;
    atlas.Prepare(0.5f);
    const Texture& page = *atlas.RegionOf(font, U'I', 40, 0).texture;
    EXPECT_EQ(page.Width(), 1024);
    EXPECT_EQ(page.Height(), 320);
    const Atlas::GlyphRegion& large = atlas.RegionOf(font, U'W', 200, 0);
    EXPECT_EQ(large.texture, &page);
    EXPECT_LE(large.uvBottomRight.y, 1);
}

// Letters that a screen adds at once share texels, three to one, and so take a third of the room that they would take
// one by one.
TEST(Atlas, LettersAddedAtOnceShareTexels) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Texels, counting once those that letters share.
    const auto room = [&](Atlas& atlas) {
        std::map<std::pair<const Texture*, std::pair<float, float>>, Vec2> places;
        std::set<int> channels;
        for (const char32_t code : letters) {
            const Atlas::GlyphRegion& region = atlas.RegionOf(font, code, 40, 4);
            const Vec2 size =
                (region.uvBottomRight - region.uvTopLeft) * Vec2(region.texture->Width(), region.texture->Height());
            Vec2& place = places[{region.texture, {region.uvTopLeft.x, region.uvTopLeft.y}}];
            place = glm::max(place, size);
            channels.insert(region.channel);
        }
        float texels = 0;
        for (const auto& [where, size] : places) texels += size.x * size.y;
        return std::pair(texels, channels);
    };
    Atlas oneByOne, atOnce;
    oneByOne.Prepare(0.5f);
    atOnce.Prepare(0.5f);
    for (const char32_t code : letters) atOnce.Expect(font, code, 40, 4);
    atOnce.AddExpected();
    const auto [alone, aloneChannels] = room(oneByOne);
    const auto [shared, sharedChannels] = room(atOnce);
    EXPECT_EQ(aloneChannels, std::set<int>{0});
    EXPECT_EQ(sharedChannels, (std::set<int>{1, 2, 3}));
    EXPECT_LT(shared, alone * 0.4f) << shared << " texels, against " << alone;
}

// A sprite too large for a page, wanted at several sizes, is drawn once for those a little smaller than the largest.
// Two sprites 256 pixels wide, one of them listed as soft.
void WriteDiscAndGlow(const Sandbox& sandbox) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">{}</svg>)";
    sandbox.Write("sprites/disc.svg", fmt::format(fmt::runtime(svg), R"(<circle cx="128" cy="128" r="128"/>)"));
    sandbox.Write("sprites/haze.svg", fmt::format(fmt::runtime(svg), R"(<circle cx="128" cy="128" r="100"/>)"));
    sandbox.Write("sprites/soft.yaml", "haze: 0.25");
}

// At half a texel per pixel a page is 1024 texels wide, and takes nothing over 256; a step is a sixth of a doubling.
float ScaleAt(int steps) {
    return 0.5f * std::exp2(static_cast<float>(steps) / 6);
}

TEST(Atlas, ALargeSpriteServesSlightlySmallerSizes) {
    const Sandbox sandbox;
    WriteDiscAndGlow(sandbox);
    const SpriteImage& disc = SpriteImage::Named("disc");
    Atlas atlas;
    atlas.Prepare(0.5f);
    for (const int steps : {9, 12, 7, 0}) atlas.Expect(disc, ScaleAt(steps));
    atlas.AddExpected();
    const Atlas::SpriteRegion largest = atlas.RegionOf(disc, ScaleAt(12));
    for (const int steps : {8, 9, 10, 11}) {
        const Atlas::SpriteRegion& served = atlas.RegionOf(disc, ScaleAt(steps));
        EXPECT_EQ(served.texture, largest.texture) << steps;
        EXPECT_EQ(served.uvBottomRight, largest.uvBottomRight) << steps;
    }
    const Texture* fiveSmaller = atlas.RegionOf(disc, ScaleAt(7)).texture;
    EXPECT_NE(fiveSmaller, largest.texture);
    EXPECT_EQ(fiveSmaller->Width(), 287);
    EXPECT_EQ(atlas.RegionOf(disc, ScaleAt(0)).texture->Width(), 1024) << "a small one shares a page";
    EXPECT_NE(atlas.RegionOf(disc, ScaleAt(13)).texture, largest.texture) << "nothing serves a larger size";
}

// A soft sprite shown large is drawn at its share of that size, on a page; shown small, it is drawn as it is shown.
TEST(Atlas, ASoftSpriteIsDrawnCoarserOnlyWhereItIsLarge) {
    {
        const Sandbox unfit;
        unfit.Write("sprites/soft.yaml", "glow: 0");
        EXPECT_THROW(SpriteImage::Named("glow"), DataError);
    }
    const Sandbox sandbox;
    WriteDiscAndGlow(sandbox);
    const SpriteImage& haze = SpriteImage::Named("haze");
    EXPECT_EQ(haze.Detail(), 0.25f);
    EXPECT_EQ(SpriteImage::Named("disc").Detail(), 1);
    Atlas atlas;
    atlas.Prepare(0.5f);
    const auto texelsAcross = [&](int steps) {
        const Atlas::SpriteRegion& region = atlas.RegionOf(haze, ScaleAt(steps));
        return std::lround((region.uvBottomRight.x - region.uvTopLeft.x) * static_cast<float>(region.texture->Width()));
    };
    EXPECT_EQ(texelsAcross(12), 128);
    EXPECT_EQ(texelsAcross(0), 128);
    EXPECT_EQ(atlas.RegionOf(haze, ScaleAt(12)).texture->Width(), 1024);
}

// What a screen adds, drawn a part at a time as a loading screen does it between its pictures, lands exactly where it
// would have landed all at once: sprites of both kinds and letters of many sizes.
TEST(Atlas, DrawnAPartAtATimePacksAsAllAtOnce) {
    const Sandbox sandbox;
    WriteDiscAndGlow(sandbox);
    const SpriteImage& disc = SpriteImage::Named("disc");
    const SpriteImage& haze = SpriteImage::Named("haze");
    Font& font = Font::Named("heavy");
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const auto expectAll = [&](Atlas& atlas) {
        atlas.Prepare(0.5f);
        for (const int steps : {12, 9, 3, 0, -6}) {
            atlas.Expect(disc, ScaleAt(steps));
            atlas.Expect(haze, ScaleAt(steps));
        }
        for (float size = 12; size < 84; size += 4) {
            for (const char32_t code : letters) atlas.Expect(font, code, size, size / 10);
        }
    };
    Atlas atOnce, inParts;
    expectAll(atOnce);
    atOnce.AddExpected();
    expectAll(inParts);
    int calls = 1;
    while (!inParts.AddExpected(0)) ++calls;
    EXPECT_GT(calls, 2);

    const auto same = [](const Atlas::Region& a, const Atlas::Region& b) {
        ASSERT_NE(a.texture, nullptr);
        ASSERT_NE(b.texture, nullptr);
        EXPECT_EQ(a.texture->Width(), b.texture->Width());
        EXPECT_EQ(a.texture->Height(), b.texture->Height());
        EXPECT_EQ(a.uvTopLeft, b.uvTopLeft);
        EXPECT_EQ(a.uvBottomRight, b.uvBottomRight);
        EXPECT_EQ(a.texture->TakePixels().pixels, b.texture->TakePixels().pixels);
    };
    for (const int steps : {12, 9, 3, 0, -6}) {
        same(atOnce.RegionOf(disc, ScaleAt(steps)), inParts.RegionOf(disc, ScaleAt(steps)));
        same(atOnce.RegionOf(haze, ScaleAt(steps)), inParts.RegionOf(haze, ScaleAt(steps)));
    }
    for (const char32_t code : std::u32string_view(U"AzQ9")) {
        same(atOnce.RegionOf(font, code, 48, 4.8f), inParts.RegionOf(font, code, 48, 4.8f));
    }
}

// What is drawn ahead for the scene to come is kept when it comes in, unless the window's size has changed meanwhile;
// an atlas of the scene before starts over.
TEST(Atlas, ItsDrawingAheadForTheNextSceneIsKeptWhenThatComesIn) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    for (const float scaleThen : {0.5f, 1.0f}) {
        Shared<GameClock>().sceneLoadFrame = 1;
        Atlas before, ahead;
        before.Prepare(0.5f);
        ahead.PrepareForNextScene(scaleThen);
        for (Atlas* atlas : {&before, &ahead}) {
            atlas->Expect(font, U'K', 40, 0);
            atlas->AddExpected();
        }
        EXPECT_FALSE(before.Prepare(0.5f)) << "nothing came in yet";
        const std::weak_ptr<const Texture> drawnAhead = ahead.RegionOf(font, U'K', 40, 0).texture->weak_from_this();

        Shared<GameClock>().sceneLoadFrame = 30;
        EXPECT_TRUE(before.Prepare(0.5f));
        EXPECT_EQ(ahead.Prepare(0.5f), scaleThen != 0.5f);
        EXPECT_EQ(drawnAhead.expired(), scaleThen != 0.5f);
        EXPECT_FALSE(ahead.Prepare(0.5f)) << "kept from then on";
    }
}

}  // namespace
}  // namespace test
