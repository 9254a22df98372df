/*
 * Keeps tables of JSON rows and uploaded files on disk and answers queries about them, with
 * nothing cached in memory between calls. Text from a client goes through ParseObject, which turns
 * malformed input into BadRequest, while trouble with the store's own files surfaces as other
 * exceptions. Both writers hold the same mutex through their change, and ReplaceFile swaps in a
 * finished file by rename, which is why Find and File can read without the lock.
 */
#include "cloud-store/store_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace cloud_store {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kTablesFile = "tables.json";
constexpr const char* kFilesFolder = "files";
constexpr std::size_t kLongestFileName = 200;
// Copying and writing JSON recurse.
constexpr int kMaxDepth = 16;

// An absent file gives nothing, while one that is there but can't be opened throws, so callers can
// treat nothing as "not stored yet".
std::optional<std::string> ReadFile(const fs::path& file) {
    if (!fs::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + file.filename().string());
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// A reader finds the old content or the new, and nothing in between.
void ReplaceFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The draft lies in the target's own folder, so the rename stays within one file system. Its
    // name is the same for every write to that folder, so callers must hold the writing lock.
    const fs::path draft = file.parent_path() / ".draft";
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing flushes what is still buffered, so the check below also sees a write that failed
    // late, before the old file is replaced.
    out.close();
    if (!out) throw std::runtime_error("can't write " + file.filename().string());
    fs::rename(draft, file);
}

// With no slash allowed and no dot in front, a name can't lead out of the folder or reach the
// draft.
bool IsSafeFileName(const std::string& name) {
    const auto isPlain = [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_' || c == ' ';
    };
    return !name.empty() && name.size() <= kLongestFileName && name.front() != '.' &&
           std::ranges::all_of(name, isPlain);
}

// Counts nested containers, not values: with a limit of 16, the sixteenth container inside another
// passes and a seventeenth fails, even an empty one. The recursion stops there too, so it goes no
// deeper than the limit.
bool IsShallow(const Json& value, int depthLeft) {
    if (!value.is_structured()) return true;
    return depthLeft > 0 &&
           std::all_of(value.begin(), value.end(), [=](const Json& each) { return IsShallow(each, depthLeft - 1); });
}

Json ParseObject(const std::string& text) {
    // With exceptions off, bad JSON comes back as a discarded value, which is no object and so is
    // refused below.
    Json object = Json::parse(text, nullptr, false);
    if (!object.is_object()) throw BadRequest("the body is not a JSON object");
    if (!IsShallow(object, kMaxDepth)) throw BadRequest("the body is nested too deeply");
    return object;
}

Json ReadTables(const fs::path& folder) {
    // A missing file counts as a store with no tables yet.
    Json tables = Json::parse(ReadFile(folder / kTablesFile).value_or("{}"));
    if (!tables.is_object() || !std::all_of(tables.begin(), tables.end(), std::mem_fn(&Json::is_array))) {
        throw std::runtime_error(fmt::format("{} must map each table's name to a list of rows", kTablesFile));
    }
    return tables;
}

// Passes the rows whose field is, or holds, one of the values; or the other rows.
struct Filter {
    std::string field;
    Json values;
    bool wantsMatch = true;

    bool Passes(const Json& row) const {
        // A row without the field passes only when a match is unwanted. For a row whose tags are
        // ["a", "b"], equalTo "a" passes and notEqualTo "a" does not.
        const auto found = row.find(field);
        const auto matches = [&found](const Json& value) {
            return *found == value || (found->is_array() && std::count(found->begin(), found->end(), value) > 0);
        };
        // The end test must come first, since matches dereferences found. An empty oneOf matches
        // no row.
        return wantsMatch == (found != row.end() && std::any_of(values.begin(), values.end(), matches));
    }
};

Filter ReadFilter(const Json& filter) {
    // Exactly two keys leave room for one operator beside the field, so a filter with both oneOf
    // and equalTo is refused.
    if (filter.size() == 2 && filter.contains("field") && filter["field"].is_string()) {
        const auto field = filter["field"].get<std::string>();
        if (filter.contains("oneOf") && filter["oneOf"].is_array()) return {field, filter["oneOf"], true};
        if (filter.contains("equalTo")) return {field, Json::array({filter["equalTo"]}), true};
        if (filter.contains("notEqualTo")) return {field, Json::array({filter["notEqualTo"]}), false};
    }
    throw BadRequest("a filter is a field with one of oneOf, equalTo and notEqualTo");
}

}  // namespace

std::string StoreFolder::Find(const std::string& table, const std::string& query) const {
    const Json where = ParseObject(query).value("where", Json::array());
    if (!where.is_array()) throw BadRequest("where is a list of filters");
    std::vector<Filter> filters;
    for (const Json& filter : where) filters.push_back(ReadFilter(filter));

    Json rows = Json::array();
    // An unknown table gives no rows instead of an error, and with no filters every row passes.
    for (const Json& row : ReadTables(folder).value(table, Json::array())) {
        if (std::ranges::all_of(filters, [&row](const Filter& filter) { return filter.Passes(row); }))
            rows.push_back(row);
    }
    return Json{{"rows", rows}}.dump();
}

std::string StoreFolder::AddRow(const std::string& table, const std::string& row) {
    if (table.empty()) throw BadRequest("a table needs a name");
    const Json added = ParseObject(row);
    // Held from reading to replacing: otherwise two calls could start from the same tables, and
    // the later write would lose the other's row.
    const std::scoped_lock lock(writing);
    Json tables = ReadTables(folder);
    // A new table starts as null, which push_back turns into a list.
    tables[table].push_back(added);
    ReplaceFile(folder / kTablesFile, tables.dump(2) + '\n');
    return Json{{"saved", true}}.dump();
}

std::string StoreFolder::AddFile(const std::string& name, const std::string& bytes) {
    // The game caches a picture by its name, so other content must get another one.
    const std::string stored = fmt::format("{:016x}-{}", std::hash<std::string>()(bytes), name);
    // The name is checked by itself because the prefix would hide a leading dot or an empty name.
    // The stored name is checked because the 17 characters of a 64-bit prefix count too, which
    // leaves 183 for the name.
    if (!IsSafeFileName(name) || !IsSafeFileName(stored)) {
        throw BadRequest("a file's name is letters, digits, spaces and .-_, and doesn't begin with a dot");
    }
    const std::scoped_lock lock(writing);
    ReplaceFile(folder / kFilesFolder / stored, bytes);
    return Json{{"$file", "/files/" + stored}}.dump();
}

std::optional<std::string> StoreFolder::File(const std::string& name) const {
    return IsSafeFileName(name) ? ReadFile(folder / kFilesFolder / name) : std::nullopt;
}

}  // namespace cloud_store
