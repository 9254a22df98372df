#pragma once

// Resources are named by their path below the data folder, such as "sounds/jump.ogg".

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/data.h"

namespace engine {

// Where resources are looked for; the first folder that has a file wins.
void SetDataFolders(std::vector<std::filesystem::path> folders);

bool ResourceExists(const std::string& path);
// Throws DataError when there is no such file.
std::filesystem::path ResourceFile(const std::string& path);
// The paths of the files directly in a folder that have this extension (".yaml"), sorted.
std::vector<std::string> ListResources(const std::string& folder, const std::string& extension);

// A YAML resource. Wherever it holds `include: some/file.yaml` as a whole value, that file's content stands instead;
// a list included as an item of a list is spliced in. `include: [a.yaml, b.yaml]` merges the maps of several files.
Data LoadData(const std::string& path);

namespace detail {
std::shared_ptr<void>& AssetSlot(std::type_index type, const std::string& path);
}

// The one asset of that type and path, made on first use by `static std::shared_ptr<T> T::Load(path)`, which throws
// DataError when it can't.
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path) {
    if (auto& cached = detail::AssetSlot(typeid(T), path)) return std::static_pointer_cast<T>(cached);
    std::shared_ptr<T> asset = T::Load(path);
    detail::AssetSlot(typeid(T), path) = asset;
    return asset;
}

// Forgets the assets that nothing refers to.
void ReleaseUnusedAssets();

}  // namespace engine
