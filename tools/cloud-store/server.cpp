/*
 * Puts a StoreFolder behind a small HTTP interface: three POST routes that answer in JSON, and a
 * GET that returns a stored file. Each handler is wrapped so that it is counted and its exceptions
 * become error replies. The constructor sets up routes and socket options, binds, then starts the
 * listening thread and waits until it runs; the destructor stops and joins it.
 */
#include "cloud-store/server.h"

#include <atomic>
#include <thread>

#include <httplib.h>

#include "cloud-store/store_folder.h"

namespace cloud_store {
namespace {

using httplib::Request;
using httplib::Response;

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kJsonType = "application/json";
// 8 << 20 is 8,388,608 bytes, or 8 MiB.
constexpr std::size_t kLargestBody = 8 << 20;

void Refuse(Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(reason + '\n', "text/plain");
}

// Goes by the ending alone and minds its case: "a.png" is image/png, "a.PNG"
// application/octet-stream.
const char* TypeOf(const std::string& fileName) {
    if (fileName.ends_with(".png")) return "image/png";
    return fileName.ends_with(".jpg") || fileName.ends_with(".jpeg") ? "image/jpeg" : "application/octet-stream";
}

// The library's own choice would let two servers share a port without a word.
void ReuseAddressOnly(socket_t socket) {
    // SO_REUSEADDR still lets a restarted server bind while old connections on the port are timing
    // out.
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

struct Server::Running {
    explicit Running(const std::filesystem::path& folder) : store(folder) {}

    // Counts before it calls the handler, so requests that end in an error count too. Those that
    // match no route never get here.
    httplib::Server::Handler Guarded(const httplib::Server::Handler& handler) {
        return [this, handler](const Request& request, Response& response) {
            ++requestCount;
            try {
                handler(request, response);
            } catch (const BadRequest& error) {
                Refuse(response, 400, error.what());
            } catch (const std::exception& error) {
                Refuse(response, 500, error.what());
            }
        };
    }

    // A POST whose parameter and body go to an operation of the store.
    template <class Operation>
    void Route(const char* path, const char* parameter, Operation operation) {
        // The lambda copies the pointer `parameter`, not its text, so the name must outlive the
        // server, as a literal does. A request without that parameter passes an empty string to
        // the store.
        http.Post(path, Guarded([=, this](const Request& request, Response& response) {
                      response.set_content((store.*operation)(request.get_param_value(parameter), request.body),
                                           kJsonType);
                  }));
    }

    void SendFile(const std::string& name, Response& response) const {
        const std::optional<std::string> bytes = store.File(name);
        if (!bytes) return Refuse(response, 404, "there is no such file");
        response.set_content(*bytes, TypeOf(name));
    }

    StoreFolder store;
    httplib::Server http;
    int port = 0;
    // Atomic because handlers run on several of the library's threads at once.
    std::atomic<int> requestCount = 0;
    std::thread listener;
};

Server::Server(const std::filesystem::path& folder, int port) : running(std::make_unique<Running>(folder)) {
    httplib::Server& http = running->http;
    // The options must be set before the bind below, which creates the socket they apply to.
    http.set_payload_max_length(kLargestBody).set_socket_options(ReuseAddressOnly);
    running->Route("/find", "table", &StoreFolder::Find);
    running->Route("/rows", "table", &StoreFolder::AddRow);
    running->Route("/files", "name", &StoreFolder::AddFile);
    http.Get("/files/(.{1,255})", running->Guarded([this](const Request& request, Response& response) {
        running->SendFile(request.matches[1], response);
    }));

    // bind_to_port only tells whether it worked, so its result is turned into the port or -1, like
    // that of bind_to_any_port. With 8642 already taken this gives -1, and the constructor throws
    // before any thread exists.
    running->port = port == 0 ? http.bind_to_any_port(kLoopback) : http.bind_to_port(kLoopback, port) ? port : -1;
    if (running->port < 0) throw std::runtime_error("can't listen on port " + std::to_string(port));
    running->listener = std::thread([&http] { http.listen_after_bind(); });
    // A stop that came before the listening had begun would be lost.
    while (!http.is_running()) std::this_thread::yield();
}

Server::~Server() {
    // The stop ends listen_after_bind, which lets the join return. Both come before `running` is
    // freed, since the thread uses the server inside it.
    running->http.stop();
    running->listener.join();
}

std::string Server::Address() const {
    return std::string("http://") + kLoopback + ':' + std::to_string(running->port);
}

int Server::RequestCount() const {
    return running->requestCount;
}

}  // namespace cloud_store
