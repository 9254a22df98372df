#pragma once

// A small web client. It speaks only http and https, also after a redirect, and verifies certificates.
//
//     const HttpTask task(HttpRequest::Get(address));
//     while (!task.IsDone()) co_await NextFrame();
//     if (task.Response().Succeeded()) Use(task.Response().body);

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/net/url.h"

namespace engine {

struct HttpRequest {
    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, const std::string& contentType, std::string body);
    static HttpRequest PostForm(std::string url, const FormFields& fields);

    std::string url;
    std::optional<std::string> body;            // with one it is a POST
    std::vector<std::string> headers;           // "Name: value"
    std::chrono::milliseconds timeOut{15'000};  // for the whole exchange, in real time
    std::size_t maxBytes = 8 << 20;             // of the reply's body
    // Off for a request whose headers carry a key: a redirect would take them to wherever it points.
    bool followsRedirects = true;
};

struct HttpResponse {
    int status = 0;  // 0 when no whole reply came
    std::string body;
    std::string error;  // empty only for a whole reply with a status of 2xx

    bool Succeeded() const { return error.empty(); }
};

// Waits for the reply, so it is not for the main thread.
HttpResponse Fetch(const HttpRequest& request, const std::stop_token& stop = {});

// A request under way on a thread of its own. Nothing here waits, and destroying a task cancels it. Main thread only.
class HttpTask {
public:
    explicit HttpTask(HttpRequest request);
    ~HttpTask() { Cancel(); }
    HttpTask(const HttpTask&) = delete;
    HttpTask& operator=(const HttpTask&) = delete;

    // Never in the frame in which the task was made, however fast the server is.
    bool IsDone() const;
    // Only once it is done.
    const HttpResponse& Response() const;
    // Unless the reply is in already, the task soon ends with an error.
    void Cancel();

private:
    struct Exchange;

    std::shared_ptr<Exchange> exchange;
    std::int64_t startFrame;
};

}  // namespace engine
