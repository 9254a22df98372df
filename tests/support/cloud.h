#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "cloud-store/server.h"
#include "support/sandbox.h"

namespace test {

// The real cloud store's server, on a folder of its own.
class Cloud {
public:
    Cloud();

    void SetTables(const std::string& json) const { folder.Write("tables.json", json); }
    void CopySample() const;
    // The address stays, with nobody listening.
    void Stop() { server.reset(); }

    TemporaryFolder folder;
    std::optional<cloud_store::Server> server{folder.Path()};
    const std::string address;
};

// Takes connections on the loopback interface, and never finishes an answer.
class StuckServer {
public:
    enum class Manner { Silent, EndlessBody };

    explicit StuckServer(Manner manner);
    ~StuckServer();
    StuckServer(const StuckServer&) = delete;
    StuckServer& operator=(const StuckServer&) = delete;

    const std::string& Address() const { return address; }

private:
    int listener;
    std::string address;
    std::thread talker;
};

// Speaks https with a certificate that is right for its address, but that only it has signed.
class UntrustedServer {
public:
    UntrustedServer();
    ~UntrustedServer();

    std::string Address() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace test
