#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "engine/core/shared.h"

namespace engine {

struct PoFile;

struct Term {
    std::string key;  // "CATEGORY/NAME"
    std::string description;
    std::map<std::string, std::string, std::less<>> texts;  // by language code
};

// The texts of the game, one gettext PO file a language in texts/. The English one, en.po, is the source: its entries
// are the terms, in order, with their English texts. The others translate them; a term that one leaves untranslated
// reads in English. The languages are the files present, in the order their headers give. It starts in the language of
// the setting `language`, else in the first that the player's system asks for, else in English.
class Localization {
public:
    Localization();
    static Localization& Instance() { return Shared<Localization>(); }

    // In the order of the files.
    const std::vector<Term>& Terms() const { return terms; }
    const Term* FindTerm(std::string_view key) const;
    // In the current language, else in English. An unknown term reads as its key, with a warning.
    const std::string& Translate(std::string_view key);

    // Names such as "English".
    std::vector<std::string> Languages() const;
    // Empty once every language is removed.
    const std::string& CurrentLanguage() const { return current.name; }
    // By name or by code. False, changing nothing, for an unknown one. Labels follow at once.
    bool SetCurrentLanguage(std::string_view language);
    void RemoveLanguage(std::string_view name);

private:
    struct Language {
        std::string name;
        std::string code;
    };

    void ReadSource(const PoFile& source);
    void ReadTranslation(const PoFile& translation, const std::string& shownName);
    void ChooseLanguage();

    std::vector<Language> languages;
    Language current;
    std::string fallbackCode;
    std::vector<Term> terms;
    std::map<std::string, std::size_t, std::less<>> indexOfTerm;
    std::set<std::string> unknownTerms;
};

inline const std::string& Translate(std::string_view key) {
    return Localization::Instance().Translate(key);
}

// The codes of the languages whose files are in dataFolder/texts, in their order. For tools that look at every one.
std::vector<std::string> LanguageCodesIn(const std::filesystem::path& dataFolder);

// Puts values[N] in the place of each "{N}". Anything else stays as it is, so no translation can make it fail.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    return FillPlaceholders(pattern, {fmt::format("{}", args)...});
}

}  // namespace engine
