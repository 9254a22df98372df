/*
 * Runs web requests through a libcurl that is loaded at run time, either blocking the caller or on
 * a background job. A task starts a job that calls Fetch, which opens the library first and then
 * builds a Transfer, whose constructor sets the options and whose Run drives the exchange to its
 * end. A failure to load, connect or finish comes back as a response with status 0 and an error
 * text. The job and the task share one Exchange, whose atomic flag hands the response from the
 * worker to the reader.
 */
#include "engine/net/http.h"

#include <atomic>
#include <optional>
#include <stdexcept>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/core/background_jobs.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

// libcurl is opened at the first request rather than linked in, for it brings some thirty libraries of its own, which
// would lengthen every start and stay in memory, while the game goes online only when it is set up to.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetOption;
    decltype(&curl_easy_getinfo) easyGetInfo;
    decltype(&curl_easy_strerror) easyError;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAdd;
    decltype(&curl_multi_remove_handle) multiRemove;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeUp;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_strerror) multiError;
    decltype(&curl_slist_append) listAppend;
    decltype(&curl_slist_free_all) listFree;
};

// Kept open for the rest of the process. Null, with the reason in `error`, when it can't be had.
const Curl* OpenCurl(std::string& error) {
    // Declared before `curl`, because the initializer below writes to it. That initializer runs
    // once, even with several threads calling, so a failure is remembered too and opening is not
    // tried again.
    static std::string failure;
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = fmt::format("libcurl can't be opened: {}", dlerror());
            return std::nullopt;
        }
        Curl found{};
        bool complete = true;
        // Casts each address to the type of the field it fills. A name that isn't found leaves the
        // field null and clears `complete`.
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            complete &= function != nullptr;
        };
        find(found.globalInit, "curl_global_init");
        find(found.easyInit, "curl_easy_init");
        find(found.easyCleanup, "curl_easy_cleanup");
        find(found.easySetOption, "curl_easy_setopt");
        find(found.easyGetInfo, "curl_easy_getinfo");
        find(found.easyError, "curl_easy_strerror");
        find(found.multiInit, "curl_multi_init");
        find(found.multiCleanup, "curl_multi_cleanup");
        find(found.multiAdd, "curl_multi_add_handle");
        find(found.multiRemove, "curl_multi_remove_handle");
        find(found.multiPerform, "curl_multi_perform");
        find(found.multiPoll, "curl_multi_poll");
        find(found.multiWakeUp, "curl_multi_wakeup");
        find(found.multiInfoRead, "curl_multi_info_read");
        find(found.multiError, "curl_multi_strerror");
        find(found.listAppend, "curl_slist_append");
        find(found.listFree, "curl_slist_free_all");
        // One absent function is enough to refuse the library, so nobody who gets the table meets
        // a null pointer in it.
        if (!complete) {
            failure = "the libcurl found is too old";
            return std::nullopt;
        }
        if (const CURLcode code = found.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            failure = found.easyError(code);
            return std::nullopt;
        }
        return found;
    }();
    // Also set on success, to an empty text, so whatever the caller had in it is replaced.
    error = failure;
    return curl ? &*curl : nullptr;
}

// Only once OpenCurl has succeeded.
const Curl& TheCurl() {
    std::string ignored;
    return *OpenCurl(ignored);
}

template <class T, auto Release>
struct Releaser {
    // `Release` is a pointer to a field of Curl, so the handle is freed by the function found at
    // run time. A unique_ptr doesn't call this for null.
    void operator()(T* held) const { (TheCurl().*Release)(held); }
};
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<T, Release>>;

