#include <csignal>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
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

class Record : public testing::Test {
protected:
    std::unique_ptr<Preferences> Open() const {
        auto record = std::make_unique<Preferences>();
        record->Open(file);
        return record;
    }

    void SaveCoins(int coins) const {
        const auto record = Open();
        record->SetInt("Coin", coins);
        ASSERT_TRUE(record->Flush());
    }

    test::TemporaryFolder folder;
    fs::path file = folder.Path() / "odd %41?#" / "player.db";
    test::LogCapture log;
};

// No file can grow while it lives, as on a full disk.
class FullDisk {
public:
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

    record = Open();
    EXPECT_EQ(record->GetInt("Coin"), -7);
    EXPECT_EQ(record->GetText("Digit"), "7");
    EXPECT_EQ(record->GetInt("Digit", 3), 3);
    EXPECT_EQ(record->GetText("Coin", "none"), "none");
    EXPECT_FALSE(record->Has("Gone") || record->Has("Unflushed"));
}

TEST_F(Record, SetsEachDamagedFileAsideAndStartsFresh) {
    SaveCoins(5);
    fs::resize_file(file, fs::file_size(file) - 4096);
    EXPECT_EQ(Open()->GetInt("Coin"), 0);
    std::ofstream(file) << "a shopping list, and not a short one: eggs, flour, butter, a getaway car";
    SaveCoins(6);

    EXPECT_EQ(Open()->GetInt("Coin"), 6);
    EXPECT_TRUE(log.Has("set aside"));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    std::string kept;
    std::getline(std::ifstream(file.string() + ".damaged-2"), kept);
    EXPECT_THAT(kept, HasSubstr("shopping list"));
}

TEST_F(Record, OnAFullDiskStaysWholeAndIsWrittenOnceThereIsRoom) {
    SaveCoins(5);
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
        EXPECT_TRUE(record->Flush());
    }
    EXPECT_EQ(Open()->GetInt("Coin"), 7);
    EXPECT_TRUE(log.Has("can't be saved"));
}

TEST_F(Record, InAReadOnlyFolderIsReadAndLeftWhole) {
    SaveCoins(5);
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions(file, fs::perms(0444));
    fs::permissions(file.parent_path(), fs::perms(0555));
    // Permissions don't bind root.
    const bool isRoot = geteuid() == 0;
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
    const auto key = [](int index) { return "A key long enough to spread over pages " + std::to_string(index); };
    RandomGenerator random(1);
    int reached = 0;
    for (int round = 0; round < 300; ++round) {
        int firstFlush[2];
        ASSERT_EQ(pipe(firstFlush), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        for (bool told = false; writer == 0;) {
            const auto record = Open();
            for (int flush = 0; flush < 3; ++flush) {
                const int next = record->GetInt(key(0)) + 1;
                for (int i = 0; i < kKeys; ++i) record->SetInt(key(i), next);
                record->Flush();
                if (!std::exchange(told, true)) close(firstFlush[1]);
            }
        }
        // Some rounds wait for a flush, or on a slow machine no writer would ever get that far.
        close(firstFlush[1]);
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
    EXPECT_GE(reached, 300 / 4);
    EXPECT_FALSE(log.Has("set aside"));
}

TEST(Settings, ThePlayersFileIsLaidOverTheShippedOne) {
    const test::Sandbox box;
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
