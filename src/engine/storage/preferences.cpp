/*
 * Keeps the values in a map in memory and a set of the keys that differ from the file. Setters
 * change both, Flush writes the changed keys through Database in one SQLite transaction, and the
 * set is emptied only after the commit. Database throws SqlError, which TryReading and Flush turn
 * into a logged message and a result. While a Transaction is open, flushes are held back by a
 * depth count, and old values are remembered so that the outermost one can restore them.
 */
#include "engine/storage/preferences.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>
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
    SqlError(int code, const char* message, int systemError = 0)
        : std::runtime_error(message), code(code), systemError(systemError) {}

    // Damage lies in the file itself, so opening it in another way would not help. SQLITE_ERROR
    // belongs here because a query gives it when the table lacks the expected columns. These are
    // primary codes; extended ones would not match.
    bool MeansDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR; }

    // The system's error is looked at too, because a full disk can reach SQLite as a plain I/O
    // error: SQLITE_IOERR with ENOSPC is DiskFull, and with no system error it is Failed.
    Preferences::Trouble Kind() const {
        if (code == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG) {
            return Preferences::Trouble::DiskFull;
        }
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || systemError == EACCES ||
            systemError == EROFS || systemError == EPERM) {
            return Preferences::Trouble::NotWritable;
        }
        return Preferences::Trouble::Failed;
    }

    int code;
    int systemError;
};

