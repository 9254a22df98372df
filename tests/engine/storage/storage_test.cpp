/*
 * Puts saved preferences and settings through what can go wrong on a real disk: damage, lack of
 * space, missing permissions and sudden death of the process. Most tests share a pattern: save a
 * known value, make writing fail, then open the same file a second time to see what is really on
 * disk, as opposed to what the first record still holds in memory. Helper objects impose a
 * condition on the whole process and lift it when they go out of scope, so the order in which they
 * and the records are declared matters.
 */
#include <csignal>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "engine/storage/settings.h"
#include "support/sandbox.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Gives each test a folder of its own and a log to search. Each Open reads the file anew, which is
// how the tests look past a record's memory at the disk.
class Record : public testing::Test {
protected:
    std::unique_ptr<Preferences> Open() const {
        auto record = std::make_unique<Preferences>();
        record->Open(file);
        return record;
    }

    // The record closes on return, and with it SQLite's log is carried into the main file. Tests
    // that tamper with the file rely on that.
    void SaveCoins(int coins) const {
        const auto record = Open();
        record->SetInt("Coin", coins);
        ASSERT_TRUE(record->Flush());
    }

    test::TemporaryFolder folder;
    // %41, ? and # have a meaning in a URI, so a path put into one unescaped would lead to another
    // file. The folder doesn't exist yet: opening a record has to cope with that.
    fs::path file = folder.Path() / "odd %41?#" / "player.db";
    test::LogCapture log;
};

// No file can grow while it lives, as on a full disk.
class FullDisk {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default; ignored, it leaves
    // the write to fail with an error. So the signal is silenced before the limit is set and
    // restored after it is lifted. Only the soft limit changes, as an ordinary user could not
    // raise the hard one again.
    FullDisk() : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit none{0, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*previousHandler)(int);
    rlimit previous{};
};

TEST_F(Record, KeepsWhatWasFlushedWithItsType) {
    auto record = Open();
    record->SetInt("Coin", -7);
    record->SetText("Digit", "7");
    record->SetInt("Gone", 1);
    record->Flush();
    record->Remove("Gone");
    record->Flush();
    record->SetInt("Unflushed", 1);

    // Open runs before the assignment destroys the old record, so the new one sees the file as the
    // last flush left it, without the change still waiting.
    record = Open();
    EXPECT_EQ(record->GetInt("Coin"), -7);
    EXPECT_EQ(record->GetText("Digit"), "7");
    // A value asked for as the wrong type counts as absent and gives the fallback, even where the
    // text "7" could be read as a number.
    EXPECT_EQ(record->GetInt("Digit", 3), 3);
    EXPECT_EQ(record->GetText("Coin", "none"), "none");
    EXPECT_FALSE(record->Has("Gone") || record->Has("Unflushed"));
}

TEST_F(Record, SetsEachDamagedFileAsideAndStartsFresh) {
    SaveCoins(5);
    // Cuts off the end of the database, so its header is still good but content is missing. The
    // second damage, below, leaves no database at all.
    fs::resize_file(file, fs::file_size(file) - 4096);
    EXPECT_EQ(Open()->GetInt("Coin"), 0);
    std::ofstream(file) << "a shopping list, and not a short one: eggs, flour, butter, a getaway car";
    SaveCoins(6);

    EXPECT_EQ(Open()->GetInt("Coin"), 6);
    EXPECT_TRUE(log.Has("set aside"));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    std::string kept;
    // The second damaged file gets a name of its own and must not replace the first.
    std::getline(std::ifstream(file.string() + ".damaged-2"), kept);
    EXPECT_THAT(kept, HasSubstr("shopping list"));
}

TEST_F(Record, OnAFullDiskStaysWholeAndIsWrittenOnceThereIsRoom) {
    SaveCoins(5);
    // The disk fills up after opening in the first round and before it in the second. Each round
    // adds one coin to the 5, so 7 are there in the end.
    for (const bool fullFromTheStart : {false, true}) {
        std::optional<FullDisk> full;
        if (fullFromTheStart) full.emplace();
        const auto record = Open();
        if (!fullFromTheStart) full.emplace();
        const int coins = record->GetInt("Coin");
        record->SetInt("Coin", coins + 1);
        const bool flushed = record->Flush();
        full.reset();

        EXPECT_FALSE(flushed);
        EXPECT_EQ(Open()->GetInt("Coin"), coins);
        // The failed change was kept in memory, so the same record can write it without its being
        // set again.
        EXPECT_TRUE(record->Flush());
    }
    EXPECT_EQ(Open()->GetInt("Coin"), 7);
    EXPECT_TRUE(log.Has("can't be saved"));
}