// One request in libcurl. The multi interface is used because it can be woken to cancel.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : maxBytes(request.maxBytes) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // The first option checks the certificate's chain and the second that it was issued for
        // this host; neither covers the other.
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which would not do in a process where
        // transfers run on several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // libcurl takes a time of zero to mean no limit.
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeOut.count()));
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        // Receive gets this address back with each piece of the body, so a Transfer must stay
        // where it was made; hence it can't be copied.
        Set(CURLOPT_WRITEDATA, this);
        for (const std::string& header : request.headers) {
            // The append takes the old head of the list, null for the first header, and returns
            // the head to keep, so ownership is let go for the call and taken up again after it.
            headers.reset(TheCurl().listAppend(headers.release(), header.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headers.get());
        if (request.body) {
            // The size has to be set before the body, for libcurl copies the body at once. Without
            // the size it would measure up to the first zero byte and cut binary data short.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.body->data());
        }
        TheCurl().multiAdd(multi.get(), easy.get());
    }
    ~Transfer() { TheCurl().multiRemove(multi.get(), easy.get()); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpResponse Run(const std::stop_token& stop) {
        const Curl& curl = TheCurl();
        // Runs on the thread that asks for the stop, or right here if that has happened already.
        // Waking is the one call on a multi handle that another thread may make. The callback's
        // destructor waits for a call in progress, so the handle outlives it.
        const std::stop_callback wake(stop, [this, &curl] { curl.multiWakeUp(multi.get()); });
        while (!stop.stop_requested()) {
            int running = 0;
            if (const CURLMcode code = curl.multiPerform(multi.get(), &running)) return Failure(curl.multiError(code));
            if (running == 0) return Outcome();
            // Returns early on network activity or a wake-up. A wake-up that comes between the
            // check of `stop` and this call is not lost: it makes this wait end at once.
            curl.multiPoll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return Failure("Cancelled");
    }

private:
    // libcurl's setter is variadic and converts nothing, so each value must have exactly the type
    // its option expects. That is why numbers are passed as long or curl_off_t.
    template <class Value>
    void Set(CURLoption option, Value value) {
        TheCurl().easySetOption(easy.get(), option, value);
    }

    static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        // Returning fewer bytes than were offered makes libcurl end the transfer with
        // CURLE_WRITE_ERROR, which Outcome reports as too large a reply. With a limit of 100 and
        // 90 bytes held, a piece of 10 still fits and one of 11 ends it.
        if (transfer.body.size() + count > transfer.maxBytes) return 0;
        transfer.body.append(bytes, count);
        return count;
    }

    static HttpResponse Failure(std::string error) { return {0, {}, std::move(error)}; }

    HttpResponse Outcome() {
        int left = 0;
        const Curl& curl = TheCurl();
        const CURLMsg* message = curl.multiInfoRead(multi.get(), &left);
        // Without a message the transfer never ran, as when its handle was not added, and that
        // counts as a failure.
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        if (code == CURLE_WRITE_ERROR) return Failure(fmt::format("The reply is larger than {} bytes", maxBytes));
        if (code != CURLE_OK) return Failure(curl.easyError(code));

        long status = 0;
        curl.easyGetInfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // A reply such as 404 keeps its status and body but gets the error "HTTP 404"; 204 / 100
        // is 2, so 204 leaves the error empty. The body is moved out, so this works once per
        // transfer.
        return {static_cast<int>(status), std::move(body), status / 100 == 2 ? "" : fmt::format("HTTP {}", status)};
    }

    // The order matters: members are destroyed from the last to the first, so the easy handle goes
    // before the multi handle, and the header list, which libcurl uses without copying, goes after
    // both.
    Owned<curl_slist, &Curl::listFree> headers;
    Owned<CURLM, &Curl::multiCleanup> multi{TheCurl().multiInit()};
    Owned<CURL, &Curl::easyCleanup> easy{TheCurl().easyInit()};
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
    std::string error;
    if (!OpenCurl(error)) return {0, {}, error};
    return Transfer(request).Run(stop);
}

// Owned jointly by the task and its job, so a worker that is still busy when the task is destroyed
// has somewhere valid to write.
struct HttpTask::Exchange {
    HttpResponse response;  // the worker's until `finished`
    std::atomic<bool> finished = false;
    std::stop_source stop;
};

HttpTask::HttpTask(HttpRequest request) : exchange(std::make_shared<Exchange>()), startFrame(FrameCount()) {
    // The job may be running before this assignment is done, so it uses the token it is handed and
    // leaves `stop` alone.
    exchange->stop = Shared<BackgroundJobs>().Start(
        [exchange = exchange, request = std::move(request)](const std::stop_token& stop) {
            exchange->response = Fetch(request, stop);
            // Set after the response is written: a thread that sees true here also sees the whole
            // response.
            exchange->finished = true;
        });
}

bool HttpTask::IsDone() const {
    // For a task made in frame 10 this is false until frame 11, even if the reply is in already.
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
