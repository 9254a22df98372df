/*
 * Checks URL encoding, blocking fetches and background HTTP tasks against a small web server that
 * runs inside the test. Each server answers through a callback, which echoes, redirects or stalls
 * as the test needs. The task tests also run frames by hand, since a finished task shows its
 * result only in a later frame.
 */
#include "engine/net/http.h"

#include <latch>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/pending_work.h"
#include "support/sandbox.h"
#include "support/web_server.h"

namespace test {
namespace {

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;
using Reply = WebServer::Reply;

// Holds every request until the test ends.
class StalledServer {
public:
    // This body runs before the members are destroyed, so the waiting handlers are let go before
    // the server goes away. The latch is declared before the server and therefore outlives it.
    ~StalledServer() { released.count_down(); }

    std::latch released{1};
    WebServer server{[this](const WebServer::Request&) {
        released.wait();
        return Reply{};
    }};
};

TEST(Url, EncodesEveryByteThatCouldBeMistaken) {
    // The last character is two bytes in UTF-8, so it becomes two escapes, %C3%B1.
    EXPECT_EQ(PercentEncode("a-Z_0.~ &=%+/\n\u00F1"), "a-Z_0.~%20%26%3D%25%2B%2F%0A%C3%B1");
    EXPECT_EQ(PercentEncode("a@b c", "@"), "a@b%20c");
    EXPECT_EQ(EncodeForm({{"z", "1&2"}, {"a b", ""}}), "z=1%262&a%20b=");
}

TEST(Http, CarriesAnyBytesBothWays) {
    const WebServer server([](const WebServer::Request& request) { return Reply{201, request.method + request.body}; });
    // The length is given because the second byte is a zero, at which a plain C string would end.
    const std::string bytes("a\0\xFF\r\nb", 6);

    const HttpResponse posted = Fetch(HttpRequest::Post(server.Address("/"), "application/octet-stream", bytes));
    EXPECT_TRUE(posted.Succeeded());
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "POST" + bytes);
    EXPECT_EQ(Fetch(HttpRequest::Post(server.Address("/"), "text/plain", "")).body, "POST");
    EXPECT_EQ(Fetch(HttpRequest::Get(server.Address("/"))).body, "GET");
}

TEST(Http, FailsOnABadStatusAndOnAReplyThatIsTooLarge) {
    const WebServer server([](const auto& request) { return Reply{request.path == "/" ? 200 : 404, "0123456789"}; });

    const HttpResponse missing = Fetch(HttpRequest::Get(server.Address("/missing")));
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.status, 404);

    HttpRequest request = HttpRequest::Get(server.Address("/"));
    // The body is 10 bytes long, so a limit of 10 still passes and 9 is the first to fail.
    request.maxBytes = 10;
    EXPECT_TRUE(Fetch(request).Succeeded());
    request.maxBytes = 9;
    EXPECT_THAT(Fetch(request).error, HasSubstr("larger than 9 bytes"));
    EXPECT_EQ(Fetch(request).body, "");
}

TEST(Http, FollowsRedirectsButNeverOffTheWeb) {
    const TemporaryFolder folder;
    folder.Write("secret", "secret");
    const std::string file = "file://" + (folder.Path() / "secret").string();
    const WebServer server([](const WebServer::Request& request) {
        // Three answers: /loop leads back to itself, a "to" parameter names the next address, and
        // anything else has arrived.
        if (request.path == "/loop") return Reply{302, "", "/loop"};
        const auto to = request.parameters.find("to");
        return to == request.parameters.end() ? Reply{200, "arrived"} : Reply{302, "", to->second};
    });
    const auto via = [&](const std::string& to) { return server.Address("/?to=" + PercentEncode(to)); };

    EXPECT_EQ(Fetch(HttpRequest::Get(via("/end"))).body, "arrived");
    EXPECT_THAT(Fetch(HttpRequest::Get(server.Address("/loop"))).error, HasSubstr("redirects"));
    // The file exists, so a fetch that did read it would succeed and be noticed. It is tried both
    // directly and through a redirect, and the error has to be about the protocol, not about a
    // failed connection.
    for (const std::string& address : {file, via(file), via("ftp://127.0.0.1:1/")}) {
        EXPECT_EQ(Fetch(HttpRequest::Get(address)).error, "Unsupported protocol") << address;
    }
}

TEST(Http, GivesUpOnAServerThatNeverAnswers) {
    const StalledServer stalled;
    HttpRequest request = HttpRequest::Get(stalled.server.Address("/"));
    request.timeOut = 50ms;
    EXPECT_THAT(Fetch(request).error, HasSubstr("Timeout"));
}

TEST(HttpTask, IsPendingWorkAndIsDoneOnlyInALaterFrame) {
    Sandbox sandbox;
    const WebServer server(Reply{200, "hello"});
    const HttpTask task(HttpRequest::Get(server.Address("/")));
    // Waits for the transfer itself, which is not enough: the task turns done in the next
    // RunFrame.
    PendingWork::WaitForAll(60s);
    EXPECT_FALSE(task.IsDone());
    sandbox.world.RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Response().body, "hello");
}

TEST(HttpTask, LetsFramesRunAndCanBeCancelledOrAbandoned) {
    const StalledServer stalled;
    Sandbox sandbox;
    HttpRequest request = HttpRequest::Get(stalled.server.Address("/"));
    // Far longer than the waits below, so that only the cancelling can end the request.
    request.timeOut = 1h;
    HttpTask task(request);
    auto abandoned = std::make_unique<HttpTask>(request);
    while (stalled.server.Requests().size() < 2) std::this_thread::yield();
    sandbox.world.RunFrame();
    EXPECT_FALSE(task.IsDone());

    // Both requests have reached the server by now, so the one is destroyed and the other
    // cancelled in mid-flight.
    abandoned.reset();
    task.Cancel();
    PendingWork::WaitForAll(60s);
    // No frame has run since Cancel, so a cancelled task is done without one.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Response().error, "Cancelled");
}

}  // namespace
}  // namespace test
