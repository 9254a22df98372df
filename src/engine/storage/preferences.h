#pragma once

// The preference store: integers and texts by key, in the SQLite table prefs(key, value).
//
// Values live in memory. A flush writes the changed keys in one transaction, so after a crash or a failed write the
// file holds the state of some completed flush and nothing else. A failed flush is reported and tried again by the
// next. A file that can't be read is set aside, never overwritten.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    Preferences();
    ~Preferences();

    // Reads the file, making it when there is none. Until then the store lives in memory alone.
    void Open(const std::filesystem::path& file);

    // A key that is absent, or holds the other type, reads as the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetText(const std::string& key, const std::string& fallback = {}) const;
    bool Has(const std::string& key) const { return values.contains(key); }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetText(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void Remove(const std::string& key);
    void RemoveAll();

    // Does not wait for the disk. False when the changes could not be written.
    bool Flush();
    // Flushes and waits for the disk, so that the record also survives a power cut.
    bool FlushToDisk();

private:
    using Value = std::variant<std::int64_t, std::string>;
    class Database;

    void Set(const std::string& key, Value value);
    bool TryReading();
    bool SetAside() const;

    std::filesystem::path file;  // empty while there is none that may be written
    std::unique_ptr<Database> database;
    std::map<std::string, Value> values;
    std::set<std::string> changed;
    bool failing = false;
};

// The player's store.
Preferences& Prefs();

}  // namespace engine
