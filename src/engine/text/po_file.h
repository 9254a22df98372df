#pragma once

// One language's texts, as a gettext PO file holds them: any PO editor can open it, and `msgfmt --check` checks it.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PoEntry {
    std::string context;      // msgctxt: the term, "CATEGORY/NAME"
    std::string source;       // msgid: the text in the source language
    std::string translation;  // msgstr: empty while untranslated
    std::string description;  // the extracted comments (#.), without their last line break
    bool fuzzy = false;       // a guess that a translator has still to check
};

struct PoFile {
    // From the header: the standard field Language, and the game's own X-Language-Name (in English, such as
    // "Spanish") and X-Language-Order (where the language stands among the others, from 1).
    std::string code;
    std::string name;
    int order = 0;
    std::vector<PoEntry> entries;  // in the order of the file, the header left out

    // Throws DataError, naming shownName and the line, for a file that is not sound or lacks one of those fields.
    static PoFile Read(const std::filesystem::path& file, const std::string& shownName);
};

}  // namespace engine
