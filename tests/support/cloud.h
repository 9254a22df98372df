#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "phone/cloud_row.h"

namespace test {

// One of the promotion servers that the test run started (scripts/promotions start --servers N, with its folder in
// BREAKAWAY_TEST_PROMOTIONS), this test's alone while it lives and emptied for it. The game reaches it through a relay
// of the test's own, which counts the requests and can be stopped. Tables are written with the master key.
class Cloud {
public:
    Cloud();
    ~Cloud();
    Cloud(const Cloud&) = delete;
    Cloud& operator=(const Cloud&) = delete;

    // Takes every row away, and every table but the promotion tables that the backend makes itself.
    void Empty() const;
    // Rows are a JSON list of objects.
    void AddRows(const std::string& table, const std::string& rows) const;
    // The store puts something of its own before the name, which the file value has.
    phone::CloudFile Upload(const std::string& name, const std::string& bytes) const;
    // As a JSON list, oldest first, without the fields that the store keeps of each itself.
    std::string Rows(const std::string& table) const;
    // The promotions that scripts/promotions starts with.
    void AddSample() const;
    // Nobody listens at the address any more.
    void Stop();
    // Through the relay, so far; each has a connection of its own.
    int RequestCount() const;
    // Settings for the game, with the application id.
    std::string Settings() const;

    const std::string& MasterKey() const { return masterKey; }
    // Of the server itself, past the relay.
    const std::string& ServerAddress() const { return serverAddress; }

    static constexpr const char* kApplicationId = "breakaway-dash";

private:
    struct Slot;
    struct Relay;

    std::unique_ptr<Slot> slot;
    std::string masterKey;
    std::string serverAddress;
    std::unique_ptr<Relay> relay;

public:
    const std::string address;  // the mount, through the relay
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
