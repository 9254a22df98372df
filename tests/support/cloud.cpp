/*
 * Gives tests a backend of their own, plus two servers that misbehave on purpose. A Cloud locks
 * one Parse server that the run started, reads its key and address, puts a relay in front and then
 * empties the tables; the members are built in that order because each needs the ones before it.
 * The game's traffic goes through the relay, which counts it and rewrites addresses, while the
 * tests' own reads and writes go straight to the server with the master key, and so are never
 * counted. The other two servers stand for an answer that doesn't end and a certificate that
 * nobody vouches for.
 */
#include "support/cloud.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/url.h"
#include "support/sandbox.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kMount = "/parse";
constexpr time_t kPatience = 60;  // seconds

// Each client is talked to until it hangs up.
void TalkEndlessly(int listener) {
    // Without a Content-Length, the client has to read until the connection closes, and the JSON
    // list opened here is never closed.
    const std::string head = "HTTP/1.1 200 OK\r\n\r\n{\"results\": [";
    // Blanks are legal between JSON tokens, so even a parser that reads along finds nothing to
    // reject.
    const std::string filler(1 << 16, ' ');
    // Clients are served one at a time. The loop ends when accept fails, which StuckServer's
    // destructor brings about by shutting the listener down.
    for (int client = 0; (client = accept(listener, nullptr, nullptr)) >= 0; close(client)) {
        // MSG_NOSIGNAL makes a send to a client that has hung up return an error; otherwise
        // SIGPIPE would end the whole test process.
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        while (send(client, filler.data(), filler.size(), MSG_NOSIGNAL) > 0) continue;
    }
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + file.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadLine(const fs::path& file) {
    std::string line = ReadFile(file);
    while (line.ends_with('\n')) line.pop_back();
    return line;
}

int PortOf(const std::string& address) {
    return std::stoi(address.substr(address.rfind(':') + 1));
}

}  // namespace

