/*
 * Turns a line of text into a call on the driver, and its outcome into a line of JSON. The work
 * has two stages: Parse takes the words from the left and returns a closure that holds the
 * arguments, and Answer runs it once no words are left over. The closure writes its results into
 * the JSON object that Answer prints, so it must not outlive that object or the driver. A
 * DriveError from either stage becomes an error answer, while other exceptions pass to the caller.
 */
#include "drive/protocol.h"

#include <limits>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/driver.h"

namespace drive {
namespace {

using engine::Data;
using engine::Gesture;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using Json = nlohmann::ordered_json;

constexpr std::string_view kSpaces = " \t\r";

// The words of a command line, taken from the left.
class Words {
public:
    // Keeps a view of the line and no copy, so the line must outlive this object.
    explicit Words(std::string_view line) : rest(line) {
        // On a blank line the search gives npos, and adding 1 wraps it to 0, which leaves rest
        // empty.
        rest = rest.substr(0, rest.find_last_not_of(kSpaces) + 1);
        Trim();
    }

    bool AreLeft() const { return !rest.empty(); }
    void End() const {
        if (AreLeft()) throw DriveError(fmt::format("unexpected '{}'", rest));
    }

    std::string Word(std::string_view what) { return Take(what, rest.find_first_of(kSpaces)); }
    // Keeps the spaces inside, so a file name or a value may be several words long. It has to be
    // the last argument, as nothing is left after it.
    std::string Rest(std::string_view what) { return Take(what, rest.size()); }

    double Number(std::string_view what, double min, double max) {
        const std::string word = Word(what);
        const auto number = Data::Scalar(word).TryNumber();
        if (!number || *number < min || *number > max) Refuse(what, word);
        return *number;
    }

    // The upper bound makes the cast below safe: 3000000000 is refused and doesn't wrap to a
    // negative count.
    int Count(std::string_view what, int min) {
        const std::string word = Word(what);
        const auto number = Data::Scalar(word).TryInteger();
        if (!number || *number < min || *number > std::numeric_limits<int>::max()) Refuse(what, word);
        return static_cast<int>(*number);
    }

    Vec2 Point() {
        constexpr double kFarthest = 1e6;
        // Taken in a statement of its own, ahead of y, because each call eats the leftmost word.
        const double x = Number("an x", -kFarthest, kFarthest);
        return {x, Number("a y", -kFarthest, kFarthest)};
    }

    // The match is exact, case included. The names also make up the error, so a wrong switch reads
    // "expected one of on, off, found 'yes'".
    template <class T>
    T OneOf(std::initializer_list<std::pair<std::string_view, T>> choices) {
        std::vector<std::string_view> names;
        for (const auto& choice : choices) names.push_back(choice.first);
        const std::string what = fmt::format("one of {}", fmt::join(names, ", "));
        const std::string word = Word(what);
        for (const auto& [name, value] : choices) {
            if (name == word) return value;
        }
        Refuse(what, word);
    }

private:
    [[noreturn]] static void Refuse(std::string_view what, std::string_view word) {
        throw DriveError(fmt::format("expected {}, found '{}'", what, word));
    }

    // From "tap 10 20", a length of 3 takes "tap" and leaves "10 20". The length may be npos for
    // the last word, so the view is moved by the size of what was really taken.
    std::string Take(std::string_view what, std::size_t length) {
        if (!AreLeft()) throw DriveError(fmt::format("expected {}", what));
        std::string taken(rest.substr(0, length));
        rest.remove_prefix(taken.size());
        Trim();
        return taken;
    }

    // When nothing but spaces is left the search gives npos. Limiting it to the size empties the
    // view, where removing more than it holds would be undefined.
    void Trim() { rest.remove_prefix(std::min(rest.find_first_not_of(kSpaces), rest.size())); }

