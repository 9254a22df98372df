/*
 * Finds files in an ordered list of data folders, reads YAML documents with their includes
 * expanded, and caches both documents and assets. LoadData and ExpandIncludes call each other: a
 * document is expanded before it is stored, and an included file goes through LoadData and its
 * cache in turn. SetDataFolders has to come first, since without folders no file is found. It
 * leaves documents already cached as they are.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "engine/core/shared.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Resources {
    std::vector<fs::path> folders;
    std::map<std::string, Data> documents;
    std::set<std::string> beingRead;
};

struct Assets {
    // The type is part of the key, so that one path can back assets of several types and a cached
    // pointer is cast back only to the type it was stored as.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> byTypeAndPath;
};

std::optional<fs::path> Locate(const std::string& path) {
    for (const fs::path& folder : Shared<Resources>().folders) {
        std::error_code error;
        if (fs::is_regular_file(folder / path, error)) return folder / path;
    }
    return std::nullopt;
}

// Only a map whose sole key is `include` counts; beside other keys it is ordinary data.
const Data* IncludeOf(const Data& data) {
    return data.IsMap() && data.Entries().size() == 1 ? data.Find("include") : nullptr;
}

Data IncludeOne(const Data& path) {
    if (!ResourceExists(path.Text())) path.Fail(fmt::format("there is no file '{}'", path.Text()));
    // If a.yaml includes b.yaml and that includes a.yaml, a.yaml is still being read and not yet
    // cached, so without this check the two would recurse without end.
    if (Shared<Resources>().beingRead.contains(path.Text()))
        path.Fail(fmt::format("'{}' includes itself", path.Text()));
    return LoadData(path.Text());
}

Data IncludeMerged(const Data& paths) {
    std::vector<Data::Entry> merged;
    for (const Data& path : paths.Items()) {
        const Data file = IncludeOne(path);
        for (const Data::Entry& entry : file.Entries()) {
            // A key repeated among the merged files is an error; no file overrides another.
            if (std::ranges::find(merged, entry.key, &Data::Entry::key) != merged.end()) {
                entry.value.Fail(fmt::format("'{}' is given twice", entry.key));
            }
            merged.push_back(entry);
        }
    }
    return Data::Map(std::move(merged)).PlacedAt(paths);
}

// Nothing when the data holds no include, so that most of a document is never copied.
std::optional<Data> ExpandIncludes(const Data& data) {
    if (const Data* include = IncludeOf(data))
        return include->IsList() ? IncludeMerged(*include) : IncludeOne(*include);

    bool changed = false;
    const auto expand = [&changed](const Data& part) {
        const auto expanded = ExpandIncludes(part);
        changed |= expanded.has_value();
        return expanded.value_or(part);
    };
    if (data.IsMap()) {
        std::vector<Data::Entry> entries;
        for (const auto& [key, value] : data.Entries()) entries.push_back({key, expand(value)});
        if (changed) return Data::Map(std::move(entries)).PlacedAt(data);
    } else if (data.IsList()) {
        std::vector<Data> items;
        for (const Data& item : data.Items()) {
            const Data expanded = expand(item);
            // [a, {include: f}, b] with f holding [x, y] becomes [a, x, y, b]. A list written in
            // place stays a single item, even when something inside it was expanded.
            if (IncludeOf(item) && (expanded.IsList() || expanded.IsNull())) {
                items.insert(items.end(), expanded.Items().begin(), expanded.Items().end());
            } else {
                items.push_back(expanded);
            }
        }
        if (changed) return Data::List(std::move(items)).PlacedAt(data);
    }
    return std::nullopt;
}

}  // namespace

void SetDataFolders(std::vector<fs::path> folders) {
    Shared<Resources>().folders = std::move(folders);
}

bool ResourceExists(const std::string& path) {
    return Locate(path).has_value();
}

fs::path ResourceFile(const std::string& path) {
    const auto file = Locate(path);
    if (!file) throw DataError(fmt::format("there is no file '{}' in the game's data", path));
    return *file;
}

std::vector<std::string> ListResources(const std::string& folder, const std::string& extension) {
    std::set<std::string> paths;
    for (const fs::path& root : Shared<Resources>().folders) {
        // Given an error code, a root that lacks the folder yields no entries instead of throwing.
        // The set keeps a name found under several roots once.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / folder, error)) {
            if (entry.path().extension() == extension) paths.insert(folder / entry.path().filename());
        }
    }
    return {paths.begin(), paths.end()};
}

Data LoadData(const std::string& path) {
    Resources& resources = Shared<Resources>();
    if (const auto found = resources.documents.find(path); found != resources.documents.end()) return found->second;

    Data document = Data::ReadFile(ResourceFile(path), path);
    resources.beingRead.insert(path);
    try {
        document = ExpandIncludes(document).value_or(document);
    } catch (const DataError&) {
        resources.beingRead.erase(path);
        throw;
    }
    resources.beingRead.erase(path);
    // Stored only after expansion has succeeded, so a document that failed is read again on the
    // next call.
    return resources.documents[path] = document;
}

std::shared_ptr<void>& detail::AssetSlot(std::type_index type, const std::string& path) {
    return Shared<Assets>().byTypeAndPath[{type, path}];
}

void ReleaseUnusedAssets() {
    // The cache itself holds one reference. A slot left empty by a failed load has a count of 0
    // and goes too.
    std::erase_if(Shared<Assets>().byTypeAndPath, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace engine
