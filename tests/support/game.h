#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "drive/driver.h"
#include "drive/situations.h"
#include "support/sandbox.h"

namespace test {

// What a game starts from. Copies share one folder, so a second Game on the same Profile is a restart: it finds what
// the first one saved, and the keys given here are written only once.
class Profile {
public:
    Profile& With(const std::string& key, int value);
    Profile& With(const std::string& key, const std::string& value);
    // The player's settings.yaml.
    Profile& WithSettings(const std::string& yaml);
    // A file laid over the game's data.
    Profile& WithData(const std::string& resource, const std::string& content);
    // A shipped file with the first `text` in it replaced. Throws when it has none.
    Profile& WithDataEdit(const std::string& resource, const std::string& text, const std::string& replacement);
    Profile& WithSeed(std::uint64_t seed);
    Profile& WithLanguage(const std::string& code);
    Profile& WithSound();
    // The wall clock at the start, such as "2030-01-01T12:00:00Z".
    Profile& At(const std::string& instant);

    std::filesystem::path Folder() const { return folder->Path() / "profile"; }
    // Writes the keys into the record, and gives the options that start the game on it.
    drive::Driver::Options Prepare() const;

private:
    using Keys = std::map<std::string, std::variant<int, std::string>>;

    std::shared_ptr<TemporaryFolder> folder = std::make_shared<TemporaryFolder>();
    std::shared_ptr<Keys> unwritten = std::make_shared<Keys>();
    std::uint64_t seed = 1;
    std::string language = "en";
    std::string now = "2030-01-01T12:00:00Z";
    bool sound = false;
};

// The codes of the shipped languages, for the tests that look at every one.
std::vector<std::string> ShippedLanguages();

// A first start: the tutorial is pending.
Profile Newcomer();
// The tutorial is done, and neither news nor the rating prompt is due.
Profile Veteran();

// The whole game, run as far as the first frame of the play scene. Only one Game or Sandbox exists at a time.
class Game : public drive::Driver {
public:
    explicit Game(const Profile& profile = Veteran());

    void Click(const std::string& handler, int nth = 1) { drive::ClickWhenReachable(*this, handler, nth); }
    void StartRun() { drive::StartRun(*this); }
    // Takes the car's life, and runs until the save-me panel shows.
    void CrashHeadOn();
    // Lets the save-me run out and taps through the popups, until the score screen shows.
    void FinishRun();

    float Number(const std::string& field) const { return Get(field).Number(); }
    // From the record on disk, so only what was flushed.
    int Saved(const std::string& key) const;
    std::string SavedText(const std::string& key) const;
    // Whether a visible label contains that text.
    bool ShowsText(const std::string& text) const;
    // How many events have begun with that text since the game started, or since ForgetTrace.
    int Traced(const std::string& start);
    void ForgetTrace();

private:
    Profile profile;
    std::vector<std::string> events;
};

// Sets TZ for as long as it lives. Make it before the Game.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace test
