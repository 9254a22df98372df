#include "engine/net/http.h"

#include <atomic>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/background_jobs.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

// One request in libcurl. The multi interface is used because it can be woken to cancel.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : maxBytes(request.maxBytes) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeOut.count()));
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        for (const std::string& header : request.headers) {
            headers.reset(curl_slist_append(headers.release(), header.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headers.get());
        if (request.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.body->data());
        }
        curl_multi_add_handle(multi.get(), easy.get());
    }
    ~Transfer() { curl_multi_remove_handle(multi.get(), easy.get()); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpResponse Run(const std::stop_token& stop) {
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi.get()); });
        while (!stop.stop_requested()) {
            int running = 0;
            if (const CURLMcode code = curl_multi_perform(multi.get(), &running)) {
                return Failure(curl_multi_strerror(code));
            }
            if (running == 0) return Outcome();
            curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return Failure("Cancelled");
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy.get(), option, value);
    }

    static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (transfer.body.size() + count > transfer.maxBytes) return 0;
        transfer.body.append(bytes, count);
        return count;
    }

    static HttpResponse Failure(std::string error) { return {0, {}, std::move(error)}; }

    HttpResponse Outcome() {
        int left = 0;
        const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        if (code == CURLE_WRITE_ERROR) return Failure(fmt::format("The reply is larger than {} bytes", maxBytes));
        if (code != CURLE_OK) return Failure(curl_easy_strerror(code));

        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return {static_cast<int>(status), std::move(body), status / 100 == 2 ? "" : fmt::format("HTTP {}", status)};
    }

    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
    Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    std::size_t maxBytes;
    std::string body;
};

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, const std::string& contentType, std::string body) {
    HttpRequest request = Get(std::move(url));
    request.headers = {"Content-Type: " + contentType};
    request.body = std::move(body);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const FormFields& fields) {
    return Post(std::move(url), "application/x-www-form-urlencoded", EncodeForm(fields));
}

HttpResponse Fetch(const HttpRequest& request, const std::stop_token& stop) {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return {0, {}, curl_easy_strerror(started)};
    return Transfer(request).Run(stop);
}

struct HttpTask::Exchange {
    HttpResponse response;  // the worker's until `finished`
    std::atomic<bool> finished = false;
    std::stop_source stop;
};

HttpTask::HttpTask(HttpRequest request) : exchange(std::make_shared<Exchange>()), startFrame(FrameCount()) {
    exchange->stop = Shared<BackgroundJobs>().Start(
        [exchange = exchange, request = std::move(request)](const std::stop_token& stop) {
            exchange->response = Fetch(request, stop);
            exchange->finished = true;
        });
}

bool HttpTask::IsDone() const {
    return FrameCount() > startFrame && exchange->finished;
}

const HttpResponse& HttpTask::Response() const {
    if (!exchange->finished) throw std::logic_error("a web reply was read before it had come");
    return exchange->response;
}

void HttpTask::Cancel() {
    exchange->stop.request_stop();
}

}  // namespace engine
