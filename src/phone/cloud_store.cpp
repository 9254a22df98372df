#include "phone/cloud_store.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "engine/storage/settings.h"

namespace phone {
namespace {

using Json = nlohmann::json;

constexpr const char* kFileKey = "$file";
constexpr const char* kJsonType = "application/json";
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
constexpr std::size_t kMaxFileBytes = 8 << 20;
// A value that is nested deeper reads as null, so that no answer can use up the stack.
constexpr int kMaxDepth = 16;
// Seconds.
constexpr float kShortestTimeOut = 0.001f;
constexpr float kLongestTimeOut = 3600;

CloudValue ReadValue(const Json& json, const std::string& store, int depth);

CloudRow ReadRow(const Json& object, const std::string& store, int depth) {
    std::vector<CloudField> fields;
    for (const auto& [name, value] : object.items()) fields.push_back({name, ReadValue(value, store, depth + 1)});
    return CloudRow(std::move(fields));
}

CloudValue ReadValue(const Json& json, const std::string& store, int depth) {
    if (json.is_null() || depth > kMaxDepth) return {};
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number()) {
        const bool isTooLarge = json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>());
        if (json.is_number_float() || isTooLarge) return json.get<double>();
        return json.get<std::int64_t>();
    }
    if (json.is_array()) {
        CloudList list;
        for (const Json& item : json) list.push_back(ReadValue(item, store, depth + 1));
        return list;
    }
    const auto file = json.find(kFileKey);
    if (file == json.end() || !file->is_string()) return ReadRow(json, store, depth);
    const auto location = file->get<std::string>();
    return CloudFile{location, location.starts_with('/') ? store + location : location};
}

struct JsonWriter {
    Json operator()(const CloudValue& value) const { return std::visit(*this, value.content); }
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool flag) const { return flag; }
    Json operator()(std::int64_t whole) const { return whole; }
    Json operator()(double number) const { return number; }
    Json operator()(const std::string& text) const { return text; }
    Json operator()(const CloudFile& file) const { return {{kFileKey, file.location}}; }
    Json operator()(const CloudList& list) const {
        Json array = Json::array();
        for (const CloudValue& item : list) array.push_back((*this)(item));
        return array;
    }
    Json operator()(const CloudRow& row) const {
        Json object = Json::object();
        for (const CloudField& field : row.Fields()) object[field.name] = (*this)(field.value);
        return object;
    }
};

const char* NameOf(CloudQuery::Test test) {
    if (test == CloudQuery::Test::OneOf) return "oneOf";
    return test == CloudQuery::Test::EqualTo ? "equalTo" : "notEqualTo";
}

std::string BodyOf(const engine::HttpRequest& request, const std::stop_token& stop) {
    engine::HttpResponse response = engine::Fetch(request, stop);
    if (!response.Succeeded()) throw std::runtime_error(request.url + ": " + response.error);
    return std::move(response.body);
}

}  // namespace

CloudQuery& CloudQuery::WhereOneOf(std::string field, const std::vector<std::string>& values) {
    filters.push_back({std::move(field), Test::OneOf, CloudList(values.begin(), values.end())});
    return *this;
}

CloudQuery& CloudQuery::WhereEqualTo(std::string field, CloudValue value) {
    filters.push_back({std::move(field), Test::EqualTo, std::move(value)});
    return *this;
}

CloudQuery& CloudQuery::WhereNotEqualTo(std::string field, CloudValue value) {
    filters.push_back({std::move(field), Test::NotEqualTo, std::move(value)});
    return *this;
}

CloudStore::CloudStore(std::string address, std::chrono::milliseconds timeOut)
    : address(std::move(address)), timeOut(timeOut) {
    while (this->address.ends_with('/')) this->address.pop_back();
}

std::optional<CloudStore> CloudStore::Configured() {
    const std::string& address = engine::Setting("cloud.address").Text();
    if (address.empty()) return std::nullopt;
    const float seconds = std::clamp(engine::Setting("cloud.timeOut").Number(), kShortestTimeOut, kLongestTimeOut);
    return CloudStore(address, std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<float>(seconds)));
}

CloudStore::FindTask CloudStore::FindAsync(CloudQuery query) const {
    return FindTask(
        [store = *this, query = std::move(query)](const std::stop_token& stop) { return store.Find(query, stop); });
}

CloudStore::SaveTask CloudStore::SaveAsync(std::string table, CloudRow row) const {
    return SaveTask([store = *this, table = std::move(table), row = std::move(row)](const std::stop_token& stop) {
        store.Save(table, row, stop);
        return std::monostate();
    });
}

std::vector<CloudRow> CloudStore::Find(const CloudQuery& query, const std::stop_token& stop) const {
    Json where = Json::array();
    for (const CloudQuery::Filter& filter : query.filters) {
        where.push_back({{"field", filter.field}, {NameOf(filter.test), JsonWriter()(filter.value)}});
    }
    const std::string path = "/find?table=" + engine::PercentEncode(query.table);
    const Json answer = Json::parse(Post(path, kJsonType, Json{{"where", where}}.dump(), stop), nullptr, false);
    const auto found = answer.find("rows");
    if (found == answer.end() || !found->is_array()) throw std::runtime_error("The store's answer is no list of rows");

    std::vector<CloudRow> rows;
    for (const Json& row : *found) {
        if (row.is_object()) rows.push_back(ReadRow(row, address, 0));
    }
    return rows;
}

void CloudStore::Save(const std::string& table, const CloudRow& row, const std::stop_token& stop) const {
    const std::string path = "/rows?table=" + engine::PercentEncode(table);
    // Any web page answers with a success, so only the store's own word counts.
    const Json answer = Json::parse(Post(path, kJsonType, JsonWriter()(row).dump(), stop), nullptr, false);
    const auto saved = answer.find("saved");
    if (saved == answer.end() || *saved != true) throw std::runtime_error("The store did not confirm the row");
}

CloudFile CloudStore::Upload(const std::string& name, std::string bytes, const std::stop_token& stop) const {
    const std::string path = "/files?name=" + engine::PercentEncode(name);
    const Json answer = Json::parse(Post(path, "application/octet-stream", std::move(bytes), stop), nullptr, false);
    const auto file = answer.is_object() ? ReadValue(answer, address, 0).As<CloudFile>() : std::nullopt;
    if (!file) throw std::runtime_error("The store's answer names no file");
    return *file;
}

std::string CloudStore::Download(const std::string& url, const std::stop_token& stop) const {
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.timeOut = timeOut;
    request.maxBytes = kMaxFileBytes;
    return BodyOf(request, stop);
}

std::string CloudStore::Post(const std::string& path, const std::string& contentType, std::string body,
                             const std::stop_token& stop) const {
    engine::HttpRequest request = engine::HttpRequest::Post(address + path, contentType, std::move(body));
    request.timeOut = timeOut;
    request.maxBytes = kMaxAnswerBytes;
    return BodyOf(request, stop);
}

}  // namespace phone
