/*
 * Turns queries and rows into JSON, sends them to the store and reads the answers back. Find, Save
 * and Upload pass through Send, which adds the keys and throws on a failed request, and then
 * through ParseAnswer, which throws unless the member they need is there. Download goes around
 * both, as it may lead to any server. FindAsync and SaveAsync run the waiting calls in a task with
 * its own copy of the store.
 */
#include "phone/cloud_store.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/settings.h"

namespace phone {
namespace {

using Json = nlohmann::json;

constexpr const char* kJsonType = "application/json";
constexpr const char* kTypeKey = "__type";
constexpr const char* kFileType = "File";
// Fields that the store keeps of every row itself, and takes from nobody.
constexpr std::array kStoreFields{"objectId", "createdAt", "updatedAt", "ACL"};
// 1 MiB for an answer from the store, and 8 MiB below for a downloaded file.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
constexpr std::size_t kMaxFileBytes = 8 << 20;
// The store answers 100 rows unless asked for more; the size of an answer has its own limit.
constexpr int kMaxRows = 1000;
// A value that is nested deeper reads as null, so that no answer can use up the stack.
constexpr int kMaxDepth = 16;
// Seconds.
constexpr float kShortestTimeOut = 0.001f;
constexpr float kLongestTimeOut = 3600;

// Declared ahead because rows and values read each other.
CloudValue ReadValue(const Json& json, int depth);

CloudRow ReadRow(const Json& object, int depth) {
    std::vector<CloudField> fields;
    for (const auto& [name, value] : object.items()) {
        // Only the row itself, at depth 0, loses the store's fields. A nested object keeps a
        // member that happens to be called "objectId", since there it is plain data.
        if (depth > 0 || std::ranges::find(kStoreFields, name) == kStoreFields.end()) {
            fields.push_back({name, ReadValue(value, depth + 1)});
        }
    }
    // Set isn't needed to keep names single: a parsed object has each of its keys once.
    return CloudRow(std::move(fields));
}

CloudValue ReadValue(const Json& json, int depth) {
    // The fields of a row come in at depth 1, so depth 16 is still read and 17 is null.
    if (json.is_null() || depth > kMaxDepth) return {};
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number()) {
        // 9223372036854775808 is one more than std::int64_t holds, so it becomes a double and
        // doesn't wrap to a negative number.
        const bool isTooLarge = json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>());
        if (json.is_number_float() || isTooLarge) return json.get<double>();
        return json.get<std::int64_t>();
    }
    if (json.is_array()) {
        CloudList list;
        for (const Json& item : json) list.push_back(ReadValue(item, depth + 1));
        return list;
    }
    const auto name = json.find("name");
    // An object that calls itself a file but has no name in text stays a row, and so does one with
    // another "__type". The depth is at least 1 here, so ReadRow drops none of its members.
    if (json.value(kTypeKey, "") != kFileType || name == json.end() || !name->is_string()) return ReadRow(json, depth);
    const auto url = json.find("url");
    return CloudFile{name->get<std::string>(), url != json.end() && url->is_string() ? url->get<std::string>() : ""};
}

// Visits a value and calls itself for what is nested in it. Each alternative of
// CloudValue::Content needs an overload here: a new type that fits only the first one would be
// wrapped in a CloudValue again and visited without end.
struct JsonWriter {
    Json operator()(const CloudValue& value) const { return std::visit(*this, value.content); }
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool flag) const { return flag; }
    Json operator()(std::int64_t whole) const { return whole; }
    Json operator()(double number) const { return number; }
    Json operator()(const std::string& text) const { return text; }
    // The url is left out: a row refers to a file by its name alone.
    Json operator()(const CloudFile& file) const { return {{kTypeKey, kFileType}, {"name", file.name}}; }
    Json operator()(const CloudList& list) const {
        // Starts as an array so that an empty list is written as [] and not as null. The row below
        // starts as an object for the same reason.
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

// Plain conditions where each field has one, and the rest in "$and".
Json WhereOf(const CloudQuery& query) {
    Json where = Json::object();
    const auto add = [&where](const std::string& field, Json condition) {
        // An object has one place for each key, so a second condition on a field would replace the
        // first. Equal to 1 and equal to 2 on "a" give {"a": 1, "$and": [{"a": 2}]}.
        if (where.contains(field)) {
            where["$and"].push_back({{field, std::move(condition)}});
        } else {
            where[field] = std::move(condition);
        }
    };
    for (const CloudQuery::Filter& filter : query.filters) {
        Json value = JsonWriter()(filter.value);
        switch (filter.test) {
            case CloudQuery::Test::OneOf: add(filter.field, {{"$in", std::move(value)}}); break;
            case CloudQuery::Test::EqualTo: add(filter.field, std::move(value)); break;
            // Not equal to 5 on "a" gives {"$or": [{"a": {"$exists": false}}, {"a": {"$ne": 5}}]}.
            // It goes into "$and" because two such filters would otherwise need the key "$or"
            // twice.
            case CloudQuery::Test::NotEqualTo: {
                // A list that doesn't hold the value would do alone, but the store leaves out a row that has no list.
                Json absent = {{filter.field, {{"$exists", false}}}};
                Json other = {{filter.field, {{"$ne", std::move(value)}}}};
                where["$and"].push_back({{"$or", {std::move(absent), std::move(other)}}});
                break;
            }
        }
    }
    return where;
}

// The ending must match in lower case: "a.PNG" goes out as application/octet-stream.
std::string ContentTypeOf(const std::string& fileName) {
    if (fileName.ends_with(".png")) return "image/png";
    return fileName.ends_with(".jpg") || fileName.ends_with(".jpeg") ? "image/jpeg" : "application/octet-stream";
}

// Any web page answers with a success, so only the store's own word counts: an object with that member.
Json ParseAnswer(const std::string& body, const char* member, Json::value_t type) {
    // Without exceptions, text that isn't JSON gives a discarded value. That is no object, so it
    // ends in the same error as a missing member.
    Json answer = Json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains(member) || answer[member].type() != type) {
        throw std::runtime_error(std::string("The store's answer has no ") + member);
    }
    return answer;
}

}  // namespace

