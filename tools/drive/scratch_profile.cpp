/*
 * Makes a temporary folder, fills in a saved game if asked, and hands out driver options that
 * point to it. The folder is deleted with the object, which must therefore outlive any driver that
 * uses those options.
 */
#include "drive/scratch_profile.h"

#include <cstdlib>

#include "engine/storage/preferences.h"

namespace drive {

ScratchProfile::ScratchProfile(bool veteran) {
    // mkdtemp writes the unique name over the six X's, so it needs a string that can be changed.
    std::string pattern = std::filesystem::temp_directory_path() / "breakaway-XXXXXX";
    if (!mkdtemp(pattern.data())) throw DriveError("no temporary folder can be made");
    folder = pattern;
    if (!veteran) return;

    engine::Preferences record;
    record.Open(folder / "player.db");
    for (const char* pending : {"Tutorial", "FirstPlay"}) record.SetText(pending, "False");
    for (const char* consumable : {"Impulse", "Shield", "FullMultiply"}) record.SetInt(consumable, 3);
    record.SetInt("Coin", 12480);
    record.SetInt("Bill", 14);
    record.Flush();
}

ScratchProfile::~ScratchProfile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Driver::Options ScratchProfile::Options(std::uint64_t seed) const {
    Driver::Options options;
    options.folders = engine::Folders::Under(folder);
    options.seed = seed;
    options.now = ParseInstant("2030-01-01T12:00:00Z");
    return options;
}

}  // namespace drive
