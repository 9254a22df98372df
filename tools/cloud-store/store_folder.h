#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace cloud_store {

// The client's mistake, as against the store's own trouble.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store's content: tables.json, which maps each table's name to its rows, and the folder files/. Both are read
// anew for every request, so they can be edited while the server runs. Requests and answers are JSON texts. Safe on
// any thread.
class StoreFolder {
public:
    explicit StoreFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::string Find(const std::string& table, const std::string& query) const;
    std::string AddRow(const std::string& table, const std::string& row);
    std::string AddFile(const std::string& name, const std::string& bytes);
    // Nothing when there is no such file.
    std::optional<std::string> File(const std::string& name) const;

private:
    std::filesystem::path folder;
    std::mutex writing;
};

}  // namespace cloud_store
