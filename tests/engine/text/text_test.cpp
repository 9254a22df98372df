/*
 * Checks how text is laid out, decoded, drawn and translated. The layout and font tests measure
 * real letters and compare the results with one another, so they hold no fixed widths. The
 * localization tests write small language files into a sandbox and then read them through
 * Localization, either the shared instance, which labels follow, or one of their own. Files,
 * settings and host must be in place before that first reading.
 */
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Stands in for the system: a test sets the languages that it reports, while addresses are refused
// and clipboard text is dropped.
class Desktop final : public Host {
public:
    std::vector<std::string> languages;

    bool OpenAddress(const std::string&) override { return false; }
    void SetClipboard(const std::string&) override {}
    std::vector<std::string> PreferredLanguages() override { return languages; }
};

TEST(TextLayout, WrapsAtSpacesThenShrinksAndOwnsUpToOverflow) {
    const Sandbox sandbox;
    const TextStyle style;
    const Vec2 word = LayOutText("getaway", style, {}).size;
    // Room for one word but not for two, whatever the font's widths are.
    const float roomy = word.x * 1.5f;

    EXPECT_EQ(LayOutText("one\n\nthree", style, {}).lineCount, 3);

    // A height of 0 sets no limit, so the text wraps at its full size. The double space neither
    // adds a line nor widens one.
    const TextLayout wrapped = LayOutText("getaway getaway  getaway", style, {{roomy, 0}});
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.fontSize, style.fontSize);
    EXPECT_NEAR(wrapped.size.x, word.x, 0.01f);

    // The room is one line high, so wrapping cannot help. Two words and a space take more than 2 /
    // 1.5 = 1.33 times the width, so the size must fall below three quarters. The lower bound of
    // 0.9 catches shrinking further than needed.
    const TextLayout shrunk = LayOutText("getaway getaway", style, {{roomy, word.y}});
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_THAT(shrunk.size.x / roomy, testing::AllOf(testing::Gt(0.9f), testing::Le(1.01f)));
    EXPECT_FALSE(shrunk.overflows);

    EXPECT_TRUE(LayOutText("getaway getaway", style, {{roomy, 0}, 0, false, false}).overflows);
    // Shrinking stops somewhere: a room of 3 by 3 is too small even with it allowed.
    EXPECT_TRUE(LayOutText("getaway", style, {{3, 3}}).overflows);
}

TEST(TextLayout, KernsAndReadsUtf8) {
    const Sandbox sandbox;
    EXPECT_LT(Font::Named("heavy").Kerning('A', 'V'), -0.01f);
    EXPECT_EQ(DecodeUtf8("¡Añ€😀"), U"¡Añ€😀");
    // A broken sequence gives one question mark and spares what follows: c3 lacks its second byte,
    // yet the z after it is kept. 80 and ff cannot begin a letter, and e2 82, cut short, counts
    // once.
    EXPECT_EQ(DecodeUtf8("a\xc3z\x80\xff\xe2\x82"), U"a?z???");
}