// Each of these adds a filter beside the earlier ones and returns the query, so that calls can be
// chained.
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

// The paths added later begin with a slash, so those at the end of the address go. `this->`
// matters: the plain name is the parameter, which has been moved from.
CloudStore::CloudStore(Account account, std::chrono::milliseconds timeOut)
    : account(std::move(account)), timeOut(timeOut) {
    while (this->account.address.ends_with('/')) this->account.address.pop_back();
}

std::optional<CloudStore> CloudStore::Configured() {
    const std::string& address = engine::Setting("cloud.address").Text();
    if (address.empty()) return std::nullopt;
    // Rounded up to whole milliseconds, so 0.0015 seconds become 2 ms and the shortest time never
    // becomes 0.
    const float seconds = std::clamp(engine::Setting("cloud.timeOut").Number(), kShortestTimeOut, kLongestTimeOut);
    return CloudStore(
        {address, engine::Setting("cloud.applicationId").Text(), engine::Setting("cloud.clientKey").Text()},
        std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<float>(seconds)));
}

std::optional<CloudStore> CloudStore::ConfiguredForWriting() {
    std::optional<CloudStore> store = Configured();
    const char* key = std::getenv(kMasterKeyVariable);
    // A variable that is set but empty counts as missing.
    if (!store || !key || !*key) {
        engine::LogWarning("Nothing is written to the cloud store without its address and {}", kMasterKeyVariable);
        return std::nullopt;
    }
    store->account.masterKey = key;
    return store;
}

// The task owns its copies of the store and the query, so the caller's may go before it ends.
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

// With the oldest first and at most 1000 rows, a query that 1200 rows pass returns without the
// newest 200.
std::vector<CloudRow> CloudStore::Find(const CloudQuery& query, const std::stop_token& stop) const {
    const std::string path =
        "/classes/" + engine::PercentEncode(query.table) + '?' +
        engine::EncodeForm(
            {{"where", WhereOf(query).dump()}, {"order", "createdAt"}, {"limit", std::to_string(kMaxRows)}});
    const Json answer =
        ParseAnswer(Send(engine::HttpRequest::Get(account.address + path), stop), "results", Json::value_t::array);
    std::vector<CloudRow> rows;
    for (const Json& row : answer["results"]) {
        // An entry that isn't an object is passed over and doesn't fail the whole answer.
        if (row.is_object()) rows.push_back(ReadRow(row, 0));
    }
    return rows;
}

// Each call posts a new row; it doesn't replace one. The "objectId" in the answer serves only as
// proof that the row was taken.
void CloudStore::Save(const std::string& table, const CloudRow& row, const std::stop_token& stop) const {
    const std::string url = account.address + "/classes/" + engine::PercentEncode(table);
    ParseAnswer(Send(engine::HttpRequest::Post(url, kJsonType, JsonWriter()(row).dump()), stop), "objectId",
                Json::value_t::string);
}

// Use the returned file in a row, not the name passed in: the store may have changed it, and the
// row finds the file by the store's name.
CloudFile CloudStore::Upload(const std::string& name, std::string bytes, const std::stop_token& stop) const {
    const std::string address = account.address + "/files/" + engine::PercentEncode(name);
    const std::string body = Send(engine::HttpRequest::Post(address, ContentTypeOf(name), std::move(bytes)), stop);
    const Json answer = ParseAnswer(body, "name", Json::value_t::string);
    const auto url = answer.find("url");
    if (url == answer.end() || !url->is_string()) throw std::runtime_error("The store's answer has no url");
    return {answer["name"].get<std::string>(), url->get<std::string>()};
}

std::string CloudStore::Download(const std::string& url, const std::stop_token& stop) const {
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.timeOut = timeOut;
    request.maxBytes = kMaxFileBytes;
    engine::HttpResponse response = engine::Fetch(request, stop);
    if (!response.Succeeded()) throw std::runtime_error(url + ": " + response.error);
    // The body is a member of a local, which a plain return would copy.
    return std::move(response.body);
}

std::string CloudStore::Send(engine::HttpRequest request, const std::stop_token& stop) const {
    request.headers.push_back("X-Parse-Application-Id: " + account.applicationId);
    if (!account.clientKey.empty()) request.headers.push_back("X-Parse-Client-Key: " + account.clientKey);
    if (!account.masterKey.empty()) request.headers.push_back("X-Parse-Master-Key: " + account.masterKey);
    // The headers hold the keys, so the request stays with the configured address and doesn't go
    // where an answer points.
    request.followsRedirects = false;
    request.timeOut = timeOut;
    request.maxBytes = kMaxAnswerBytes;
    engine::HttpResponse response = engine::Fetch(request, stop);
    if (response.Succeeded()) return std::move(response.body);
    // The store says why in its own words.
    const Json answer = Json::parse(response.body, nullptr, false);
    // A body that isn't an object with an "error" in text adds nothing, and the message has the
    // HTTP error alone.
    const std::string reason = answer.is_object() && answer.contains("error") && answer["error"].is_string()
                                   ? ": " + answer["error"].get<std::string>()
                                   : "";
    // The message leaves out the query, which for Find holds all the conditions. Without a '?',
    // find gives npos and the address stays whole.
    throw std::runtime_error(request.url.substr(0, request.url.find('?')) + ": " + response.error + reason);
}

}  // namespace phone
