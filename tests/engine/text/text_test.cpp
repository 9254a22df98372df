#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;

class Desktop final : public Host {
public:
    std::vector<std::string> languages;

    bool OpenAddress(const std::string&) override { return false; }
    void SetClipboard(const std::string&) override {}
    std::vector<std::string> PreferredLanguages() override { return languages; }
};

constexpr const char* kTerms = R"(
- {term: B/YES, description: "Agree,1", en: "Yes", es: Sí}
- {term: A/ONLY, en: English only}
)";

TEST(TextLayout, WrapsAtSpacesThenShrinksAndOwnsUpToOverflow) {
    const Sandbox sandbox;
    const TextStyle style;
    const Vec2 word = LayOutText("getaway", style, {}).size;
    const float roomy = word.x * 1.5f;

    EXPECT_EQ(LayOutText("one\n\nthree", style, {}).lineCount, 3);

    const TextLayout wrapped = LayOutText("getaway getaway  getaway", style, {{roomy, 0}});
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.fontSize, style.fontSize);
    EXPECT_NEAR(wrapped.size.x, word.x, 0.01f);

    const TextLayout shrunk = LayOutText("getaway getaway", style, {{roomy, word.y}});
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_THAT(shrunk.size.x / roomy, testing::AllOf(testing::Gt(0.9f), testing::Le(1.01f)));
    EXPECT_FALSE(shrunk.overflows);

    EXPECT_TRUE(LayOutText("getaway getaway", style, {{roomy, 0}, 0, false, false}).overflows);
    EXPECT_TRUE(LayOutText("getaway", style, {{3, 3}}).overflows);
}

TEST(TextLayout, KernsAndReadsUtf8) {
    const Sandbox sandbox;
    EXPECT_LT(Font::Named("heavy").Kerning('A', 'V'), -0.01f);
    EXPECT_EQ(DecodeUtf8("¡Añ€😀"), U"¡Añ€😀");
    EXPECT_EQ(DecodeUtf8("a\xc3z\x80\xff\xe2\x82"), U"a?z???");
}

// The atlas draws a letter within its outermost pixels, which keep its neighbours from bleeding into it.
TEST(Font, LettersComeWithAClearRingAtEverySizeAndOutline) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    for (const char32_t code : std::u32string_view(U"AgjQW_|\u00d1")) {
        for (const float size : {9.0f, 17.5f, 40.0f, 133.0f}) {
            for (const float outline : {0.0f, size * Font::kWidestOutline / 2, size * Font::kWidestOutline}) {
                const Image image = font.Render(code, size, outline).image;
                ASSERT_GT(image.width, 2);
                std::uint8_t edge = 0, within = 0;
                for (int y = 0; y < image.height; ++y) {
                    for (int x = 0; x < image.width; ++x) {
                        const bool isEdge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                        std::uint8_t& most = isEdge ? edge : within;
                        most = std::max(most, image.At(x, y).a);
                    }
                }
                EXPECT_EQ(edge, 0) << static_cast<int>(code) << " at " << size << ", outline " << outline;
                EXPECT_GT(within, 128) << static_cast<int>(code) << " at " << size << ", outline " << outline;
            }
        }
    }
}

TEST(Localization, StartsInTheSettingsLanguageElseTheSystemsElseEnglish) {
    const struct {
        const char* setting;
        std::vector<std::string> system;
        const char* expected;
    } cases[] = {{"''", {}, "English"},
                 {"''", {"fr"}, "English"},
                 {"''", {"fr", "es_MX", "en"}, "Spanish"},
                 {"en", {"es"}, "English"},
                 {"es", {}, "Spanish"}};
    for (const auto& [setting, system, expected] : cases) {
        Desktop desktop;
        desktop.languages = system;
        const Sandbox sandbox;
        sandbox.Write("settings.yaml", std::string("language: ") + setting);
        App().host = &desktop;
        EXPECT_EQ(Localization::Instance().CurrentLanguage(), expected);
    }
}

TEST(Localization, LabelsFollowTheLanguageAndFallBackToEnglish) {
    Sandbox sandbox;
    sandbox.Write("texts/languages.yaml", "[{code: en, name: English}, {code: es, name: Spanish}]");
    sandbox.Write("texts/terms.yaml", kTerms);
    sandbox.Load("[{name: It, Label: {term: B/YES}, Localize: {}}]");
    Localization& texts = Localization::Instance();
    Label& label = *sandbox["It"].Get<Label>();
    EXPECT_THAT(texts.Terms(), ElementsAre(testing::Field(&Term::description, "Agree,1"), testing::_));

    EXPECT_FALSE(texts.SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(texts.SetCurrentLanguage("Spanish"));
    EXPECT_EQ(label.Text(), "Sí");
    EXPECT_EQ(label.Layout().letters.size(), 2u);
    sandbox["It"].Get<Localize>()->SetTerm("A/ONLY");
    EXPECT_EQ(label.Text(), "English only");
    label.SetText("12");
    EXPECT_EQ(label.Text(), "12");

    texts.RemoveLanguage("Spanish");
    EXPECT_THAT(texts.Languages(), ElementsAre("English"));
    EXPECT_EQ(Translate("B/YES"), "Yes");
    const LogCapture log;
    EXPECT_EQ(Translate("NO/SUCH"), "NO/SUCH");
    EXPECT_TRUE(log.Has("NO/SUCH"));
}

TEST(Localization, RefusesFaultyTerms) {
    const std::pair<const char*, const char*> cases[] = {
        {"[{term: A, en: x}, {term: A, en: y}]", "listed twice"},
        {"[{term: A, es: x}]", "no 'en' text"},
        {"[{term: A, en: Stop, thief}]", "needs quotes"},
    };
    for (const auto& [terms, complaint] : cases) {
        const Sandbox sandbox;
        sandbox.Write("texts/terms.yaml", terms);
        EXPECT_THAT([] { Localization(); }, testing::ThrowsMessage<DataError>(testing::HasSubstr(complaint)));
    }
}

TEST(Localization, FormattingLeavesWhatItCannotFill) {
    EXPECT_EQ(FormatText("{1} de {0}, {0}", 3, "{0}"), "{0} de 3, 3");
    EXPECT_EQ(FormatText("{2} {x} {} {0", 3), "{2} {x} {} {0");
}

}  // namespace
}  // namespace test
