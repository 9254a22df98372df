/*
 * Keeps the settings as one flat map from dotted names to values. The shipped settings.yaml is
 * flattened into it first; the player's file is flattened apart and then laid over it entry by
 * entry, each value checked against the shipped one it replaces. Setting looks names up in that
 * shared map, and LoadSettings asks for it without reading anything, so that bad files show early.
 */
#include "engine/storage/settings.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

using Values = std::map<std::string, Data, std::less<>>;

void Flatten(const Data& group, const std::string& prefix, Values& values) {
    for (const auto& [name, value] : group.Entries()) {
        if (value.IsMap()) {
            // The prefix grows with the depth: `ads: {banner: true}` ends as the single entry
            // "ads.banner".
            Flatten(value, prefix + name + ".", values);
        } else {
            values[prefix + name] = value;
        }
    }
}

// The shipped value tells a setting's type. `auto` marks a switch that may also be left to the game.
void CheckType(const Data& value, const Data& shipped) {
    if (shipped.IsList()) {
        for (const Data& item : value.Items()) item.Text();
    } else if (shipped.TryBool() || (shipped.Text() == "auto" && value.Text() != "auto")) {
        // With "auto" shipped, a player's "auto" skips this and passes as text; anything else must
        // be a switch.
        value.Bool();
    } else if (shipped.TryInteger()) {
        value.Integer();
    } else if (shipped.TryNumber()) {
        value.Number();
    } else {
        value.Text();
    }
}

struct Settings {
    Settings() {
        Flatten(LoadData("settings.yaml"), "", values);
        const std::filesystem::path file = App().folders.settings / "settings.yaml";
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return;
        if (std::filesystem::is_directory(file, error)) {
            throw DataError(fmt::format("{}: this is a folder, and the settings must be a file", file.string()));
        }

        // Kept apart from the shipped values, for flattening straight into them would add unknown
        // names unseen and lose the types to check against.
        Values own;
        Flatten(Data::ReadFile(file, file.string()), "", own);
        for (const auto& [name, value] : own) Override(name, value);
    }

    void Override(const std::string& name, const Data& value) {
        const auto shipped = values.find(name);
        if (shipped == values.end()) value.Fail(fmt::format("unknown setting '{}'", name));
        try {
            CheckType(value, shipped->second);
        } catch (const DataError& error) {
            throw DataError(fmt::format("{} (in '{}')", error.what(), name));
        }
        shipped->second = value;
    }

    Values values;
};

}  // namespace

const Data& Setting(std::string_view name) {
    const Values& values = Shared<Settings>().values;
    const auto found = values.find(name);
    if (found == values.end()) throw DataError(fmt::format("settings.yaml: the setting '{}' is missing", name));
    return found->second;
}

void LoadSettings() {
    Shared<Settings>();
}

}  // namespace engine
