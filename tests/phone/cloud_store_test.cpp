/*
 * Runs the client of the cloud tables against a test cloud, and against small servers that stall,
 * redirect or answer with nonsense. The fixture has two clients of one cloud: store has no master
 * key and can only read, while writer has the key and fills the tables. Plain calls throw
 * std::runtime_error when they fail. The Async ones return a task that carries the error instead,
 * and that task ends only when frames are run.
 */
#include "phone/cloud_store.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/pending_work.h"
#include "engine/net/http.h"
#include "engine/storage/settings.h"
#include "support/cloud.h"
#include "support/sandbox.h"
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
        // A row without a text in "name" still takes its place in the list, as "?".
        for (const CloudRow& row : store.Find(query)) names.push_back(row.Get<std::string>("name").value_or("?"));
        return names;
    }

    CloudStore StoreAt(const std::string& address, std::chrono::milliseconds timeOut = 60s,
                       const std::string& masterKey = "") const {
        return CloudStore({address, test::Cloud::kApplicationId, "", masterKey}, timeOut);
    }

    // Waiting lets the background work end, and the frame after it lets the tasks take over their
    // results. Without that frame they would still count as running.
    void Finish() {
        engine::PendingWork::WaitForAll(60s);
        sandbox.Frames();
    }

    // The order of these members matters: both clients take their address from cloud, which must
    // be built before them.
    test::Sandbox sandbox;
    test::Cloud cloud;
    // This address ends in a slash and the writer's does not; both have to reach the same tables.
    CloudStore store = StoreAt(cloud.address + "/");
    const CloudStore writer = StoreAt(cloud.address, 60s, cloud.MasterKey());
};

TEST_F(CloudStoreTest, FiltersRowsAndKeepsTheirOrder) {
    cloud.AddRows("T", R"([{"name": "z", "tag": "a", "on": true, "held": ["x", "me"]},
                           {"name": "y", "tag": "b", "on": true, "held": ["x"]},
                           {"name": "x", "tag": "c"},
                           {"name": "w", "tag": "a", "on": false, "held": []}])");
    EXPECT_THAT(Names(CloudQuery("T")), ElementsAre("z", "y", "x", "w"));
    // Rows come in the order they were added, not in the order of the values asked for.
    EXPECT_THAT(Names(CloudQuery("T").WhereOneOf("tag", {"c", "a"})), ElementsAre("z", "x", "w"));
    EXPECT_THAT(Names(CloudQuery("T").WhereEqualTo("on", true)), ElementsAre("z", "y"));
    // On a list, "not equal" means that the list does not hold the value. Row z holds "me" and is
    // left out, while x and w pass, one without the field and one with an empty list.
    EXPECT_THAT(Names(CloudQuery("T").WhereNotEqualTo("held", "me")), ElementsAre("y", "x", "w"));
    EXPECT_THAT(Names(CloudQuery("T").WhereNotEqualTo("held", "me").WhereEqualTo("tag", "a")), ElementsAre("w"));
    // Two conditions on one field both apply: a or b, but not a, leaves only y.
    EXPECT_THAT(Names(CloudQuery("T").WhereOneOf("tag", {"a", "b"}).WhereNotEqualTo("tag", "a")), ElementsAre("y"));
    EXPECT_THAT(Names(CloudQuery("T").WhereNotEqualTo("tag", "a").WhereNotEqualTo("held", "x")), ElementsAre("x"));
    EXPECT_THROW(store.Find(CloudQuery("Unknown")), std::runtime_error) << "only the master key may ask of it";
}

TEST_F(CloudStoreTest, ValuesAndFilesComeBackAsTheyWereSaved) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The ten bytes are the zero, the 0xff, a space and the seven letters.
    const std::string bytes("\0\xff picture", 10);
    const CloudFile file = writer.Upload("my icon.png", bytes);
    EXPECT_THAT(file.name, testing::EndsWith("my icon.png"));
    // A second upload under the same name gets a URL of its own, so it does not replace the first.
    EXPECT_NE(writer.Upload("my icon.png", "other content").url, file.url);
    writer.Save("T", CloudRow({{"whole", 3.0},
                               {"half", 3.5},
                               {"huge", 1e30},
                               {"text", "7"},
                               {"file", file},
                               {"list", CloudList{1, "a", CloudRow().Set("b", true)}}}));

    const CloudRow row = store.Find(CloudQuery("T")).at(0);
    EXPECT_EQ(row.Get<int>("whole"), 3);
    EXPECT_EQ(row.Get<double>("half"), 3.5);
    // An int is given only for a whole number in range: 3.0 is read as 3, but 3.5, 1e30, the text
    // "7" and a missing field give nothing.
    for (const char* notAnInt : {"half", "huge", "text", "absent"}) EXPECT_EQ(row.Get<int>(notAnInt), std::nullopt);
    const CloudList list = row.Get<CloudList>("list").value();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].As<std::string>(), "a");
    EXPECT_EQ(list[2].As<CloudRow>().value().Get<bool>("b"), true);
    // The server adds these fields to a saved row, and the client keeps them back from its
    // callers.
    for (const char* ownField : {"objectId", "createdAt", "updatedAt"}) EXPECT_FALSE(row.Has(ownField)) << ownField;

    const CloudFile read = row.Get<CloudFile>("file").value();
    EXPECT_EQ(read.name, file.name);
    EXPECT_THAT(read.url, testing::StartsWith(cloud.address));
    EXPECT_EQ(store.Download(read.url), bytes);
}

