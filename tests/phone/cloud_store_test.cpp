#include "phone/cloud_store.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/pending_work.h"
#include "engine/net/http.h"
#include "support/cloud.h"
#include "support/web_server.h"

namespace phone {
namespace {

using namespace std::chrono_literals;
using test::StuckServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CloudStoreTest : public testing::Test {
protected:
    std::vector<std::string> Names(const CloudQuery& query) const {
        std::vector<std::string> names;
        for (const CloudRow& row : store.Find(query)) names.push_back(row.Get<std::string>("name").value_or("?"));
        return names;
    }

    void Finish() {
        engine::PendingWork::WaitForAll(60s);
        sandbox.Frames();
    }

    test::Sandbox sandbox;
    test::Cloud cloud;
    CloudStore store{cloud.address + "/", 60s};
};

TEST_F(CloudStoreTest, FiltersRowsAndKeepsTheirOrder) {
    cloud.SetTables(R"({"T": [{"name": "z", "tag": "a", "on": true, "held": ["x", "me"]},
                              {"name": "y", "tag": "b", "on": true, "held": ["x"]},
                              {"name": "x", "tag": "c", "on": "true", "held": "me"},
                              {"name": "w", "tag": "a", "on": false}]})");
    EXPECT_THAT(Names(CloudQuery("T")), ElementsAre("z", "y", "x", "w"));
    EXPECT_THAT(Names(CloudQuery("T").WhereOneOf("tag", {"c", "a"})), ElementsAre("z", "x", "w"));
    EXPECT_THAT(Names(CloudQuery("T").WhereEqualTo("on", true)), ElementsAre("z", "y"));
    EXPECT_THAT(Names(CloudQuery("T").WhereNotEqualTo("held", "me")), ElementsAre("y", "w"));
    EXPECT_THAT(Names(CloudQuery("T").WhereNotEqualTo("held", "me").WhereEqualTo("tag", "a")), ElementsAre("w"));
    EXPECT_THAT(Names(CloudQuery("Unknown")), IsEmpty());
}

TEST_F(CloudStoreTest, KeepsRowsAndFilesOverARestart) {
    const std::string bytes("\0\xff picture", 10);
    const CloudFile file = store.Upload("my icon.png", bytes);
    EXPECT_NE(store.Upload("my icon.png", "other content").url, file.url);
    store.Save("T", CloudRow({{"whole", 3.0}, {"half", 3.5}, {"huge", 1e30}, {"text", "7"}, {"file", file}}));

    const cloud_store::Server restarted(cloud.folder.Path());
    const CloudStore client(restarted.Address(), 60s);
    const CloudRow row = client.Find(CloudQuery("T")).at(0);
    EXPECT_EQ(row.Get<int>("whole"), 3);
    EXPECT_EQ(row.Get<double>("half"), 3.5);
    for (const char* notAnInt : {"half", "huge", "text", "absent"}) EXPECT_EQ(row.Get<int>(notAnInt), std::nullopt);
    std::string url = row.Get<CloudFile>("file").value().url;
    EXPECT_THAT(url, testing::StartsWith(restarted.Address()));
    EXPECT_EQ(client.Download(url.replace(url.find(' '), 1, "%20")), bytes);
}

TEST_F(CloudStoreTest, AnyTextCanNameATable) {
    const std::vector<std::string> tables{"a", "a&table=b", "a#b", "a b+c", "../../x", "..", "%61", "ñ\r\nHost: x"};
    for (const std::string& table : tables) store.Save(table, CloudRow({{"name", table}}));
    for (const std::string& table : tables) EXPECT_THAT(Names(CloudQuery(table)), ElementsAre(table));
}

TEST_F(CloudStoreTest, TheServerKeepsToItsFolderAndRefusesNonsense) {
    cloud.SetTables("{}");
    store.Upload("a.png", "a");
    for (const char* name : {"../a.png", "sub/a.png", "..", ".hidden", ""}) {
        EXPECT_THROW(store.Upload(name, "x"), std::runtime_error) << name;
    }
    EXPECT_EQ(engine::Fetch(engine::HttpRequest::Get(cloud.address + "/files/..%2Ftables.json")).status, 404);

    const auto statusOf = [&](const std::string& path, const std::string& body) {
        return engine::Fetch(engine::HttpRequest::Post(cloud.address + path, "application/json", body)).status;
    };
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    EXPECT_EQ(statusOf("/rows?table=T", deep), 400);
    EXPECT_EQ(statusOf("/rows?table=T", "[1]"), 400);
    EXPECT_EQ(statusOf("/rows", "{}"), 400);
    EXPECT_EQ(statusOf("/find?table=T", R"({"where": [{"field": "a", "like": 1}]})"), 400);

    const int port = std::stoi(cloud.address.substr(cloud.address.rfind(':') + 1));
    EXPECT_THROW(cloud_store::Server(cloud.folder.Path(), port), std::runtime_error);
}

