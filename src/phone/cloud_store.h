#pragma once

// The client of the cloud object store. docs/cloud-store.md describes what goes over the wire.

#include <chrono>
#include <stop_token>

#include "engine/core/task.h"
#include "phone/cloud_row.h"

namespace phone {

// The rows of one table that pass every filter, in the store's order.
struct CloudQuery {
    // A field that is a list "equals" each value that it holds. An absent field equals nothing.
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

    CloudStore(std::string address, std::chrono::milliseconds timeOut);
    // The store of the settings cloud.address and cloud.timeOut. Nothing when the address is empty.
    static std::optional<CloudStore> Configured();

    FindTask FindAsync(CloudQuery query) const;
    SaveTask SaveAsync(std::string table, CloudRow row) const;

    // These wait for the answer, so they are not for the main thread. Each throws std::runtime_error when it fails or
    // is stopped.
    std::vector<CloudRow> Find(const CloudQuery& query, const std::stop_token& stop = {}) const;
    void Save(const std::string& table, const CloudRow& row, const std::stop_token& stop = {}) const;
    CloudFile Upload(const std::string& name, std::string bytes, const std::stop_token& stop = {}) const;
    // From any http or https address.
    std::string Download(const std::string& url, const std::stop_token& stop = {}) const;

private:
    std::string Post(const std::string& path, const std::string& contentType, std::string body,
                     const std::stop_token& stop) const;

    std::string address;  // without a slash at the end
    std::chrono::milliseconds timeOut;
};

}  // namespace phone
