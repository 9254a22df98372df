#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"

namespace game {

// The game's texts in the player's language. A full id is a category, "/" and a name.
class TranslationsManager {
public:
    static TranslationsManager* Instance() { return &Shared<TranslationsManager>(); }

    std::string GetTranslationWithFullId(const std::string& id) const;
    std::string GetTranslationWithCategoryAndId(const std::string& category, const std::string& id) const;
    std::vector<std::string> Languages() const;
    void RemoveLanguage(const std::string& languageName);
};

}  // namespace game