TEST_F(CloudStoreTest, OnlyTheMasterKeyWrites) {
    const auto isRefused = [](const char* reason) {
        return testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason));
    };
    // The refusals differ in their reason: the first table exists but is closed to this client,
    // while the second does not exist and may not be created by it.
    EXPECT_THAT([&] { store.Save("CrossPromotion", CloudRow().Set("tag", "x")); }, isRefused("Permission denied"));
    EXPECT_THAT([&] { store.Save("NewTable", CloudRow().Set("tag", "x")); }, isRefused("non-existent class"));
    EXPECT_THAT([&] { store.Upload("a.png", "a"); }, isRefused("File upload by public is disabled"));
    // A wrong master key gives no more rights than none at all.
    const CloudStore wrongKey = StoreAt(cloud.address, 60s, "not the key");
    EXPECT_THAT([&] { wrongKey.Save("CrossPromotion", CloudRow().Set("tag", "x")); }, isRefused("Permission denied"));
    EXPECT_THAT(Names(CloudQuery("CrossPromotion")), IsEmpty());

    writer.Save("CrossPromotion", CloudRow().Set("tag", "x"));
    writer.Save("NewTable", CloudRow().Set("name", "n"));
    EXPECT_THAT(Names(CloudQuery("NewTable")), ElementsAre("n"));
}

TEST_F(CloudStoreTest, TheGameWritesOnlyWithTheMasterKeyFromItsEnvironment) {
    sandbox.folder.Write("settings.yaml", cloud.Settings());
    engine::LoadSettings();
    // The variable may be set where the tests run, so it is cleared before the case without a key.
    unsetenv(CloudStore::kMasterKeyVariable);
    const test::LogCapture log;
    EXPECT_FALSE(CloudStore::ConfiguredForWriting());
    EXPECT_TRUE(log.Has(CloudStore::kMasterKeyVariable));
    // Reading has to work without the master key; a failure would throw here.
    CloudStore::Configured().value().Find(CloudQuery("CrossPromotion"));

    setenv(CloudStore::kMasterKeyVariable, cloud.MasterKey().c_str(), 1);
    CloudStore::ConfiguredForWriting().value().Save("SampleTitles", CloudRow().Set("title", "a"));
    EXPECT_THAT(cloud.Rows("SampleTitles"), HasSubstr(R"("title":"a")"));
    // The variable is still set, yet the client from Configured does not use it, so its write is
    // refused.
    EXPECT_THROW(CloudStore::Configured().value().Save("SampleTitles", CloudRow().Set("title", "b")),
                 std::runtime_error);
}

TEST_F(CloudStoreTest, SendsItsKeysToTheStoreAloneAndFollowsNoRedirectWithThem) {
    // This server gives a good answer, so a client that followed the redirect would not throw, and
    // its visit would be listed here.
    const test::WebServer elsewhere({200, R"({"results": []})"});
    const test::WebServer server([&](const test::WebServer::Request& request) -> test::WebServer::Reply {
        if (request.path.ends_with("/Away")) return {307, "", elsewhere.Address("/classes/Away")};
        // One answer does for both calls, with "results" for Find and "objectId" for Save.
        return {200, R"({"results": [], "objectId": "a"})"};
    });
    const CloudStore client({server.Address("/parse"), "the-id", "the-client-key", "the-master-key"}, 60s);
    client.Find(CloudQuery("T"));
    client.Save("T", {});
    EXPECT_THROW(client.Find(CloudQuery("Away")), std::runtime_error);
    // The picture is on the same host but is no table request, so it must go out without any of
    // the keys.
    client.Download(server.Address("/picture.png"));

    const std::vector<test::WebServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_THAT(requests[i].path, testing::StartsWith("/parse/classes/"));
        EXPECT_THAT(requests[i].headers, testing::IsSupersetOf({std::pair("X-Parse-Application-Id", "the-id"),
                                                                std::pair("X-Parse-Client-Key", "the-client-key"),
                                                                std::pair("X-Parse-Master-Key", "the-master-key")}));
    }
    for (const auto& [name, value] : requests[3].headers) EXPECT_THAT(name, testing::Not(HasSubstr("X-Parse")));
    EXPECT_THAT(elsewhere.Requests(), IsEmpty());
}

