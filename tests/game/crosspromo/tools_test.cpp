/*
 * Runs the scenes that seed and clone promotion tables against a local cloud and checks the rows
 * and log lines they leave behind. A test launches a fresh world, loads one scene and lets it
 * settle, then reads the tables back through a separate store that holds the master key. That key
 * reaches the seeder through an environment variable, so a test changes it before it runs the
 * scene. The clone tests look at the copied rows and at how far the copying gets when a request
 * fails.
 */
#include <atomic>

#include "game/services/app_event_handler_data.h"
#include "phone/cloud_store.h"
#include "promotion_fixture.h"
#include "support/web_server.h"

namespace game {
namespace {

using phone::CloudRow;
using test::WebServer;

class PromotionTools : public test::PromotionTest {
protected:
    // The variable belongs to the whole process and the last argument replaces any old value, so a
    // test that clears or spoils the key does not spoil it for the next fixture.
    PromotionTools() { setenv(phone::CloudStore::kMasterKeyVariable, cloud.MasterKey().c_str(), 1); }

    void Run(const std::string& scene) {
        Launch();
        LoadSceneNow("promotions/" + scene);
        Settle();
    }

    std::vector<CloudRow> Rows(const std::string& table) const { return writer.Find(phone::CloudQuery(table)); }

    const phone::CloudStore writer{{cloud.address, test::Cloud::kApplicationId, "", cloud.MasterKey()},
                                   std::chrono::minutes(1)};
    const test::LogCapture log;
};

TEST_F(PromotionTools, TheSeederWritesExamplesThatThisGameLeavesOut) {
    Run("SeedTables");
    EXPECT_TRUE(log.Has("Images Saved!"));
    EXPECT_TRUE(log.Has("Tables created, ther is no errors check in this creation."));
    EXPECT_EQ(Rows("DevelopmentVersion").at(0).Get<std::string>("androidversion"), "1.4");
    EXPECT_EQ(Rows("CrossPromotion").size(), 2u);
    EXPECT_FALSE(Rows("PromotionExampleIcon").at(5).Has("image"));
    const std::vector<CloudRow> items = Rows("PromotionExampleCarousel");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[2].Get<std::string>("androidbundleid"), AppEventHandlerData::Instance()->BundleId());
    EXPECT_TRUE(items[4].Has("iosbundleid") && !items[4].Has("androidbundleid"));
    EXPECT_EQ(items[4].Get<int>("order"), 1);

    // No fetch here yields 99, so a callback that never came could not pass for an empty result.
    std::size_t titles = 99;
    const auto fetch = [&] {
        Client::GetPromotions("TestCarousel", [&](auto result) { titles = result ? result->rawList.size() : 0; });
        Settle();
        return titles;
    };
    // All the seeded examples are left out at first. Saving the first one back under another
    // bundle id brings exactly that one in, so the id alone was what excluded it.
    EXPECT_EQ(fetch(), 0u);
    writer.Save("PromotionExampleCarousel", CloudRow(items[0]).Set("androidbundleid", "another.game"));
    EXPECT_EQ(fetch(), 1u) << "but for their id, the examples are sound";
}

TEST_F(PromotionTools, TheSeederWritesNothingWithoutTheMasterKeyOrWhenAnUploadFails) {
    unsetenv(phone::CloudStore::kMasterKeyVariable);
    Run("SeedTables");
    EXPECT_TRUE(log.Has(phone::CloudStore::kMasterKeyVariable));
    EXPECT_EQ(cloud.RequestCount(), 0);

    setenv(phone::CloudStore::kMasterKeyVariable, "not the key", 1);
    Run("SeedTables");
    // The count was 0 after the first run, so 1 means that the refused upload was the only request
    // and no table was attempted after it.
    EXPECT_EQ(cloud.RequestCount(), 1);
    EXPECT_FALSE(log.Has("Images Saved!") || log.Has("Table"));
    EXPECT_EQ(cloud.Rows("CrossPromotion"), "[]");
}

TEST_F(PromotionTools, TheCloneCopiesEveryValueUnchanged) {
    // The rows mix nesting, null, a file, a date and a letter outside ASCII. 9007199254740991 is
    // 2^53 - 1, which must come back digit for digit and not in a rounded or exponent form.
    cloud.AddRows("SampleTitles", R"([{"a": 9007199254740991, "b": [1.5, null, {"c": true}], "icon": )" +
                                      FileValue("icon.png") +
                                      R"(, "d": {"__type": "Date", "iso": "2030-01-01T00:00:00.000Z"}},
                                     {"title": "ñ"}])");
    Run("CloneTable");
    EXPECT_TRUE(log.Has("Row async saving in SampleTitlesCopy") && log.Has("Ended cloning"));
    EXPECT_EQ(cloud.Rows("SampleTitlesCopy"), cloud.Rows("SampleTitles"));
    EXPECT_THAT(cloud.Rows("SampleTitlesCopy"), testing::HasSubstr("9007199254740991"));
}

TEST_F(PromotionTools, TheCloneOfAnEmptyTableSavesNothing) {
    Run("CloneTable");
    EXPECT_TRUE(log.Has("Starting cloning") && log.Has("Ended cloning"));
    EXPECT_FALSE(log.Has("Row async saving") || log.Has("Current task"));
    EXPECT_THAT(Rows("SampleTitlesCopy"), testing::IsEmpty());
}

TEST_F(PromotionTools, TheCloneStopsAtTheFirstRowThatIsRefused) {
    // Atomic, so that the server's handler may count on another thread than the one that reads the
    // total.
    std::atomic<int> saves = 0;
    const WebServer full([&saves](const WebServer::Request& request) -> WebServer::Reply {
        if (request.method == "GET") return {200, R"({"results": [{}, {}, {}]})"};
        // The first save succeeds and the second gets 507. With three rows to copy, a total of 2
        // proves that the third was never sent.
        return {++saves == 1 ? 200 : 507, R"({"objectId": "a"})"};
    });
    address = full.Address("/parse");
    Run("CloneTable");
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(log.Has("HTTP 507") && log.Has("Current task is faulted..."));
    EXPECT_FALSE(log.Has("Ended cloning"));
}

TEST_F(PromotionTools, TheCloneSaysWhyItCannotBegin) {
    cloud.Stop();
    Run("CloneTable");
    EXPECT_TRUE(log.Has("/classes/SampleTitles"));
    address = "";
    Run("CloneTable");
    EXPECT_TRUE(log.Has("The query task is null."));
    EXPECT_FALSE(log.Has("Starting cloning"));
}

}  // namespace
}  // namespace game
