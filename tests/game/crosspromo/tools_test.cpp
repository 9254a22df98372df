#include <atomic>

#include "engine/net/http.h"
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
    void Run(const std::string& scene) {
        Launch();
        LoadSceneNow("promotions/" + scene);
        Settle();
    }

    std::vector<CloudRow> Rows(const std::string& table) const { return store.Find(phone::CloudQuery(table)); }

    const phone::CloudStore store{cloud.address, std::chrono::minutes(1)};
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

    std::size_t titles = 99;
    const auto fetch = [&] {
        Client::GetPromotions("TestCarousel", [&](auto result) { titles = result ? result->rawList.size() : 0; });
        Settle();
        return titles;
    };
    EXPECT_EQ(fetch(), 0u);
    store.Save("PromotionExampleCarousel", CloudRow(items[0]).Set("androidbundleid", "another.game"));
    EXPECT_EQ(fetch(), 1u) << "but for their id, the examples are sound";
}

TEST_F(PromotionTools, TheSeederWritesNothingWhenAnUploadFails) {
    std::filesystem::remove_all(cloud.folder.Path() / "files");
    cloud.folder.Write("files", "a file where the folder should be");
    Run("SeedTables");
    EXPECT_EQ(cloud.server->RequestCount(), 1);
    EXPECT_FALSE(log.Has("Images Saved!") || log.Has("Table"));
}

TEST_F(PromotionTools, TheCloneCopiesEveryValueUnchanged) {
    const std::string rows =
        R"([{"a":9007199254740993,"b":[1.5,null,{"c":true}],"f":{"$file":"/files/a.png"}},{"t":"ñ"}])";
    cloud.SetTables("{\"SampleTitles\":" + rows + "}");
    Run("CloneTable");
    EXPECT_TRUE(log.Has("Row async saving in SampleTitlesCopy") && log.Has("Ended cloning"));
    const auto copy =
        engine::Fetch(HttpRequest::Post(cloud.address + "/find?table=SampleTitlesCopy", "text/json", "{}"));
    EXPECT_EQ(copy.body, "{\"rows\":" + rows + "}");
}

TEST_F(PromotionTools, TheCloneOfAnEmptyTableSavesNothing) {
    Run("CloneTable");
    EXPECT_TRUE(log.Has("Starting cloning") && log.Has("Ended cloning"));
    EXPECT_FALSE(log.Has("Row async saving") || log.Has("Current task"));
    EXPECT_THAT(Rows("SampleTitlesCopy"), testing::IsEmpty());
}

TEST_F(PromotionTools, TheCloneStopsAtTheFirstRowThatIsRefused) {
    std::atomic<int> saves = 0;
    const WebServer full([&saves](const WebServer::Request& request) -> WebServer::Reply {
        if (request.path == "/find") return {200, R"({"rows": [{}, {}, {}]})"};
        return {++saves == 1 ? 200 : 507, R"({"saved": true})"};
    });
    address = full.Address();
    Run("CloneTable");
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(log.Has("HTTP 507") && log.Has("Current task is faulted..."));
    EXPECT_FALSE(log.Has("Ended cloning"));
}

TEST_F(PromotionTools, TheCloneSaysWhyItCannotBegin) {
    cloud.Stop();
    Run("CloneTable");
    EXPECT_TRUE(log.Has("/find?table=SampleTitles"));
    address = "";
    Run("CloneTable");
    EXPECT_TRUE(log.Has("The query task is null."));
    EXPECT_FALSE(log.Has("Starting cloning"));
}

}  // namespace
}  // namespace game
