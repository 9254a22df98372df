#include "engine/storage/preferences.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Past this many pages, the log is folded into the file by the flush itself. It is hours of play: in the usual course
// the folding, which waits for the disk, happens on leaving the game.
constexpr int kLongestLog = 20000;

struct SqlError : std::runtime_error {
    SqlError(int code, const char* message) : std::runtime_error(message), code(code) {}

    bool MeansDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR; }

    int code;
};

std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        uri += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", c) : std::string(1, c);
    }
    return uri;
}

}  // namespace

class Preferences::Database {
public:
    // The later ones are for a folder in which nothing can be made: Private needs no index file beside the record,
    // and Frozen not even a log.
    enum class Access { Write, Private, Frozen };

    Database(const fs::path& file, Access access) {
        const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
        const std::string uri = FileUri(file.lexically_normal()) + (access == Access::Frozen ? "?immutable=1" : "");
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(uri.c_str(), &opened, flags | SQLITE_OPEN_URI, nullptr);
        connection.reset(opened);
        Check(result);
        sqlite3_busy_timeout(opened, 5);
        if (access == Access::Private) Execute("PRAGMA locking_mode = EXCLUSIVE");
        if (access != Access::Write) return;
        Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
        sqlite3_wal_autocheckpoint(opened, kLongestLog);
    }

    std::map<std::string, Value> ReadAll() {
        const Statement check = Prepare("PRAGMA quick_check(1)");
        if (!Step(check) || TextOf(check, 0) != "ok") throw SqlError(SQLITE_CORRUPT, "its content is damaged");

        std::map<std::string, Value> read;
        const Statement rows = Prepare("SELECT key, value FROM prefs");
        while (Step(rows)) {
            const int type = sqlite3_column_type(rows.get(), 1);
            if (type == SQLITE_INTEGER) read[TextOf(rows, 0)] = std::int64_t{sqlite3_column_int64(rows.get(), 1)};
            if (type == SQLITE_TEXT) read[TextOf(rows, 0)] = TextOf(rows, 1);
        }
        return read;
    }

    // After a failure the connection must be closed, which undoes the transaction.
    void Write(const std::set<std::string>& keys, const std::map<std::string, Value>& values) {
        const Statement store = Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        const Statement remove = Prepare("DELETE FROM prefs WHERE key = ?");
        Execute("BEGIN IMMEDIATE");
        for (const std::string& key : keys) {
            const auto value = values.find(key);
            const Statement& statement = value == values.end() ? remove : store;
            Bind(statement, 1, key);
            if (value != values.end()) std::visit([&](const auto& each) { Bind(store, 2, each); }, value->second);
            Step(statement);
            sqlite3_reset(statement.get());
        }
        Execute("COMMIT");
    }

    bool FoldLog() {
        return sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
               SQLITE_OK;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void Check(int result) const {
        if (result != SQLITE_OK) throw SqlError(result, sqlite3_errmsg(connection.get()));
    }

    void Execute(const char* sql) { Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    bool Step(const Statement& statement) const {
        const int result = sqlite3_step(statement.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
        return result == SQLITE_ROW;
    }

    void Bind(const Statement& statement, int index, const std::string& text) const {
        Check(sqlite3_bind_text(statement.get(), index, text.data(), static_cast<int>(text.size()), nullptr));
    }

    void Bind(const Statement& statement, int index, std::int64_t number) const {
        Check(sqlite3_bind_int64(statement.get(), index, number));
    }

    static std::string TextOf(const Statement& row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
        return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection{nullptr, sqlite3_close_v2};
};

Preferences::Preferences() = default;

Preferences::~Preferences() = default;

void Preferences::Open(const fs::path& path) {
    file = path;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (TryReading()) return;
    if (SetAside()) {
        TryReading();
    } else {
        LogError("{} can't be set aside either; it is left as it is, and nothing will be saved", file.string());
        file.clear();
    }
}

// False when there is a file and it can't be read.
bool Preferences::TryReading() {
    std::string firstProblem;
    for (const auto access : {Database::Access::Write, Database::Access::Private, Database::Access::Frozen}) {
        try {
            auto opened = std::make_unique<Database>(file, access);
            values = opened->ReadAll();
            if (access == Database::Access::Write) database = std::move(opened);
            if (!database) LogWarning("{} can be read but not written: {}", file.string(), firstProblem);
            return true;
        } catch (const SqlError& problem) {
            if (firstProblem.empty()) firstProblem = problem.what();
            if (problem.MeansDamage()) break;
        }
    }
    std::error_code error;
    const bool holdsSomething = fs::exists(file, error) && !fs::is_empty(file, error);
    LogWarning("{} can't be {}: {}", file.string(), holdsSomething ? "read" : "made", firstProblem);
    return !holdsSomething;
}

bool Preferences::SetAside() const {
    std::error_code error;
    std::string aside = file.string() + ".damaged";
    for (int number = 2; fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    fs::rename(file, aside, error);
    if (error) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::rename(file.string() + suffix, aside + suffix, error);
    LogWarning("it is set aside as {}, and the game starts fresh", aside);
    return true;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = values.find(key);
    const auto* number = found == values.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
    if (!number) return fallback;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(*number, Limits::min(), Limits::max()));
}

std::string Preferences::GetText(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    const auto* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

void Preferences::Set(const std::string& key, Value value) {
    const auto found = values.find(key);
    if (found != values.end() && found->second == value) return;
    values[key] = std::move(value);
    changed.insert(key);
}

void Preferences::Remove(const std::string& key) {
    if (values.erase(key) > 0) changed.insert(key);
}

void Preferences::RemoveAll() {
    for (const auto& [key, value] : values) changed.insert(key);
    values.clear();
}

bool Preferences::Flush() {
    if (changed.empty()) return true;
    if (file.empty()) return false;
    try {
        if (!database) database = std::make_unique<Database>(file, Database::Access::Write);
        database->Write(changed, values);
    } catch (const SqlError& problem) {
        database.reset();
        if (!std::exchange(failing, true)) {
            LogError("progress can't be saved to {}: {}; the game keeps trying", file.string(), problem.what());
        }
        return false;
    }
    if (std::exchange(failing, false)) LogWarning("progress is being saved again");
    changed.clear();
    return true;
}

bool Preferences::FlushToDisk() {
    return Flush() && (!database || database->FoldLog());
}

Preferences& Prefs() {
    return Shared<Preferences>();
}

}  // namespace engine
