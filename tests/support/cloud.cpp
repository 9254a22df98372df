#include "support/cloud.h"

#include <cstdlib>
#include <stdexcept>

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

}  // namespace test
