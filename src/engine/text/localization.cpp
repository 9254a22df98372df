#include "engine/text/localization.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/storage/settings.h"

namespace engine {

Localization::Localization() {
    const Data listed = LoadData("texts/languages.yaml");
    for (const Data& language : listed.Items()) languages.push_back({language["name"].Text(), language["code"].Text()});
    if (languages.empty()) listed.Fail("at least one language is needed");
    fallbackCode = languages.front().code;
    ReadTerms();
    ChooseLanguage();
}

void Localization::ReadTerms() {
    const Data listed = LoadData("texts/terms.yaml");
    for (const Data& item : listed.Items()) {
        Term term{item["term"].Text(), {}, {}};
        for (const auto& [key, value] : item.Entries()) {
            if (key == "description") {
                term.description = value.Text();
            } else if (std::ranges::count(languages, key, &Language::code) > 0) {
                term.texts[key] = value.Text();
            } else if (key != "term") {
                value.Fail(fmt::format("unknown language '{}' (a text with a comma needs quotes)", key));
            }
        }
        if (!term.texts.contains(fallbackCode)) item.Fail(fmt::format("'{}' has no '{}' text", term.key, fallbackCode));
        if (!indexOfTerm.emplace(term.key, terms.size()).second)
            item.Fail(fmt::format("'{}' is listed twice", term.key));
        terms.push_back(std::move(term));
    }
}

void Localization::ChooseLanguage() {
    current = languages.front();
    const Data& setting = Setting("language");
    if (!setting.IsNull() && !setting.Text().empty()) {
        if (!SetCurrentLanguage(setting.Text())) setting.Fail(fmt::format("unknown language '{}'", setting.Text()));
        return;
    }
    if (!App().host) return;
    for (const std::string& preferred : App().host->PreferredLanguages()) {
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
        return text == term->texts.end() ? term->texts.at(fallbackCode) : text->second;
    }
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
    current = *found;
    return true;
}

void Localization::RemoveLanguage(std::string_view name) {
    const bool wasCurrent = current.name == name;
    std::erase_if(languages, [name](const Language& each) { return each.name == name; });
    if (wasCurrent) current = languages.empty() ? Language() : languages.front();
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    const char* end = pattern.data() + pattern.size();
    for (const char* at = pattern.data(); at != end; ++at) {
        if (*at == '{') {
            std::size_t index = 0;
            const auto [close, error] = std::from_chars(at + 1, end, index);
            if (error == std::errc() && close != end && *close == '}' && index < values.size()) {
                text += values[index];
                at = close;
                continue;
            }
        }
        text += *at;
    }
    return text;
}

}  // namespace engine