// The atlas draws a letter within its outermost pixels, which keep its neighbours from bleeding into it.
TEST(Font, LettersComeWithAClearRingAtEverySizeAndOutline) {
    const Sandbox sandbox;
    Font& font = Font::Named("heavy");
    // The view ends before the literal's closing zero, which a loop over the literal itself would
    // draw as well.
    for (const char32_t code : std::u32string_view(U"AgjQW_|\u00d1")) {
        for (const float size : {9.0f, 17.5f, 40.0f, 133.0f}) {
            // The outline is a share of the size, so each size is tried with none, with half of
            // the widest and with the widest.
            for (const float outline : {0.0f, size * Font::kWidestOutline / 2, size * Font::kWidestOutline}) {
                const Image image = font.Render(code, size, outline).image;
                ASSERT_GT(image.width, 2);
                std::uint8_t edge = 0, within = 0;
                for (int y = 0; y < image.height; ++y) {
                    for (int x = 0; x < image.width; ++x) {
                        const bool isEdge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                        // Gathers the highest alpha of the ring and of the rest apart. The second
                        // must exceed 128, or an empty picture would pass.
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

// Two languages of the test's own, so that none that the game may ship comes into it.
void WriteEnglishAndSpanish(const Sandbox& sandbox) {
    // Spanish lacks A/ONLY, which lets the tests see a term fall back to English.
    sandbox.Write("texts/en.po",
                  LanguageFile("en", "English", 1, {{"B/YES", "Yes", "", "Agree,1"}, {"A/ONLY", "Only"}}));
    sandbox.Write("texts/es.po", LanguageFile("es", "Spanish", 2, {{"B/YES", "Yes", "Sí"}}));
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
    // The system's languages count in their order: of fr, es_MX and en, the first has no file, the
    // second is served by es, and so en is not reached.
    for (const auto& [setting, system, expected] : cases) {
        // Declared before the sandbox, and so destroyed after it, since App().host points here.
        Desktop desktop;
        desktop.languages = system;
        const Sandbox sandbox(Sandbox::Data::OwnOnly);
        WriteEnglishAndSpanish(sandbox);
        sandbox.Write("settings.yaml", std::string("language: ") + setting);
        App().host = &desktop;
        EXPECT_EQ(Localization::Instance().CurrentLanguage(), expected);
    }
}

TEST(Localization, LabelsFollowTheLanguageAndFallBackToEnglish) {
    Sandbox sandbox;
    WriteEnglishAndSpanish(sandbox);
    sandbox.Load("[{name: It, Label: {term: B/YES}, Localize: {}}]");
    Localization& texts = Localization::Instance();
    Label& label = *sandbox["It"].Get<Label>();
    // B/YES comes first although A/ONLY sorts before it: terms keep the order of the file.
    EXPECT_THAT(texts.Terms(), ElementsAre(testing::Field(&Term::description, "Agree,1"), testing::_));

    // A name that no file has is refused, and the language stays as it was.
    EXPECT_FALSE(texts.SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(texts.SetCurrentLanguage("Spanish"));
    // Nothing touched the label since the switch; its Localize brought the new text.
    EXPECT_EQ(label.Text(), "Sí");
    // Two letters, though the text takes three bytes in UTF-8.
    EXPECT_EQ(label.Layout().letters.size(), 2u);
    sandbox["It"].Get<Localize>()->SetTerm("A/ONLY");
    EXPECT_EQ(label.Text(), "Only");
    label.SetText("12");
    EXPECT_EQ(label.Text(), "12");

    // Removing the language in use must leave a valid one, so English takes over.
    texts.RemoveLanguage("Spanish");
    EXPECT_THAT(texts.Languages(), Not(Contains("Spanish")));
    EXPECT_EQ(texts.CurrentLanguage(), "English");
    EXPECT_EQ(Translate("B/YES"), "Yes");
    const LogCapture log;
    // An unknown term is shown as its own key and logged, so that it is noticed.
    EXPECT_EQ(Translate("NO/SUCH"), "NO/SUCH");
    EXPECT_TRUE(log.Has("NO/SUCH"));
}

// A language is one file: its header names it and places it among the others.
TEST(Localization, TakesTheLanguagesOfTheFilesPresentInTheirOrderAndReadsWhatTheyLackInEnglish) {
    const Sandbox sandbox(Sandbox::Data::OwnOnly);
    sandbox.Write("settings.yaml", "language: ''");
    sandbox.Write("texts/en.po", LanguageFile("en", "English", 1,
                                              {{"T/DONE", "Done"},
                                               {"T/GUESS", "Guess"},
                                               {"T/CHANGED", "Changed now"},
                                               {"T/OPEN", "Open"},
                                               {"T/LINES", "One\ntwo \"quoted\""}}));
    // Each way to lack a translation occurs once: T/CHANGED was translated from an older English
    // text, T/OPEN is empty, T/GONE is no longer in English, and T/GUESS is marked fuzzy.
    sandbox.Write("texts/es.po", LanguageFile("es", "Spanish", 3,
                                              {{"T/DONE", "Done", "Hecho"},
                                               {"T/CHANGED", "Changed", "Cambiado"},
                                               {"T/OPEN", "Open", ""},
                                               {"T/GONE", "Gone", "Ido"},
                                               {"T/LINES", "One\ntwo \"quoted\"", "Una\ndos «citas»"}}) +
                                     "\n#, fuzzy\nmsgctxt \"T/GUESS\"\nmsgid \"Guess\"\nmsgstr \"Adivina\"\n");
    sandbox.Write("texts/de.po", LanguageFile("de", "German", 2, {{"T/DONE", "Done", "Fertig"}}));
    // Listens before the files are read, as the constructor is what logs the mismatch.
    const LogCapture log;
    Localization texts;
    EXPECT_THAT(texts.Languages(), ElementsAre("English", "German", "Spanish"));
    // The two are T/CHANGED and T/GONE; an empty or fuzzy entry is merely unfinished and does not
    // count.
    EXPECT_TRUE(log.Has("texts/es.po has 2 texts that are not those of texts/en.po, such as T/CHANGED"));

    // A language can be chosen by its code, as here, or by its name, as with German below.
    ASSERT_TRUE(texts.SetCurrentLanguage("es"));
    const std::pair<const char*, const char*> read[] = {{"T/DONE", "Hecho"},
                                                        {"T/GUESS", "Guess"},
                                                        {"T/CHANGED", "Changed now"},
                                                        {"T/OPEN", "Open"},
                                                        {"T/LINES", "Una\ndos «citas»"}};
    for (const auto& [term, text] : read) EXPECT_EQ(texts.Translate(term), text) << term;
    EXPECT_EQ(texts.FindTerm("T/GONE"), nullptr);
    ASSERT_TRUE(texts.SetCurrentLanguage("German"));
    EXPECT_EQ(texts.Translate("T/LINES"), "One\ntwo \"quoted\"");
}

TEST(Localization, RefusesFaultyFiles) {
    const std::string english = LanguageFile("en", "English", 1, {{"A/ONE", "One"}});
    const struct {
        const char* file;
        std::string content;
        const char* complaint;
    } cases[] = {
        {"en.po", LanguageFile("en", "English", 1, {{"A/ONE", "One"}, {"A/ONE", "Uno"}}), "'A/ONE' is listed twice"},
        {"en.po", english + "\nmsgctxt \"A/TWO\"\nmsgid \"Two\"\nmsgstr Two\n", "texts/en.po:14:"},
        {"en.po", english + "\nmsgid \"Loose\"\nmsgstr \"\"\n", "\"Loose\" needs a msgctxt"},
        {"en.po", LanguageFile("en", "", 1, {}), "texts/en.po: the header needs a field X-Language-Name"},
        {"es.po", LanguageFile("es", "Spanish", 0, {}), "texts/es.po: the header needs a field X-Language-Order"},
        {"es.po", LanguageFile("es", "Spanish", 1, {}), "X-Language-Order 1 is also that of"},
        {"es.po", LanguageFile("en", "British", 2, {}), "texts/es.po: its Language is en, that of texts/en.po"},
    };
    for (const auto& [file, content, complaint] : cases) {
        const Sandbox sandbox(Sandbox::Data::OwnOnly);
        sandbox.Write("settings.yaml", "language: ''");
        // The good English file goes first. A faulty en.po then replaces it, while a faulty es.po
        // stands beside it, so that only the latter can be at fault.
        sandbox.Write("texts/en.po", english);
        sandbox.Write(std::string("texts/") + file, content);
        EXPECT_THAT([] { Localization(); }, testing::ThrowsMessage<DataError>(testing::HasSubstr(complaint)))
            << complaint;
    }
}

// A translator's tools read the files as gettext does, so the shipped ones must pass its own check.
TEST(Localization, ShippedLanguagesPassGettextsCheckAndTranslateEveryTerm) {
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() / "data" / "texts")) {
        if (entry.path().extension() != ".po") continue;
        // This needs msgfmt on the path; without it the command fails, and so does the test. Only
        // its verdict matters, so the output is thrown away.
        const std::string check = "msgfmt --check --output-file=/dev/null '" + entry.path().string() + "'";
        EXPECT_EQ(std::system(check.c_str()), 0) << check;
    }
    const Sandbox sandbox;
    const LogCapture log;
    Localization texts;
    // A mismatch with the English file would be logged under this folder's name.
    EXPECT_FALSE(log.Has("texts/"));
    for (const Term& term : texts.Terms()) EXPECT_EQ(term.texts.size(), texts.Languages().size()) << term.key;
}

TEST(Localization, FormattingLeavesWhatItCannotFill) {
    // Filled in one pass: the "{0}" that comes in for {1} is not filled again.
    EXPECT_EQ(FormatText("{1} de {0}, {0}", 3, "{0}"), "{0} de 3, 3");
    // These stay as written: an index without a value, a name, an empty pair and a brace left
    // open.
    EXPECT_EQ(FormatText("{2} {x} {} {0", 3), "{2} {x} {} {0");
}

}  // namespace
}  // namespace test