TEST_F(CloudStoreTest, ATableNameStaysInItsPlace) {
    writer.Save("A", CloudRow().Set("name", "a"));
    // Pasted into the path as it is, each of these would change the request: start a query or a
    // fragment, climb to another path, decode to "A", or begin a new header line.
    for (const std::string table : {"A?where={}", "A&limit=1", "A#b", "../schemas/A", "..", "%41", "A\r\nHost: x"}) {
        EXPECT_THROW(writer.Save(table, CloudRow().Set("name", table)), std::runtime_error) << table;
        EXPECT_THROW(store.Find(CloudQuery(table)), std::runtime_error) << table;
    }
    // Had one of the names been cut or decoded to "A", its row would be in this table as well.
    EXPECT_THAT(Names(CloudQuery("A")), ElementsAre("a"));
}

TEST_F(CloudStoreTest, ATaskEndsInALaterFrameAndTellsCancelledFromFailed) {
    const StuckServer silent(StuckServer::Manner::Silent);
    const auto found = store.FindAsync(CloudQuery("CrossPromotion"));
    const auto timedOut = StoreAt(silent.Address(), 20ms).FindAsync(CloudQuery("T"));
    // With an hour to go, only Cancel can end this task within the test.
    auto cancelled = StoreAt(silent.Address(), 1h).FindAsync(CloudQuery("T"));
    // Nobody cancels or awaits this one. It is destroyed at the end of the test with its request
    // still open, and that must not take the hour.
    const auto abandoned = std::make_optional(StoreAt(silent.Address(), 1h).FindAsync(CloudQuery("T")));
    // No frame has run since the call, so the task cannot have ended yet, however fast the answer
    // was.
    EXPECT_FALSE(found.IsCompleted());
    cancelled.Cancel();
    while (!found.IsCompleted() || !timedOut.IsCompleted() || !cancelled.IsCompleted()) sandbox.Frames();

    EXPECT_TRUE(found.Result() && !found.IsFaulted() && !found.IsCanceled());
    EXPECT_TRUE(timedOut.IsFaulted() && !timedOut.IsCanceled() && !timedOut.Result());
    EXPECT_THAT(timedOut.Exception(), HasSubstr("Timeout"));
    EXPECT_TRUE(cancelled.IsCanceled() && !cancelled.IsFaulted() && !cancelled.Result());
    EXPECT_FALSE(abandoned->IsCompleted());
}

TEST_F(CloudStoreTest, AServerThatHasGoneIsAFailure) {
    cloud.Stop();
    const auto find = store.FindAsync(CloudQuery("T"));
    Finish();
    EXPECT_TRUE(find.IsFaulted());
    // The error names the path that was asked for.
    EXPECT_THAT(find.Exception(), HasSubstr("/classes/T"));
}

TEST_F(CloudStoreTest, AnAnswerThatIsNotTheStoresIsAFailure) {
    // The replies are an empty body, a web page, cut-off JSON, JSON with the wrong types, a list
    // in place of an object, a good body under status 500, a redirect to itself and a redirect to
    // a local file. The good body shows that the status alone is enough to fail.
    const std::vector<test::WebServer::Reply> replies{
        {200, ""},
        {200, "<html>Sign in to this network</html>"},
        {200, R"({"results": [{"a": 1})"},
        {200, R"({"results": {"a": 1}, "objectId": 7, "name": 1, "url": 2})"},
        {200, "[1, 2]"},
        {500, R"({"results": [], "objectId": "a", "name": "a.png", "url": "http://127.0.0.1/a.png"})"},
        {307, "", "/round-and-round"},
        {307, "", "file:///etc/hostname"}};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body + reply.location);
        const test::WebServer server(reply);
        const CloudStore client = StoreAt(server.Address());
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
    // The message shows that a limit on size ended the call, and not the time-out.
    const auto isTooLarge = testing::ThrowsMessage<std::runtime_error>(HasSubstr("larger"));
    EXPECT_THAT([&] { StoreAt(endless.Address()).Find(CloudQuery("T")); }, isTooLarge);
    EXPECT_THAT([&] { store.Download(endless.Address() + "/a.png"); }, isTooLarge);
}

TEST_F(CloudStoreTest, RefusesACertificateThatNobodyVouchesFor) {
    const test::UntrustedServer server;
    // Looking for this word tells a refused certificate from a server that could not be reached.
    EXPECT_THAT([&] { store.Download(server.Address() + "/a.png"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("certificate")));
}

TEST_F(CloudStoreTest, ReadsTheSoundRowsAmongMadOnes) {
    // This is valid JSON, but 200,000 levels deep; a reader that calls itself once a level could
    // run out of stack on it.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    const test::WebServer server(
        {200, R"({"results": [7, null, {"name": "a", "deep": )" + deep + R"(}, {"name": 5}, {"name": "f",
                 "file": {"__type": "File", "url": "http://127.0.0.1/f.png"}}]})"});
    store = StoreAt(server.Address());
    // 7 and null are no rows and are dropped. The row whose name is 5 stays, but has no text to
    // give, hence the "?".
    EXPECT_THAT(Names(CloudQuery("T")), ElementsAre("a", "?", "f"));
    // The row itself is kept, and only its incomplete file is read as absent.
    EXPECT_FALSE(store.Find(CloudQuery("T")).back().Get<CloudFile>("file")) << "a file needs its name";
}

}  // namespace
}  // namespace phone