TEST_F(CloudStoreTest, TheServerNeverWritesOverTablesThatItCannotRead) {
    cloud.SetTables("{\"half edited");
    EXPECT_THROW(store.Save("T", {}), std::runtime_error);
    std::string content;
    std::getline(std::ifstream(cloud.folder.Path() / "tables.json"), content);
    EXPECT_EQ(content, "{\"half edited");
}

TEST_F(CloudStoreTest, ATaskEndsInALaterFrameAndTellsCancelledFromFailed) {
    const StuckServer silent(StuckServer::Manner::Silent);
    const auto found = store.FindAsync(CloudQuery("T"));
    const auto timedOut = CloudStore(silent.Address(), 20ms).FindAsync(CloudQuery("T"));
    auto cancelled = CloudStore(silent.Address(), 1h).FindAsync(CloudQuery("T"));
    const auto abandoned = std::make_optional(CloudStore(silent.Address(), 1h).FindAsync(CloudQuery("T")));
    EXPECT_FALSE(found.IsCompleted());
    cancelled.Cancel();
    while (!found.IsCompleted() || !timedOut.IsCompleted() || !cancelled.IsCompleted()) sandbox.Frames();

    EXPECT_TRUE(found.Result() && !found.IsFaulted() && !found.IsCanceled());
    EXPECT_TRUE(timedOut.IsFaulted() && !timedOut.IsCanceled() && !timedOut.Result());
    EXPECT_THAT(timedOut.Exception(), HasSubstr("Timeout"));
    EXPECT_TRUE(cancelled.IsCanceled() && !cancelled.IsFaulted() && !cancelled.Result());
    EXPECT_FALSE(abandoned->IsCompleted());
}

TEST_F(CloudStoreTest, AnAnswerThatIsNotTheProtocolsIsAFailure) {
    const std::vector<test::WebServer::Reply> replies{{200, ""},
                                                      {200, "<html>Sign in to this network</html>"},
                                                      {200, R"({"rows": [{"a": 1})"},
                                                      {200, R"({"rows": {"a": 1}, "saved": 0, "$file": 1})"},
                                                      {200, "[1, 2]"},
                                                      {500, R"({"rows": [], "saved": true, "$file": "/a"})"},
                                                      {307, "", "/round-and-round"},
                                                      {307, "", "file:///etc/hostname"}};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body + reply.location);
        const test::WebServer server(reply);
        const CloudStore client(server.Address(), 60s);
        const auto find = client.FindAsync(CloudQuery("T"));
        const auto save = client.SaveAsync("T", {});
        Finish();
        EXPECT_TRUE(find.IsFaulted());
        EXPECT_TRUE(save.IsFaulted());
        EXPECT_THROW(client.Upload("a.png", "a"), std::runtime_error);
    }
}

TEST_F(CloudStoreTest, GivesUpOnABodyWithoutEnd) {
    const StuckServer endless(StuckServer::Manner::EndlessBody);
    const auto isTooLarge = testing::ThrowsMessage<std::runtime_error>(HasSubstr("larger"));
    EXPECT_THAT([&] { CloudStore(endless.Address(), 60s).Find(CloudQuery("T")); }, isTooLarge);
    EXPECT_THAT([&] { store.Download(endless.Address() + "/a.png"); }, isTooLarge);
}

TEST_F(CloudStoreTest, RefusesACertificateThatNobodyVouchesFor) {
    const test::UntrustedServer server;
    EXPECT_THAT([&] { store.Download(server.Address() + "/a.png"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("certificate")));
}

TEST_F(CloudStoreTest, ReadsTheSoundRowsAmongMadOnes) {
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    const test::WebServer server({200, R"({"rows": [7, null, {"name": "a", "deep": )" + deep + R"(}, {"name": 5}]})"});
    store = CloudStore(server.Address(), 60s);
    EXPECT_THAT(Names(CloudQuery("T")), ElementsAre("a", "?"));
}

}  // namespace
}  // namespace phone