    std::string_view rest;
};

// The order of the attempts decides the JSON type: a whole number is tried before a fraction, so
// that 3 is written as 3 and not as 3.0. Text is what remains. Lists and maps are converted
// recursively.
Json ToJson(const Data& data) {
    if (const auto flag = data.TryBool()) return *flag;
    if (const auto whole = data.TryInteger()) return *whole;
    if (const auto number = data.TryNumber()) return *number;
    if (data.IsScalar()) return data.Text();
    // A plain Json is null and becomes an object with its first key. A map without entries
    // therefore prints as null, but an empty list as [].
    Json json = data.IsList() ? Json::array() : Json();
    if (data.IsList()) {
        for (const Data& item : data.Items()) json.push_back(ToJson(item));
    } else {
        for (const auto& [key, value] : data.Entries()) json[key] = ToJson(value);
    }
    return json;
}

// To a ten-thousandth, so that a lane's 1.8 reads as 1.8.
double Rounded(float value) {
    // The float 1.8 widens to about 1.79999995. Times 1e4 that rounds to 18000, and dividing gives
    // the double that prints as 1.8.
    return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

void AddState(const Driver& driver, Json& answer) {
    const engine::Vec3 car = driver.Car();
    answer["frame"] = engine::FrameCount();
    answer["panels"] = driver.Panels();
    answer["buttons"] = driver.Buttons();
    answer["texts"] = driver.Texts();
    answer["car"] = {{"x", Rounded(car.x)}, {"y", Rounded(car.y)}, {"z", Rounded(car.z)}};
    // Set before the loop, so that the key is there, as an empty list, when there are no police.
    answer["police"] = Json::array();
    for (const auto& [name, x, z] : driver.Police()) {
        answer["police"].push_back({{"name", name}, {"x", Rounded(x)}, {"z", Rounded(z)}});
    }
    answer["boss"] = driver.IsBossOn();
    answer["theme"] = driver.Theme();
    answer["pattern"] = driver.Pattern();
    answer["patternName"] = driver.PatternName();
}

// A real finger, unlike an arrow key's gesture: it also drags what lies under it.
void Swipe(Driver& driver, Vec2 direction) {
    constexpr float kLength = 240;
    // Starting in the middle leaves room both ways: on a screen 540 wide, a swipe to the left runs
    // from x = 270 to 30.
    const Vec2 middle = Vec2(engine::App().screen) * 0.5f;
    driver.Drag(middle, middle + direction * kLength, 2);
}

// Reads the whole command before any of it is carried out, so that a bad line changes nothing.
std::function<void()> Parse(Driver& driver, Words& words, Json& answer) {
    const std::string command = words.Word("a command");
    // A capture with an initializer is evaluated here, while parsing, so a bad count throws before
    // the driver is touched. The driver and the answer are captured by reference and belong to the
    // caller. Locals of this function must be captured by value, since they are gone when the
    // closure runs.
    if (command == "frames") return [&, count = words.Count("a number of frames", 0)] { driver.Frames(count); };
    if (command == "until") {
        const std::string panel = words.Word("a panel");
        // The limit is optional: "until Ini" waits for up to 60 seconds, "until Ini 5" for up to
        // 5.
        const auto seconds = static_cast<float>(words.AreLeft() ? words.Number("a number of seconds", 0, 1e7) : 60);
        return [&driver, panel, seconds] { driver.Until(panel, seconds); };
    }
    if (command == "click") {
        const std::string handler = words.Word("a handler");
        const int nth = words.AreLeft() ? words.Count("a button's number, from 1", 1) : 1;
        return [&driver, handler, nth] { driver.Click(handler, nth); };
    }
    if (command == "tap") return [&, point = words.Point()] { driver.Tap(point); };
    if (command == "touch") {
        // The phase must be read before the point, which is taken as the closure is made: "touch
        // down 10 20".
        const auto phase = words.OneOf<TouchPhase>(
            {{"down", TouchPhase::Began}, {"move", TouchPhase::Moved}, {"up", TouchPhase::Ended}});
        return [&driver, phase, point = words.Point()] { driver.Touch(phase, point); };
    }
    if (command == "swipe") {
        const auto direction = words.OneOf<Vec2>({{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}});
        return [&driver, direction] { Swipe(driver, direction); };
    }
    if (command == "key") {
        const auto key = words.OneOf<std::variant<Key, Gesture>>({{"a", Key::A},
                                                                  {"d", Key::D},
                                                                  {"w", Key::W},
                                                                  {"q", Key::Q},
                                                                  {"left", Gesture::SwipeLeft},
                                                                  {"right", Gesture::SwipeRight},
                                                                  {"up", Gesture::SwipeUp},
                                                                  {"space", Gesture::DoubleTap},
                                                                  {"escape", Key::Back}});
        // The letters and escape are pressed as keys, while the arrows and space are performed as
        // gestures. The variant lets one table of names serve both.
        if (const Key* plain = std::get_if<Key>(&key)) return [&driver, plain = *plain] { driver.Press(plain); };
        return [&driver, gesture = std::get<Gesture>(key)] { driver.Perform(gesture); };
    }
    if (command == "background") return [&] { driver.SetBackground(true); };
    if (command == "foreground") return [&] { driver.SetBackground(false); };
    if (command == "clock") {
        return [&, seconds = words.Number("a number of seconds", -1e12, 1e12)] { driver.MoveClock(seconds); };
    }
    if (command == "autopilot") {
        return [&, on = words.OneOf<bool>({{"on", true}, {"off", false}})] { driver.SetAutopilot(on); };
    }
    if (command == "get")
        return [&, field = words.Word("Class.field")] { answer["value"] = ToJson(driver.Get(field)); };
    if (command == "set") {
        const std::string field = words.Word("Class.field");
        return [&driver, field, value = words.Rest("a value")] { driver.Set(field, value); };
    }
    if (command == "state") return [&] { AddState(driver, answer); };
    if (command == "trace") {
        return [&] {
            answer["events"] = driver.TakeTrace();
            // The key is left out when nothing was dropped.
            if (const long long dropped = driver.TakeDroppedCount()) answer["dropped"] = dropped;
        };
    }
    if (command == "shot") {
        return [&, file = words.Rest("a file")] {
            const engine::FrameStats stats = driver.Shot(file);
            answer["triangles"] = stats.triangles;
            answer["draws"] = stats.draws;
        };
    }
    if (command == "quit") return [&] { driver.Quit(); };
    throw DriveError(fmt::format("unknown command '{}'", command));
}

std::string Line(const Json& answer) {
    // An indent of -1 keeps everything on one line, and line breaks inside strings are escaped.
    // Bytes that aren't valid UTF-8 are replaced, as the default handler would throw on them.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string Answer(Driver& driver, const std::string& line) try {
    Json answer{{"ok", true}};
    Words words(line);
    const auto carryOut = Parse(driver, words, answer);
    // Must come before the command is carried out: "tap 1 2 3" is refused here, and no tap is
    // made.
    words.End();
    carryOut();
    return Line(answer);
} catch (const DriveError& error) {
    // Builds a new object, so results that a command wrote before it failed don't appear beside
    // the error.
    return ErrorAnswer(error.what());
}

std::string ErrorAnswer(const std::string& message) {
    return Line({{"ok", false}, {"error", message}});
}

}  // namespace drive
