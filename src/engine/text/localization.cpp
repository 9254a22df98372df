/*
 * Reads the game's texts and hands them out in the current language. The source file comes first
 * and fixes the terms and the fallback, then each translation adds its texts to those terms, and
 * last the starting language is chosen. Terms live in a vector and are found through an index by
 * key, which both reading and translating use. LanguageCodesIn orders a folder's files with the
 * same sorting, without building a Localization.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/storage/settings.h"
#include "engine/text/po_file.h"

namespace engine {

namespace {

constexpr const char* kSourceFile = "texts/en.po";

// Moves the files out of the given list, so the caller must not use its contents afterwards. Once
// sorted, equal orders stand side by side, so comparing neighbours finds every clash.
std::vector<PoFile> SortedByOrder(std::vector<std::pair<PoFile, std::string>>& files) {
    std::ranges::stable_sort(files, {}, [](const auto& file) { return file.first.order; });
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (files[i].first.order == files[i - 1].first.order) {
            throw DataError(fmt::format("{}: X-Language-Order {} is also that of {}", files[i].second,
                                        files[i].first.order, files[i - 1].second));
        }
    }
    std::vector<PoFile> sorted;
    for (auto& [file, shownName] : files) sorted.push_back(std::move(file));
    return sorted;
}

}  // namespace

Localization::Localization() {
    const PoFile source = PoFile::Read(ResourceFile(kSourceFile), kSourceFile);
    // Has to come before the translations, which are matched against its terms and its code.
    ReadSource(source);
    std::vector<std::pair<PoFile, std::string>> files;
    for (const std::string& path : ListResources("texts", ".po")) {
        if (path == kSourceFile) continue;
        PoFile translation = PoFile::Read(ResourceFile(path), path);
        if (translation.code == source.code) {
            throw DataError(fmt::format("{}: its Language is {}, that of {}", path, source.code, kSourceFile));
        }
        ReadTranslation(translation, path);
        files.emplace_back(std::move(translation), path);
    }
    // The source is sorted in with the rest, so its place in the list comes from its own header
    // too.
    files.emplace_back(source, kSourceFile);
    for (const PoFile& language : SortedByOrder(files)) languages.push_back({language.name, language.code});
    ChooseLanguage();
}

void Localization::ReadSource(const PoFile& source) {
    for (const PoEntry& entry : source.entries) {
        Term term{entry.context, entry.description, {}};
        // A missing or fuzzy translation in the source file gives way to the entry's source text,
        // so each term has a text under this code.
        term.texts[source.code] = entry.translation.empty() || entry.fuzzy ? entry.source : entry.translation;
        // The index is the place the term takes when it is pushed below, so nothing may be added
        // to the terms in between.
        if (!indexOfTerm.emplace(term.key, terms.size()).second) {
            throw DataError(fmt::format("{}: '{}' is listed twice", kSourceFile, term.key));
        }
        terms.push_back(std::move(term));
    }
    fallbackCode = source.code;
}

// A translation made before its English text changed is stale; it reads in English until a translator has seen it.
void Localization::ReadTranslation(const PoFile& translation, const std::string& shownName) {
    std::vector<std::string> stale;
    for (const PoEntry& entry : translation.entries) {
        const auto found = indexOfTerm.find(entry.context);
        Term* term = found == indexOfTerm.end() ? nullptr : &terms[found->second];
        // Compares with the English text as shown, which is the source file's translation where it
        // has a usable one, not always its source text.
        if (!term || term->texts.at(fallbackCode) != entry.source) {
            // Empty and fuzzy entries are passed over without a warning, and Translate falls back
            // for them.
            stale.push_back(entry.context);
        } else if (!entry.translation.empty() && !entry.fuzzy) {
            term->texts[translation.code] = entry.translation;
        }
    }
    if (!stale.empty()) {
        LogWarning("{} has {} texts that are not those of {}, such as {}; they read in English", shownName,
                   stale.size(), kSourceFile, stale.front());
    }
}

void Localization::ChooseLanguage() {
    // The list holds at least the source language, so there is a first one. It stays current if
    // nothing below finds another.
    current = languages.front();
    const Data& setting = Setting("language");
    if (!setting.IsNull() && !setting.Text().empty()) {
        // A language named in the settings must exist; one the system prefers is just skipped when
        // there is no match.
        if (!SetCurrentLanguage(setting.Text())) setting.Fail(fmt::format("unknown language '{}'", setting.Text()));
        return;
    }
    if (!App().host) return;
    for (const std::string& preferred : App().host->PreferredLanguages()) {
        // Keeps only the part before the region: "pt_BR" and "pt-BR" both become "pt", and "fr"
        // stays whole.
        if (SetCurrentLanguage(preferred.substr(0, preferred.find_first_of("-_")))) return;
    }
}

const Term* Localization::FindTerm(std::string_view key) const {
    const auto found = indexOfTerm.find(key);
    return found == indexOfTerm.end() ? nullptr : &terms[found->second];
}

const std::string& Localization::Translate(std::string_view key) {
    if (const Term* term = FindTerm(key)) {
        const auto text = term->texts.find(current.code);
        // The fallback text is there for every term. After the last language is removed the
        // current code is empty, and texts read in English.
        return text == term->texts.end() ? term->texts.at(fallbackCode) : text->second;
    }
    // The key is kept in a set so that the returned reference outlives the caller's view, and so
    // that each unknown key is warned of once.
    const auto [unknown, isNew] = unknownTerms.emplace(key);
    if (isNew) LogWarning("There is no text for the term '{}'", key);
    return *unknown;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const Language& language : languages) names.push_back(language.name);
    return names;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    const auto found = std::ranges::find_if(
        languages, [&](const Language& each) { return each.name == language || each.code == language; });
    if (found == languages.end()) return false;
    // A copy, so removing languages from the list does not disturb it.
    current = *found;
    return true;
}

void Localization::RemoveLanguage(std::string_view name) {
    const bool wasCurrent = current.name == name;
    std::erase_if(languages, [name](const Language& each) { return each.name == name; });
    // Done last, since `name` may be a view of the current name itself, as CurrentLanguage returns
    // it.
    if (wasCurrent) current = languages.empty() ? Language() : languages.front();
}

std::vector<std::string> LanguageCodesIn(const std::filesystem::path& dataFolder) {
    std::vector<std::pair<PoFile, std::string>> files;
    std::error_code error;
    // A folder that cannot be opened yields no entries, and so an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "texts", error)) {
        if (entry.path().extension() != ".po") continue;
        const std::string shownName = "texts/" + entry.path().filename().string();
        files.emplace_back(PoFile::Read(entry.path(), shownName), shownName);
    }
    std::vector<std::string> codes;
    for (const PoFile& language : SortedByOrder(files)) codes.push_back(language.code);
    return codes;
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    const char* end = pattern.data() + pattern.size();
    for (const char* at = pattern.data(); at != end; ++at) {
        if (*at == '{') {
            std::size_t index = 0;
            const auto [close, error] = std::from_chars(at + 1, end, index);
            // The number must be followed at once by the brace and have a value. With two values
            // "{1}" is filled, while "{2}", "{}" and "{x}" stay as written.
            if (error == std::errc() && close != end && *close == '}' && index < values.size()) {
                text += values[index];
                // The loop's own step then passes the closing brace. The inserted value is not
                // scanned again, so a "{0}" inside it stays.
                at = close;
                continue;
            }
        }
        text += *at;
    }
    return text;
}

}  // namespace engine
