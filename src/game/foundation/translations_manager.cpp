/*
 * Passes text and language requests on to the localization service and keeps no state of its own.
 */
#include "game/foundation/translations_manager.h"

#include "engine/text/localization.h"

namespace game {

std::string TranslationsManager::GetTranslationWithFullId(const std::string& id) const {
    return Translate(id);
}

std::string TranslationsManager::GetTranslationWithCategoryAndId(const std::string& category,
                                                                 const std::string& id) const {
    // The category "SKINS" with the id "SKIN_01" looks up "SKINS/SKIN_01".
    return GetTranslationWithFullId(category + "/" + id);
}

std::vector<std::string> TranslationsManager::Languages() const {
    return Localization::Instance().Languages();
}

void TranslationsManager::RemoveLanguage(const std::string& languageName) {
    Localization::Instance().RemoveLanguage(languageName);
}

}  // namespace game