// These three characters have a meaning in a URI, so a file named a?b is passed as a%3Fb.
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
        // With immutable set, SQLite takes no locks and ignores any log beside the file, so what
        // is read may be older than the last saves.
        const std::string uri = FileUri(file.lexically_normal()) + (access == Access::Frozen ? "?immutable=1" : "");
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(uri.c_str(), &opened, flags | SQLITE_OPEN_URI, nullptr);
        // Owned before the check, since SQLite usually gives a handle even when opening fails. It
        // must be closed, and Check reads the message from it.
        connection.reset(opened);
        Check(result);
        sqlite3_busy_timeout(opened, 5);
        // Set before the first read: only then can a file with a log be used without shared
        // memory.
        if (access == Access::Private) Execute("PRAGMA locking_mode = EXCLUSIVE");
        if (access != Access::Write) return;
        // In this mode a commit is appended to the log without waiting for the disk. A power cut
        // may lose the latest commits but leaves the file consistent.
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
            // Rows of other types, such as null or real, are skipped, and their keys read as
            // absent.
            const int type = sqlite3_column_type(rows.get(), 1);
            if (type == SQLITE_INTEGER) read[TextOf(rows, 0)] = std::int64_t{sqlite3_column_int64(rows.get(), 1)};
            if (type == SQLITE_TEXT) read[TextOf(rows, 0)] = TextOf(rows, 1);
        }
        return read;
    }

    // After a failure the connection must be closed, which undoes the transaction.
    void Write(const std::set<std::string>& keys, const std::map<std::string, Value>& values,
               const std::function<bool(int)>& probe) {
        int step = 0;
        // With two keys the steps are 1 for the start, 2 and 3 for the keys, 4 for the commit and
        // 5 after it. The last answer is ignored, as the write is then done.
        const auto next = [&] {
            if (probe && probe(++step)) throw SqlError(SQLITE_IOERR, "the write was made to fail");
        };
        const Statement store = Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        const Statement remove = Prepare("DELETE FROM prefs WHERE key = ?");
        next();
        // IMMEDIATE takes the write lock at once, so another writer is met here and not halfway
        // through the keys.
        Execute("BEGIN IMMEDIATE");
        for (const std::string& key : keys) {
            next();
            const auto value = values.find(key);
            // A changed key without a value was removed in memory, so its row is deleted.
            const Statement& statement = value == values.end() ? remove : store;
            Bind(statement, 1, key);
            if (value != values.end()) std::visit([&](const auto& each) { Bind(store, 2, each); }, value->second);
            Step(statement);
            // A statement must be reset before it can be bound again for the next key.
            sqlite3_reset(statement.get());
        }
        next();
        Execute("COMMIT");
        if (probe) probe(++step);
    }

    // With synchronous NORMAL the log is synced before its pages are copied into the file. This is
    // where FlushToDisk waits for the disk.
    bool FoldLog() {
        return sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
               SQLITE_OK;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Call it straight after the call it checks, as SQLite keeps the message of the latest one
    // only.
    void Check(int result) const {
        if (result != SQLITE_OK) {
            throw SqlError(result, sqlite3_errmsg(connection.get()), sqlite3_system_errno(connection.get()));
        }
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

    // The null destructor means that SQLite does not copy the text, so it must stay unchanged
    // until the statement has run. Write binds strings held by the caller's set and map.
    void Bind(const Statement& statement, int index, const std::string& text) const {
        Check(sqlite3_bind_text(statement.get(), index, text.data(), static_cast<int>(text.size()), nullptr));
    }

    void Bind(const Statement& statement, int index, std::int64_t number) const {
        Check(sqlite3_bind_int64(statement.get(), index, number));
    }

    // The length is asked for after the text, so that it counts the bytes of that form. Zero bytes
    // inside are kept, and a null reads as empty.
    static std::string TextOf(const Statement& row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
        return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection{nullptr, sqlite3_close_v2};
};

Preferences::Preferences() = default;

Preferences::~Preferences() = default;

// An unreadable file is moved away and a second reading makes a new one. An error in making the
// folder is ignored here, since opening the file then fails and reports it.
void Preferences::Open(const fs::path& path) {
    file = path;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (TryReading()) return;
    if (SetAside()) {
        TryReading();
    } else {
        LogError("{} can't be set aside either; it is left as it is, and nothing will be saved", file.string());
        // With no path Flush never touches the file, and the trouble makes it answer false, unlike
        // for a store that was never opened.
        file.clear();
        trouble = Trouble::NotWritable;
    }
}

// False when there is a file and it can't be read.
bool Preferences::TryReading() {
    std::string firstProblem;
    // From the most able way of opening to the least; the first that reads everything wins.
    for (const auto access : {Database::Access::Write, Database::Access::Private, Database::Access::Frozen}) {
        try {
            auto opened = std::make_unique<Database>(file, access);
            values = opened->ReadAll();
            // Only a connection that can write is kept. Otherwise it closes here, and Flush tries
            // to open one of its own.
            if (access == Database::Access::Write) database = std::move(opened);
            std::error_code error;
            // The size of a missing log is an error and comes back as a huge number, hence the
            // second test.
            if (access == Database::Access::Frozen && fs::file_size(file.string() + "-wal", error) > 0 && !error) {
                LogWarning("{} can only be read as it was before its last saves, and it won't be written: {}",
                           file.string(), firstProblem);
                readOnly = true;
                trouble = Trouble::ReadOnly;
            } else if (!database) {
                LogWarning("{} can be read but not written: {}", file.string(), firstProblem);
            }
            return true;
        } catch (const SqlError& problem) {
            if (firstProblem.empty()) firstProblem = problem.what();
            if (problem.MeansDamage()) break;
        }
    }
    std::error_code error;
    // A missing or empty file has nothing to lose, so the store starts empty and counts as read.
    // If its size can't be found, it is taken to hold something.
    const bool holdsSomething = fs::exists(file, error) && !fs::is_empty(file, error);
    LogWarning("{} can't be {}: {}", file.string(), holdsSomething ? "read" : "made", firstProblem);
    return !holdsSomething;
}

// Takes the first free name: .damaged, then .damaged-2, .damaged-3 and so on.
bool Preferences::SetAside() const {
    std::error_code error;
    std::string aside = file.string() + ".damaged";
    for (int number = 2; fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    fs::rename(file, aside, error);
    if (error) return false;
    // The companions move along, or SQLite could take the old log for that of the new file. Those
    // that don't exist fail to move, which is ignored.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::rename(file.string() + suffix, aside + suffix, error);
    LogWarning("it is set aside as {}, and the game starts fresh", aside);
    return true;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = values.find(key);
    const auto* number = found == values.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
    if (!number) return fallback;
    using Limits = std::numeric_limits<int>;
    // A stored number beyond int is held to its limits: with 32 bits, 3000000000 reads as
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(*number, Limits::min(), Limits::max()));
}

std::string Preferences::GetText(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    const auto* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

void Preferences::Set(const std::string& key, Value value) {
    const auto found = values.find(key);
    // An equal value of the same type needs no write. The number 5 and the text "5" differ.
    if (found != values.end() && found->second == value) return;
    // Before the assignment, since it copies the old value.
    Remember(key);
    values[key] = std::move(value);
    changed.insert(key);
}

void Preferences::Remove(const std::string& key) {
    if (values.contains(key)) Forget(key);
}

// Each key is copied, because Forget erases the entry that holds it.
void Preferences::RemoveAll() {
    while (!values.empty()) Forget(std::string(values.begin()->first));
}

// The key stays in changed but leaves values, which is how Write knows to delete its row.
void Preferences::Forget(const std::string& key) {
    Remember(key);
    changed.insert(key);
    values.erase(key);
}

// Keeps a key's value from before the outermost transaction, the first time that changes it.
void Preferences::Remember(const std::string& key) {
    if (depth == 0 || valuesBefore.contains(key)) return;
    const auto found = values.find(key);
    // An empty optional records that the key was absent, so Undo erases it.
    valuesBefore[key] = found == values.end() ? std::nullopt : std::optional<Value>(found->second);
}

// If coins went from 100 to 60 within the transaction, they are 100 again. Restoring the older set
// keeps changes waiting that were made before the transaction and not yet saved.
void Preferences::Undo() {
    for (auto& [key, before] : valuesBefore) {
        if (before) {
            values[key] = std::move(*before);
        } else {
            values.erase(key);
        }
    }
    changed = std::move(changedBefore);
    ++undone;
}

bool Preferences::Flush() {
    if (depth > 0 || changed.empty()) return true;
    // A store that was never opened lives in memory alone, which is all that it promises.
    if (file.empty()) return trouble == Trouble::None;
    if (readOnly) return false;
    try {
        if (!database) database = std::make_unique<Database>(file, Database::Access::Write);
        database->Write(changed, values, writeProbe);
    } catch (const SqlError& problem) {
        // Closing the connection rolls back a half-done write. The next Flush opens a new one and
        // sends the same keys again.
        database.reset();
        // Only the first failure in a row is logged, though the kind of trouble is updated each
        // time.
        if (std::exchange(trouble, problem.Kind()) == Trouble::None) {
            LogError("progress can't be saved to {}: {}; the game keeps trying", file.string(), problem.what());
        }
        return false;
    }
    if (std::exchange(trouble, Trouble::None) != Trouble::None) LogWarning("progress is being saved again");
    changed.clear();
    return true;
}

// The log is folded even when nothing has changed, because earlier flushes may still be waiting in
// it.
bool Preferences::FlushToDisk() {
    if (depth > 0) return true;
    return Flush() && (!database || database->FoldLog());
}

// When all changes were written and only the folding failed, there is nothing to name and it stays
// silent.
void Preferences::Close() {
    if (FlushToDisk()) return;
    const std::vector<std::string> lost = DescribeUnsaved();
    if (lost.empty()) return;
    LogError("these changes to {} could not be saved, and are lost: {}",
             file.empty() ? "the saved game" : file.string(), fmt::join(lost, ", "));
}

std::vector<std::string> Preferences::DescribeUnsaved() const {
    std::vector<std::string> described;
    for (const std::string& key : changed) {
        const auto found = values.find(key);
        if (found == values.end()) {
            described.push_back(key + " removed");
        } else {
            std::visit([&](const auto& value) { described.push_back(fmt::format("{} = {}", key, value)); },
                       found->second);
        }
    }
    return described;
}

// Only the outermost takes the snapshot; an inner one must not replace what Undo would go back to.
Preferences::Transaction::Transaction(Preferences& store) : store(store) {
    if (store.depth++ > 0) return;
    store.valuesBefore.clear();
    store.changedBefore = store.changed;
}

// Leaving the scope without a call writes the changes, as Commit does; it does not take them back.
Preferences::Transaction::~Transaction() {
    if (!ended) End(false);
}

bool Preferences::Transaction::Commit() {
    return End(false);
}

bool Preferences::Transaction::CommitOrUndo() {
    return End(true);
}

bool Preferences::Transaction::End(bool undoOnFailure) {
    // A second ending does nothing and answers true, so the count drops once for each transaction.
    if (std::exchange(ended, true)) return true;
    // The count must drop before Flush, which writes nothing while it is above zero. With one
    // nested inside another it goes 2, 1, 0, and only the last step writes.
    if (--store.depth > 0) return true;
    const bool written = store.Flush();
    if (!written && undoOnFailure) store.Undo();
    store.valuesBefore.clear();
    store.changedBefore.clear();
    return written;
}

Preferences& Prefs() {
    return Shared<Preferences>();
}

}  // namespace engine
