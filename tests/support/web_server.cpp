/*
 * Runs a real HTTP server for tests, which records what it is asked and answers through a
 * callback. The constructor binds the port before it starts the listening thread, so the address
 * is known as soon as it returns. Server threads append to the request list and the test's thread
 * reads a copy of it, both under one mutex.
 */
#include "support/web_server.h"

#include <cstdlib>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace test {

struct WebServer::Running {
    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::vector<Request> requests;
    std::jthread thread;
};

WebServer::WebServer(Answer answer) : running(std::make_unique<Running>()) {
    // Keeps clients that honour this variable from sending loopback requests through a proxy.
    setenv("no_proxy", "127.0.0.1", 1);
    const auto serve = [this, answer = std::move(answer)](const httplib::Request& in, httplib::Response& out) {
        const Request request{in.method, in.path, in.params, in.body, {in.headers.begin(), in.headers.end()}};
        {
            // Held for the recording only, so an answer may itself call Requests(), and finds its
            // own request there.
            const std::scoped_lock lock(running->mutex);
            running->requests.push_back(request);
        }
        const Reply reply = answer(request);
        out.status = reply.status;
        out.set_content(reply.body, "application/octet-stream");
        if (!reply.location.empty()) out.set_header("Location", reply.location);
    };
    httplib::Server& server = running->server;
    server.Get(".*", serve).Post(".*", serve);
    running->port = server.bind_to_any_port("127.0.0.1");
    if (running->port < 0) throw std::runtime_error("no port is free on the loopback interface");
    running->thread = std::jthread([&server] { server.listen_after_bind(); });
    // Stopping a server that has not yet begun to listen would be lost.
    while (!server.is_running()) std::this_thread::yield();
}

WebServer::WebServer(Reply reply) : WebServer([reply = std::move(reply)](const Request&) { return reply; }) {}

WebServer::~WebServer() {
    // Makes listen_after_bind return; without it the join would wait forever.
    running->server.stop();
    running->thread.join();
}

std::string WebServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(running->port) + path;
}

std::vector<WebServer::Request> WebServer::Requests() const {
    const std::scoped_lock lock(running->mutex);
    return running->requests;
}

}  // namespace test
