#pragma once

// The client of the cloud object store: a Parse Server, through its REST API. docs/cloud-store.md tells how to run one.

#include <chrono>
#include <stop_token>

#include "engine/core/task.h"
#include "engine/net/http.h"
#include "phone/cloud_row.h"

namespace phone {

// The rows of one table that pass every filter, oldest first.
struct CloudQuery {
    // Not-equal passes a row without the field, and a list that doesn't hold the value. Equal-to takes a single value
    // only: the store can't compare a list with one.
    enum class Test { OneOf, EqualTo, NotEqualTo };
    struct Filter {
        std::string field;
        Test test;
        CloudValue value;
    };

    explicit CloudQuery(std::string table) : table(std::move(table)) {}

    CloudQuery& WhereOneOf(std::string field, const std::vector<std::string>& values);
    CloudQuery& WhereEqualTo(std::string field, CloudValue value);
    CloudQuery& WhereNotEqualTo(std::string field, CloudValue value);

    std::string table;
    std::vector<Filter> filters;
};

// A copy can be handed to any thread.
class CloudStore {
public:
    using FindTask = engine::Task<std::vector<CloudRow>>;
    using SaveTask = engine::Task<std::monostate>;

    struct Account {
        std::string address;  // the server's mount, such as http://127.0.0.1:1337/parse
        std::string applicationId;
        std::string clientKey;  // sent when not empty
        std::string masterKey;  // the same; only what writes has it
    };

    // The variable that holds the master key. It is read from nowhere else, and never written anywhere.
    static constexpr const char* kMasterKeyVariable = "BREAKAWAY_CLOUD_MASTER_KEY";

    CloudStore(Account account, std::chrono::milliseconds timeOut);
    // The store of the settings cloud.*, without the master key. Nothing when the address is empty.
    static std::optional<CloudStore> Configured();
    // The same with the master key, for the developer's tools that write. Nothing, and a warning in the log, when the
    // key is not in the environment.
    static std::optional<CloudStore> ConfiguredForWriting();

    FindTask FindAsync(CloudQuery query) const;
    SaveTask SaveAsync(std::string table, CloudRow row) const;

    // These wait for the answer, so they are not for the main thread. Each throws std::runtime_error when it fails or
    // is stopped.
    std::vector<CloudRow> Find(const CloudQuery& query, const std::stop_token& stop = {}) const;
    void Save(const std::string& table, const CloudRow& row, const std::stop_token& stop = {}) const;
    // The store puts something of its own before the name.
    CloudFile Upload(const std::string& name, std::string bytes, const std::stop_token& stop = {}) const;
    // From any http or https address, and without the keys.
    std::string Download(const std::string& url, const std::stop_token& stop = {}) const;

private:
    std::string Send(engine::HttpRequest request, const std::stop_token& stop) const;

    Account account;  // the address without a slash at the end
    std::chrono::milliseconds timeOut;
};

}  // namespace phone