TEST_F(Record, InAReadOnlyFolderIsReadAndLeftWhole) {
    SaveCoins(5);
    // Lets the other user below pass through the temporary folder to reach the file.
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions(file, fs::perms(0444));
    fs::permissions(file.parent_path(), fs::perms(0555));
    // Permissions don't bind root.
    const bool isRoot = geteuid() == 0;
    // Only the effective user changes, so root can be taken back afterwards. That happens before
    // the permissions are restored and before any check that could leave the test early.
    ASSERT_TRUE(!isRoot || seteuid(65534) == 0);
    const auto record = Open();
    record->SetInt("Coin", record->GetInt("Coin") + 1);
    const bool flushed = record->Flush();
    ASSERT_TRUE(!isRoot || seteuid(0) == 0);
    fs::permissions(file.parent_path(), fs::perms(0755));

    EXPECT_EQ(record->GetInt("Coin"), 6);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(log.Has("can't be saved"));
    EXPECT_EQ(Open()->GetInt("Coin"), 5);
}

TEST_F(Record, KilledAtAnyMomentHoldsExactlySomeCompletedFlush) {
    constexpr int kKeys = 200;
    // Long keys spread the values over several pages, so a flush that was only partly written
    // would show as keys that disagree.
    const auto key = [](int index) { return "A key long enough to spread over pages " + std::to_string(index); };
    RandomGenerator random(1);
    int reached = 0;
    for (int round = 0; round < 300; ++round) {
        int firstFlush[2];
        ASSERT_EQ(pipe(firstFlush), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // Only the child enters this loop, and it leaves it only by being killed. Reopening after
        // every three flushes lets the kill also strike while a record is opened or closed.
        for (bool told = false; writer == 0;) {
            const auto record = Open();
            for (int flush = 0; flush < 3; ++flush) {
                const int next = record->GetInt(key(0)) + 1;
                for (int i = 0; i < kKeys; ++i) record->SetInt(key(i), next);
                record->Flush();
                // Closing tells the parent that one flush is complete. It must happen once only:
                // the same number may later belong to a file the record has opened.
                if (!std::exchange(told, true)) close(firstFlush[1]);
            }
        }
        // Some rounds wait for a flush, or on a slow machine no writer would ever get that far.
        close(firstFlush[1]);
        // Nothing is ever written to the pipe; read returns 0 when its last writing end closes.
        // The parent had to close its own end first, or it would wait forever.
        if (char nothing = 0; round % 4 == 0) {
            EXPECT_EQ(read(firstFlush[0], &nothing, 1), 0);
        }
        close(firstFlush[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Int(0, 20000)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const auto record = Open();
        ASSERT_GE(record->GetInt(key(0)), reached);
        reached = record->GetInt(key(0));
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(record->GetInt(key(i)), reached);
    }
    // Every fourth round is sure of at least one flush, each adding 1, so 300 rounds reach at
    // least 75.
    EXPECT_GE(reached, 300 / 4);
    EXPECT_FALSE(log.Has("set aside"));
}

// Without a test's eye; permissions don't bind root.
class NotRoot {
public:
    // EXPECT is used because a constructor can't hold an ASSERT, which returns from the function.
    NotRoot() : wasRoot(geteuid() == 0) { EXPECT_TRUE(!wasRoot || seteuid(65534) == 0); }
    ~NotRoot() { EXPECT_TRUE(!wasRoot || seteuid(0) == 0); }
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

private:
    bool wasRoot;
};

TEST_F(Record, ATransactionGathersItsFlushesIntoOneWriteAtTheEndOfTheOutermost) {
    const auto record = Open();
    int writes = 0;
    // Step 1 opens a write, so counting it counts the writes. Returning false lets the step go
    // ahead.
    record->SetWriteProbe([&writes](int step) {
        writes += step == 1;
        return false;
    });
    {
        Preferences::Transaction outer(*record);
        record->SetInt("Coin", 1);
        EXPECT_TRUE(record->Flush());
        {
            Preferences::Transaction inner(*record);
            record->SetInt("Impulse", 1);
            // Within a transaction even a flush to disk only reports success and leaves the
            // writing to the outermost one, which does it here as it goes out of scope.
            EXPECT_TRUE(record->FlushToDisk());
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(Open()->GetInt("Coin"), 0);
    }
    EXPECT_EQ(writes, 1);
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coin") + reopened->GetInt("Impulse"), 2);
}

// The purchase of a shield for 150 of 500 coins, after a run whose 30 bills wait unsaved.
TEST_F(Record, AWriteThatFailsAtAnyStepLeavesTheOldStateOnDiskAndUndoesOnlyTheTransaction) {
    int steps = 0;
    for (const bool undo : {true, false}) {
        // Moves the failure one step further each time until none is hit. With five steps, the
        // sixth attempt succeeds and steps becomes 6 - 1 = 5.
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(testing::Message() << "failing at step " << failing << (undo ? ", undone" : ", kept"));
            {
                const auto reset = Open();
                reset->RemoveAll();
                reset->SetInt("Coin", 500);
                ASSERT_TRUE(reset->Flush());
            }
            const auto record = Open();
            record->SetInt("Bill", 30);
            // Every step fails, so the 30 bills stay in memory as a change that waits, made before
            // the transaction starts.
            record->SetWriteProbe([](int) { return true; });
            ASSERT_FALSE(record->Flush());

            record->SetWriteProbe([failing](int step) { return step == failing; });
            bool written = false;
            {
                Preferences::Transaction purchase(*record);
                record->SetInt("Coin", record->GetInt("Coin") - 150);
                EXPECT_TRUE(record->Flush());
                record->SetInt("Shield", 1);
                written = undo ? purchase.CommitOrUndo() : purchase.Commit();
            }
            const auto disk = Open();
            if (written) {
                EXPECT_EQ(disk->GetInt("Coin"), 350);
                EXPECT_EQ(disk->GetInt("Shield"), 1);
                EXPECT_EQ(disk->GetInt("Bill"), 30);
                steps = failing - 1;
                break;
            }
            EXPECT_EQ(disk->GetInt("Coin"), 500);
            EXPECT_FALSE(disk->Has("Shield") || disk->Has("Bill"));
            // Undoing takes back the coins and the shield in memory too, 350 to 500, but not the
            // bills. Without undo the purchase stays and waits for the next flush with them.
            EXPECT_EQ(record->GetInt("Coin"), undo ? 500 : 350);
            EXPECT_EQ(record->Has("Shield"), !undo);
            EXPECT_EQ(record->UndoneCount(), undo ? 1 : 0);
            EXPECT_EQ(record->CurrentTrouble(), Preferences::Trouble::Failed);

            // What waited before the transaction is written by the next flush, and only that when it was undone.
            record->SetWriteProbe({});
            EXPECT_TRUE(record->Flush());
            EXPECT_EQ(record->CurrentTrouble(), Preferences::Trouble::None);
            const auto later = Open();
            EXPECT_EQ(later->GetInt("Bill"), 30);
            EXPECT_EQ(later->GetInt("Coin"), undo ? 500 : 350);
            EXPECT_EQ(later->Has("Shield"), !undo);
        }
        // Its start, three keys and its commit.
        EXPECT_EQ(steps, 5);
    }
    EXPECT_TRUE(log.Has("can't be saved"));
    EXPECT_TRUE(log.Has("being saved again"));
}

// A disk of a few pages, where the system lets one be made.
class TinyDisk {
public:
    explicit TinyDisk(const fs::path& where) : folder(where) {
        fs::create_directories(folder);
        // Mounting needs root and may be refused even then; IsMounted tells the test whether to go
        // on.
        mounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=96k") == 0;
    }
    ~TinyDisk() {
        if (mounted) umount(folder.c_str());
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool IsMounted() const { return mounted; }

private:
    fs::path folder;
    bool mounted = false;
};

TEST_F(Record, SaysWhyItCantBeWritten) {
    SaveCoins(5);
    {
        const auto record = Open();
        const FullDisk full;
        record->SetInt("Coin", 6);
        EXPECT_FALSE(record->Flush());
        EXPECT_EQ(record->CurrentTrouble(), Preferences::Trouble::Failed);
    }
    fs::permissions(folder.Path(), fs::perms(0755));
    // The files themselves are open to everyone, so only the folder stands in the way: SQLite
    // needs to create its log beside the database.
    for (const auto& each : fs::directory_iterator(file.parent_path())) fs::permissions(each, fs::perms(0666));
    fs::permissions(file.parent_path(), fs::perms(0555));
    {
        // Declared before the record, so that the record is also closed as the ordinary user.
        const NotRoot notRoot;
        const auto record = Open();
        record->SetInt("Coin", 6);
        EXPECT_FALSE(record->Flush());
        EXPECT_EQ(record->CurrentTrouble(), Preferences::Trouble::NotWritable);
    }
    fs::permissions(file.parent_path(), fs::perms(0755));

    // The record is declared after the disk and so closes first; a file still open would keep the
    // disk from being unmounted.
    const TinyDisk tiny(folder.Path() / "tiny");
    if (!tiny.IsMounted()) GTEST_SKIP() << "no disk of its own can be made here";
    Preferences record;
    record.Open(folder.Path() / "tiny" / "player.db");
    int written = 0;
    // Each text takes 1000 bytes, so 96 KiB are full before the hundredth. The bound of 1000 only
    // keeps the loop from running on.
    for (; written < 1000; ++written) {
        record.SetText("Key " + std::to_string(written), std::string(1000, 'x'));
        if (!record.Flush()) break;
    }
    EXPECT_LT(written, 1000);
    EXPECT_EQ(record.CurrentTrouble(), Preferences::Trouble::DiskFull);
}

// Its last saves are in its log, which a folder where nothing can be made keeps it from reading.
TEST_F(Record, OneReadWithoutItsLogIsNeverWrittenLestItGoBackInTime) {
    SaveCoins(5);
    {
        const auto record = Open();
        record->SetInt("Coin", 600);
        record->SetInt("Shield", 1);
        ASSERT_TRUE(record->Flush());
        // Copied while the record is open, since a proper close would empty the log into the file.
        // The copy without -shm then takes the folder's place: to read the log, SQLite would have
        // to create that file, which the folder's permissions prevent.
        const fs::path copy = folder.Path() / "copy";
        fs::create_directory(copy);
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(file.string() + suffix, copy / ("player.db" + std::string(suffix)));
        fs::remove_all(file.parent_path());
        fs::rename(copy, file.parent_path());
    }
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    ASSERT_FALSE(fs::exists(file.string() + "-shm"));
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions(file, fs::perms(0444));
    fs::permissions(file.parent_path(), fs::perms(0555));
    std::unique_ptr<Preferences> stale;
    {
        const NotRoot notRoot;
        stale = Open();
    }
    EXPECT_EQ(stale->CurrentTrouble(), Preferences::Trouble::ReadOnly);
    EXPECT_EQ(stale->GetInt("Coin"), 5);

    // Writing would now be possible, but this record knows only the 5 coins of the main file. Its
    // 605 would overwrite the 600 in the log, so it must go on refusing.
    fs::permissions(file.parent_path(), fs::perms(0755));
    fs::permissions(file, fs::perms(0644));
    stale->SetInt("Coin", 5 + 600);
    EXPECT_FALSE(stale->Flush());
    EXPECT_FALSE(stale->FlushToDisk());
    const auto disk = Open();
    EXPECT_EQ(disk->GetInt("Coin"), 600);
    EXPECT_EQ(disk->GetInt("Shield"), 1);
}

TEST_F(Record, ClosedWithChangesItCantWriteItNamesThem) {
    SaveCoins(5);
    const auto record = Open();
    record->SetInt("Coin", 1500);
    record->SetText("Digit", "7");
    {
        const FullDisk full;
        // Closed by hand, so that the last attempt to save falls within the life of the full disk.
        record->Close();
    }
    EXPECT_TRUE(log.Has("could not be saved, and are lost: Coin = 1500, Digit = 7"));
    EXPECT_EQ(Open()->GetInt("Coin"), 5);
}

TEST(Settings, ThePlayersFileIsLaidOverTheShippedOne) {
    const test::Sandbox box;
    // One setting is nested and the other dotted, and both forms must work. ads.rewarded isn't in
    // this file, so a nested group must not displace its shipped neighbours.
    box.folder.Write("settings.yaml", "ads: {banner: true}\nphone.online: false");
    EXPECT_TRUE(Setting("ads.banner").Bool());
    EXPECT_TRUE(Setting("ads.rewarded").Bool());
    EXPECT_FALSE(Setting("phone.online").Bool());
}

TEST(Settings, ABadOneIsRefusedByLineAndName) {
    const std::pair<const char*, const char*> cases[] = {{"ads: {baner: true}", "ads.baner"},
                                                         {"ads: {banner: 3}", "ads.banner"},
                                                         {"phone: {installed: yes}", "phone.installed"},
                                                         {"phone: {online: maybe}", "phone.online"},
                                                         {"cloud: {address: [", "end of sequence"}};
    for (const auto& [line, culprit] : cases) {
        const test::Sandbox box;
        box.folder.Write("settings.yaml", std::string("# mine\n") + line);
        EXPECT_THAT(LoadSettings, testing::ThrowsMessage<DataError>(
                                      testing::AllOf(HasSubstr("settings.yaml:2:"), HasSubstr(culprit))));
    }
}

}  // namespace
}  // namespace engine
