#include "support/cloud.h"

#include <cstdlib>
#include <stdexcept>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

// Each client is talked to until it hangs up.
void TalkEndlessly(int listener) {
    const std::string head = "HTTP/1.1 200 OK\r\n\r\n{\"rows\": [";
    const std::string filler(1 << 16, ' ');
    for (int client = 0; (client = accept(listener, nullptr, nullptr)) >= 0; close(client)) {
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        while (send(client, filler.data(), filler.size(), MSG_NOSIGNAL) > 0) continue;
    }
}

}  // namespace

Cloud::Cloud() : address(server->Address()) {
    setenv("no_proxy", "127.0.0.1", 1);
}

void Cloud::CopySample() const {
    std::filesystem::copy(SourceFolder() / "tools/cloud-store/sample", folder.Path(),
                          std::filesystem::copy_options::recursive);
}

StuckServer::StuckServer(Manner manner) : listener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in place{};
    place.sin_family = AF_INET;
    place.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(place);
    auto* generic = reinterpret_cast<sockaddr*>(&place);
    if (bind(listener, generic, size) != 0 || listen(listener, 16) != 0 || getsockname(listener, generic, &size) != 0) {
        throw std::runtime_error("no port is free on the loopback interface");
    }
    address = "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port));
    if (manner == Manner::EndlessBody) talker = std::thread(TalkEndlessly, listener);
}

StuckServer::~StuckServer() {
    shutdown(listener, SHUT_RDWR);
    if (talker.joinable()) talker.join();
    close(listener);
}

struct UntrustedServer::Running {
    std::optional<httplib::SSLServer> server;
    int port = 0;
    std::jthread thread;
};

UntrustedServer::UntrustedServer() : running(std::make_unique<Running>()) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer& server = running->server.emplace(certificate.get(), key.get());
    server.Get(".*", [](const httplib::Request&, httplib::Response& response) { response.body = "trust me"; });
    running->port = server.bind_to_any_port("127.0.0.1");
    if (running->port < 0) throw std::runtime_error("no https server can be started");
    running->thread = std::jthread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

UntrustedServer::~UntrustedServer() {
    running->server->stop();
}

std::string UntrustedServer::Address() const {
    return "https://127.0.0.1:" + std::to_string(running->port);
}

}  // namespace test
