#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cloud_store {

// Serves a store's folder on the loopback interface, from threads of its own, for as long as it lives.
class Server {
public:
    // Port 0 takes any that is free. Throws std::runtime_error when the port can't be had.
    explicit Server(const std::filesystem::path& folder, int port = 0);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // What the setting cloud.address should say.
    std::string Address() const;
    int RequestCount() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace cloud_store