// A lock on one of the run's servers.
struct Cloud::Slot {
    // Tries every server once without waiting, and only when all are taken settles down to wait
    // for a single one.
    Slot() {
        const char* root = std::getenv("BREAKAWAY_TEST_PROMOTIONS");
        if (!root) {
            throw std::runtime_error(
                "BREAKAWAY_TEST_PROMOTIONS names no promotion backend. ctest starts one; by hand, "
                "scripts/promotions start --folder DIR --port 0 --servers 2 --empty");
        }
        backend = root;
        std::vector<fs::path> servers;
        for (const auto& entry : fs::directory_iterator(backend)) {
            if (fs::exists(entry.path() / "address")) servers.push_back(entry.path());
        }
        if (servers.empty()) throw std::runtime_error(backend.string() + " has no server");
        // The order of a directory listing is unspecified. Sorting lets every process number the
        // servers alike, which the choice by process id below relies on.
        std::ranges::sort(servers);
        for (const fs::path& server : servers) {
            if (Take(server, LOCK_NB)) return;
        }
        // All are busy: wait for one.
        if (!Take(servers[static_cast<std::size_t>(getpid()) % servers.size()], 0)) {
            throw std::runtime_error("no promotion server can be locked");
        }
    }
    // Closing the descriptor gives the lock back. The kernel does the same when a test process
    // dies, so a crash leaves no server locked.
    ~Slot() { close(lock); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // The manner is LOCK_NB to give up at once, or 0 to wait. The lock belongs to this opening of
    // the file, so two slots within one process exclude each other too. O_CLOEXEC keeps a program
    // started by the test from holding the lock on. The members change only on success.
    bool Take(const fs::path& server, int manner) {
        const int file = open((server / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file >= 0 && flock(file, LOCK_EX | manner) == 0) {
            lock = file;
            folder = server;
            return true;
        }
        if (file >= 0) close(file);
        return false;
    }

    fs::path backend;
    fs::path folder;
    int lock = -1;
};

// Passes every request on to the server, and writes its own address over the server's in the answers, so that file
// addresses lead through it too.
struct Cloud::Relay {
    explicit Relay(const std::string& server)
        : serverBase(server.substr(0, server.size() - std::string(kMount).size())) {
        const auto pass = [this](const httplib::Request& in, httplib::Response& out) { Pass(in, out); };
        http.Get(".*", pass).Post(".*", pass).Put(".*", pass).Delete(".*", pass);
        // Binding comes before the thread starts, so the port is known, and Base can be used, as
        // soon as the constructor returns.
        port = http.bind_to_any_port(kHost);
        if (port < 0) throw std::runtime_error("no port is free on the loopback interface");
        thread = std::thread([this] { http.listen_after_bind(); });
        // Stopping a server that has not yet begun to listen would be lost.
        while (!http.is_running()) std::this_thread::yield();
    }
    ~Relay() { Stop(); }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Can be called again: after the first time the thread is no longer joinable. The destructor
    // relies on that when a test has already stopped the relay.
    void Stop() {
        if (!thread.joinable()) return;
        http.stop();
        thread.join();
    }

    std::string Base() const { return fmt::format("http://{}:{}", kHost, port); }

    // Runs on the server's worker threads, possibly several at once, so each call makes a client
    // of its own and the counter is atomic.
    void Pass(const httplib::Request& in, httplib::Response& out) {
        // Counted before it is forwarded, so a request that the server never answers counts as
        // well.
        ++requestCount;
        httplib::Client client(kHost, PortOf(serverBase));
        // The target arrives already encoded, with its query, and has to go on just as it came.
        client.set_url_encode(false);
        client.set_read_timeout(kPatience);
        httplib::Request request;
        request.method = in.method;
        request.path = in.target;
        request.body = in.body;
        // Host and Content-Length are set anew for the forwarded request, and the other four are
        // entries that httplib's server adds to the headers it received.
        static const std::set<std::string> kOwnHeaders{"Host",        "Content-Length", "REMOTE_ADDR",
                                                       "REMOTE_PORT", "LOCAL_ADDR",     "LOCAL_PORT"};
        for (const auto& [name, value] : in.headers) {
            if (!kOwnHeaders.contains(name)) request.headers.emplace(name, value);
        }
        const httplib::Result result = client.send(request);
        if (!result) {
            out.status = 502;
            return;
        }
        std::string body = result->body;
        const std::string type = result->get_header_value("Content-Type");
        // Only JSON is searched for addresses; the bytes of a picture must come through unchanged.
        if (type.find("json") != std::string::npos) {
            for (std::size_t at = 0; (at = body.find(serverBase, at)) != std::string::npos;) {
                body.replace(at, serverBase.size(), Base());
            }
        }
        // Status, body and content type are all that goes back; other headers of the answer are
        // dropped. Setting the content after the rewriting makes its length fit the new body.
        out.status = result->status;
        out.set_content(body, type.c_str());
    }

    const std::string serverBase;
    httplib::Server http;
    int port = 0;
    std::atomic<int> requestCount = 0;
    std::thread thread;
};

namespace {

// What the tests write and read, with the master key, straight at the server.
class Writer {
public:
    Writer(const std::string& address, std::string masterKey)
        : client(kHost, PortOf(address.substr(0, address.size() - std::string(kMount).size()))),
          headers{{"X-Parse-Application-Id", Cloud::kApplicationId}, {"X-Parse-Master-Key", std::move(masterKey)}} {
        client.set_read_timeout(kPatience);
        client.set_url_encode(false);
    }

    // The path begins with a slash and must already be encoded, as the client doesn't do it.
    // Throws when there is no answer or the status isn't a success, so callers can use the result
    // unchecked.
    Json Send(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& type = "application/json") {
        httplib::Request request;
        request.method = method;
        request.path = kMount + path;
        request.headers = headers;
        if (!body.empty()) request.set_header("Content-Type", type);
        request.body = body;
        const httplib::Result result = client.send(request);
        if (!result) throw std::runtime_error(method + ' ' + path + ": no answer");
        // Whole-number division keeps the first digit: 201 gives 2 and passes, 404 gives 4 and
        // throws with the server's own message.
        if (result->status / 100 != 2) {
            throw std::runtime_error(fmt::format("{} {}: {} {}", method, path, result->status, result->body));
        }
        return Json::parse(result->body);
    }

private:
    httplib::Client client;
    httplib::Headers headers;
};

// Every row goes, and every table and field that the backend doesn't make itself, so that no field keeps another
// test's type.
void EmptyTables(Writer& writer) {
    const Json tables = Json::parse(ReadFile(SourceFolder() / "tools/promotions/schema.json"));
    // From each table that stays to the fields that it keeps.
    std::map<std::string, std::set<std::string>> lasting;
    for (const auto& [group, fields] :
         {std::pair("promotions", "promotionFields"), std::pair("titles", "titleFields"), std::pair("others", "")}) {
        for (const Json& name : tables[group]) {
            std::set<std::string>& kept =
                lasting[name.get<std::string>()] = {"objectId", "createdAt", "updatedAt", "ACL"};
            const Json defined = tables.value(fields, Json::object());
            for (const auto& [field, type] : defined.items()) kept.insert(field);
        }
    }
    const Json schemas = writer.Send("GET", "/schemas");
    for (const Json& schema : schemas["results"]) {
        const auto name = schema["className"].get<std::string>();
        // Parse's own classes, such as _User, begin with an underscore. They are left alone, rows
        // included.
        if (name.starts_with('_')) continue;
        // Rows go first, because Parse refuses to drop a class that still holds objects.
        writer.Send("DELETE", "/purge/" + name);
        const auto kept = lasting.find(name);
        if (kept == lasting.end()) {
            writer.Send("DELETE", "/schemas/" + name);
            continue;
        }
        // Fields are removed by a schema update that names each one: a leftover "colour" becomes
        // {"colour": {"__op": "Delete"}}. With nothing left over, no update is sent.
        Json gone = Json::object();
        for (const auto& [field, type] : schema["fields"].items()) {
            if (!kept->second.contains(field)) gone[field] = {{"__op", "Delete"}};
        }
        if (!gone.empty()) writer.Send("PUT", "/schemas/" + name, Json{{"className", name}, {"fields", gone}}.dump());
    }
}

}  // namespace

Cloud::Cloud()
    : slot(std::make_unique<Slot>()),
      masterKey(ReadLine(slot->backend / "master-key")),
      serverAddress(ReadLine(slot->folder / "address")),
      relay(std::make_unique<Relay>(serverAddress)),
      address(relay->Base() + kMount) {
    // Keeps HTTP clients that heed this variable from sending loopback requests to a proxy. It
    // holds for the whole process, and stays set afterwards.
    setenv("no_proxy", kHost, 1);
    // Emptying happens at the start and not at the end, so it doesn't matter how the server's
    // previous user finished.
    Empty();
}

void Cloud::Empty() const {
    Writer writer(serverAddress, masterKey);
    EmptyTables(writer);
}

// Defined here because destroying the pointers needs the full Slot and Relay. Members go in
// reverse order, so the relay stops before the lock is released.
Cloud::~Cloud() = default;

// Sends one request per row, in list order. A refused row throws, and those before it stay stored.
void Cloud::AddRows(const std::string& table, const std::string& rows) const {
    Writer writer(serverAddress, masterKey);
    for (const Json& row : Json::parse(rows)) writer.Send("POST", "/classes/" + table, row.dump());
}

// The file is declared a PNG whatever its bytes are. The url is the server's own, since this
// answer doesn't pass the relay.
phone::CloudFile Cloud::Upload(const std::string& name, const std::string& bytes) const {
    const Json file =
        Writer(serverAddress, masterKey).Send("POST", "/files/" + engine::PercentEncode(name), bytes, "image/png");
    return {file["name"], file["url"]};
}

std::string Cloud::Rows(const std::string& table) const {
    Json rows = Writer(serverAddress, masterKey).Send("GET", "/classes/" + table + "?order=createdAt")["results"];
    for (Json& row : rows) {
        // These differ from run to run. Without them, and with the object keys in the sorted order
        // that the JSON library keeps, the text can be compared directly.
        for (const char* own : {"objectId", "createdAt", "updatedAt"}) row.erase(own);
    }
    return rows.dump();
}

void Cloud::AddSample() const {
    const fs::path sample = SourceFolder() / "tools/promotions/sample";
    Json tables = Json::parse(ReadFile(sample / "tables.json"));
    for (auto& [table, rows] : tables.items()) {
        for (Json& row : rows) {
            for (auto& [field, value] : row.items()) {
                // The type check comes first because value() throws on anything but an object.
                if (value.is_object() && value.value("__type", "") == "File") {
                    const auto name = value["name"].get<std::string>();
                    // The store changes the name on upload, so the row must refer to the name that
                    // came back. Hence pictures go up before their table's rows.
                    value["name"] = Upload(name, ReadFile(sample / "pictures" / name)).name;
                }
            }
        }
        AddRows(table, rows.dump());
    }
}

// Only the relay ends. The server runs on, so Rows and AddRows still work, and the count can still
// be read.
void Cloud::Stop() {
    relay->Stop();
}

int Cloud::RequestCount() const {
    return relay->requestCount;
}

std::string Cloud::Settings() const {
    // Doubled braces print as single ones, which makes this a YAML map on one line.
    return fmt::format("cloud: {{address: \"{}\", applicationId: \"{}\"}}\n", address, kApplicationId);
}

StuckServer::StuckServer(Manner manner) : listener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in place{};
    place.sin_family = AF_INET;
    place.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(place);
    auto* generic = reinterpret_cast<sockaddr*>(&place);
    // The port was left at zero, so the system picks a free one, and getsockname writes it back
    // into place. The kernel completes connections from the backlog by itself, so a client of the
    // silent manner connects although nothing ever accepts it.
    if (bind(listener, generic, size) != 0 || listen(listener, 16) != 0 || getsockname(listener, generic, &size) != 0) {
        throw std::runtime_error("no port is free on the loopback interface");
    }
    address = "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port));
    if (manner == Manner::EndlessBody) talker = std::thread(TalkEndlessly, listener);
}

// The shutdown wakes the talker from accept, and the descriptor is closed only after the join, so
// its number can't be reused under the thread. A client must have hung up by then, or the talker
// goes on sending to it.
StuckServer::~StuckServer() {
    shutdown(listener, SHUT_RDWR);
    if (talker.joinable()) talker.join();
    close(listener);
}

// The server is optional because it can be built only once the certificate exists. The thread
// stands last so that it is joined before the server is destroyed.
struct UntrustedServer::Running {
    std::optional<httplib::SSLServer> server;
    int port = 0;
    std::jthread thread;
};

UntrustedServer::UntrustedServer() : running(std::make_unique<Running>()) {
    // Both are freed when the constructor ends; the TLS context holds references of its own.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same, and the key signs its own certificate, so no chain leads to
    // an authority that a client knows.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago until an hour ahead, so the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer& server = running->server.emplace(certificate.get(), key.get());
    server.Get(".*", [](const httplib::Request&, httplib::Response& response) { response.body = "trust me"; });
    running->port = server.bind_to_any_port("127.0.0.1");
    if (running->port < 0) throw std::runtime_error("no https server can be started");
    running->thread = std::jthread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

UntrustedServer::~UntrustedServer() {
    // Makes the listening call return; the thread is then joined as Running is destroyed.
    running->server->stop();
}

std::string UntrustedServer::Address() const {
    return "https://127.0.0.1:" + std::to_string(running->port);
}

}  // namespace test
