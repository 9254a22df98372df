/*
 * Runs the whole game for a test on a player folder of its own. A Profile gathers the starting
 * conditions: settings and data files are written to the folder at once, while record keys wait
 * until Prepare, which the Game constructor calls. The Game then runs to the play scene, and its
 * helpers crash the car, finish a run, and read the record on disk or the trace of events.
 */
#include "support/game.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "game/foundation/debug_controller.h"
#include "game/run/game_attribute.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Fails with the driver's own exception type, so a failed helper looks to a test like a failed
// drive.
void Require(bool condition, const std::string& failure) {
    if (!condition) throw drive::DriveError(failure);
}

}  // namespace

// The key only waits in memory here. Giving it again before a Game starts replaces the value, even
// one of the other type.
Profile& Profile::With(const std::string& key, int value) {
    (*unwritten)[key] = value;
    return *this;
}

Profile& Profile::With(const std::string& key, const std::string& value) {
    (*unwritten)[key] = value;
    return *this;
}

Profile& Profile::WithSettings(const std::string& yaml) {
    folder->Write("profile/settings.yaml", yaml);
    return *this;
}

Profile& Profile::WithData(const std::string& resource, const std::string& content) {
    folder->Write("data/" + resource, content);
    return *this;
}

Profile& Profile::WithDataEdit(const std::string& resource, const std::string& text, const std::string& replacement) {
    const fs::path edited = folder->Path() / "data" / resource;
    std::ostringstream read;
    // Starts from the copy already laid over the data, if there is one, so several edits of a file
    // add up. A file that can't be read gives empty content, and so fails the check below.
    read << std::ifstream(fs::exists(edited) ? edited : SourceFolder() / "data" / resource).rdbuf();
    std::string content = read.str();
    const std::size_t at = content.find(text);
    Require(at != std::string::npos, resource + " does not hold '" + text + "'");
    return WithData(resource, content.replace(at, text.size(), replacement));
}

Profile& Profile::WithSeed(std::uint64_t value) {
    seed = value;
    return *this;
}

Profile& Profile::WithLanguage(const std::string& code) {
    language = code;
    return *this;
}

Profile& Profile::WithSound() {
    sound = true;
    return *this;
}

Profile& Profile::At(const std::string& instant) {
    now = instant;
    return *this;
}

drive::Driver::Options Profile::Prepare() const {
    // With no keys waiting, the record isn't touched, so a newcomer starts without one.
    if (!unwritten->empty()) {
        engine::Preferences record;
        record.Open(Folder() / "player.db");
        // The exchange empties the map that all copies of the profile share. A second Game
        // therefore doesn't write the keys again over what the first has saved.
        for (const auto& [key, value] : std::exchange(*unwritten, {})) {
            if (const int* number = std::get_if<int>(&value)) {
                record.SetInt(key, *number);
            } else {
                record.SetText(key, std::get<std::string>(value));
            }
        }
        // The keys must be on disk before the game opens the same file.
        record.Flush();
    }
    // The test's data folder is listed ahead of the shipped one, so that files from WithData take
    // precedence.
    return {.dataFolders = {folder->Path() / "data", SourceFolder() / "data"},
            .folders = engine::Folders::Under(Folder()),
            .seed = seed,
            .now = drive::ParseInstant(now),
            .languages = {language},
            .recordSound = sound};
}

std::vector<std::string> ShippedLanguages() {
    return engine::LanguageCodesIn(SourceFolder() / "data");
}

Profile Newcomer() {
    return {};
}

Profile Veteran() {
    return Profile().With("Tutorial", "False").With("FirstPlay", "False");
}

// The base class starts on the prepared options before the profile is copied. The copy shares the
// folder, which is where Saved looks for the record.
Game::Game(const Profile& profile) : Driver(profile.Prepare()), profile(profile) {
    Require(RunUntil([] { return engine::CurrentSceneName() == "GamePlay"; }, 5), "the play scene did not open");
    // Every build is tested as players get the game, without the debug build's panel.
    engine::FindAll<game::DebugController>(engine::Inactive::Include).at(0)->Owner().SetActive(false);
}

void Game::CrashHeadOn() {
    // Sets the life directly, so no obstacle has to be met.
    game::GameAttribute::Instance()->life = 0;
    Until("SaveMe", 3);
}

void Game::FinishRun() {
    const engine::Vec2 middle = engine::Vec2(engine::App().screen) * 0.5f;
    // Each round taps at most once, then runs on for a while or until the score shows, which gives
    // a tapped popup time to go and the next one time to come.
    for (int second = 0; second < 60 && !Shows("Score"); ++second) {
        if (Shows("InfoRecord") || Shows("Reward") || Shows("InfoMission")) Tap(middle);
        RunUntil([this] { return Shows("Score"); }, 1);
    }
    // The loop also ends when its 60 rounds are used up, so the score is asked for once more.
    Until("Score", 0);
}

int Game::Saved(const std::string& key) const {
    // Opened afresh on each call, so it sees what was flushed since the last one.
    engine::Preferences record;
    record.Open(profile.Folder() / "player.db");
    return record.GetInt(key);
}

std::string Game::SavedText(const std::string& key) const {
    engine::Preferences record;
    record.Open(profile.Folder() / "player.db");
    return record.GetText(key);
}

bool Game::ShowsText(const std::string& text) const {
    return std::ranges::any_of(Texts(), [&text](const std::string& each) { return each.find(text) != each.npos; });
}

int Game::Traced(const std::string& start) {
    // Taking the trace empties it, so events are kept here and the count runs on: two matches now
    // and one more later give 2, then 3.
    std::ranges::move(TakeTrace(), std::back_inserter(events));
    return static_cast<int>(
        std::ranges::count_if(events, [&start](const auto& each) { return each.starts_with(start); }));
}

void Game::ForgetTrace() {
    // The result is dropped on purpose. Clearing only the kept events would let those not yet
    // taken count next time.
    TakeTrace();
    events.clear();
}

TimeZone::TimeZone(const std::string& zone) {
    // Stays unset if TZ was, so that the destructor can remove the variable instead of leaving it
    // empty.
    if (const char* value = std::getenv("TZ")) previous = value;
    setenv("TZ", zone.c_str(), 1);
}

TimeZone::~TimeZone() {
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
}

}  // namespace test
