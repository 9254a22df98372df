#pragma once

// The preference store: integers and texts by key, in the SQLite table prefs(key, value).
//
// Values live in memory. A flush writes the changed keys in one transaction, so after a crash or a failed write the
// file holds the state of some completed flush and nothing else. A failed flush is reported and tried again by the
// next; the changes wait in memory meanwhile. A file that can't be read is set aside, never overwritten, and one that
// could only be read without its log is never written: the log may hold newer values than those read.
//
// A Transaction gathers the flushes asked for during its life into one, at its end, so that changes which belong
// together (a price and what it bought) reach the disk together or not at all.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
public:
    // Why changes can't be written.
    enum class Trouble { None, DiskFull, NotWritable, ReadOnly, Failed };

    class Transaction {
    public:
        explicit Transaction(Preferences& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Ends it. Only the outermost transaction writes, once; it answers false when that failed, and the changes
        // then wait in memory for the next flush, all of them together. An inner one answers true.
        bool Commit();
        // As Commit, but a failed write also takes back every change made within, in memory too.
        bool CommitOrUndo();

    private:
        bool End(bool undoOnFailure);

        Preferences& store;
        bool ended = false;
    };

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

    // Does not wait for the disk. False when the changes could not be written. Within a transaction it only asks
    // for the transaction's write, and answers true.
    bool Flush();
    // Flushes and waits for the disk, so that the record also survives a power cut.
    bool FlushToDisk();
    // Flushes to disk once more before the program ends, and names on standard error what that could not save.
    void Close();

    // What stopped the last write, or the opening; None once a write succeeds.
    Trouble CurrentTrouble() const { return trouble; }
    // How many transactions were taken back since the start.
    int UndoneCount() const { return undone; }
    // The keys changed in memory that the file lacks, with their values.
    std::vector<std::string> DescribeUnsaved() const;

    // For tests of what a failure or a crash leaves: asked before each step of a write (its start, each key, its
    // commit) and once after it, numbered from 1. Answering true makes that step fail; the probe may also end the
    // process there.
    void SetWriteProbe(std::function<bool(int step)> probe) { writeProbe = std::move(probe); }

private:
    using Value = std::variant<std::int64_t, std::string>;
    class Database;

    void Set(const std::string& key, Value value);
    void Forget(const std::string& key);
    void Remember(const std::string& key);
    void Undo();
    bool TryReading();
    bool SetAside() const;

    std::filesystem::path file;  // empty while there is none that may be written
    bool readOnly = false;       // read without its log: written never, lest it go back in time
    std::unique_ptr<Database> database;
    std::map<std::string, Value> values;
    std::set<std::string> changed;
    Trouble trouble = Trouble::None;
    std::function<bool(int)> writeProbe;

    // The open transactions, and what the outermost one found, to take back.
    int depth = 0;
    std::map<std::string, std::optional<Value>> valuesBefore;
    std::set<std::string> changedBefore;
    int undone = 0;
};

// The player's store.
Preferences& Prefs();

}  // namespace engine
