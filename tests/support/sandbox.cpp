/*
 * Gives engine tests a small world on a throwaway folder. Resources and scenes are written into
 * that folder as files and loaded from there, and time passes only as the test runs frames, with
 * strokes fed in through the input queue. Helpers beside it build translation files and collect
 * log lines.
 */
#include "support/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/input/input_queue.h"

namespace test {

namespace fs = std::filesystem;

fs::path SourceFolder() {
    // A macro gives the path, so it is fixed at compile time and doesn't depend on the working
    // directory.
    return BREAKAWAY_SOURCE_FOLDER;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "breakaway-test-XXXXXX";
    // mkdtemp replaces the six X's within the string itself, so the pattern has to be writable and
    // holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder can be made");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal is passed over; an exception leaving a destructor would
    // end the process.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void TemporaryFolder::Write(const std::string& name, const std::string& content) const {
    // The name may contain folders, such as "data/scenes/a.yaml", and they are made as needed. An
    // existing file is replaced.
    fs::create_directories((path / name).parent_path());
    std::ofstream(path / name, std::ios::binary) << content;
}

std::string LanguageFile(const std::string& code, const std::string& name, int order,
                         const std::vector<TextEntry>& entries) {
    // Puts text in quotes for a PO file: a line break becomes a backslash and an n, and a quote
    // gets a backslash before it.
    const auto quoted = [](const std::string& text) {
        std::string escaped;
        for (const char c : text)
            escaped += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
        return '"' + escaped + '"';
    };
    // The entry with an empty msgid is the PO header. Its lines end in a written-out \n, hence the
    // doubled backslashes.
    std::string file = "msgid \"\"\nmsgstr \"\"\n\"Language: " + code +
                       "\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n" + "\"X-Language-Name: " + name +
                       "\\n\"\n\"X-Language-Order: " + std::to_string(order) + "\\n\"\n";
    for (const TextEntry& entry : entries) {
        file += "\n";
        if (!entry.description.empty()) file += "#. " + entry.description + "\n";
        // The term is the context, so two terms with the same English text remain separate
        // entries.
        file += "msgctxt " + quoted(entry.term) + "\nmsgid " + quoted(entry.english) + "\nmsgstr " +
                quoted(entry.translation) + "\n";
    }
    return file;
}

// Each line is copied, as the view needn't outlast the call. The listener holds this object's
// address, so the object must stay where it is.
LogCapture::LogCapture() : listener([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); }) {}

bool LogCapture::Has(std::string_view text) const {
    return std::ranges::any_of(lines, [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

Sandbox::Sandbox(Data data)
    : world({.dataFolders = data == Data::OwnOnly ? std::vector{folder.Path() / "data"}
                                                  : std::vector{folder.Path() / "data", SourceFolder() / "data"},
             .folders = engine::Folders::Under(folder.Path()),
             .host = nullptr,
             .seed = 1,
             .now = std::nullopt}) {}

void Sandbox::Write(const std::string& resource, const std::string& content) const {
    folder.Write("data/" + resource, content);
}

void Sandbox::Load(const std::string& scene) {
    // Each load gets a new name, sandbox1, then sandbox2, so no scene overwrites an earlier one's
    // file.
    const std::string name = "sandbox" + std::to_string(++scenesLoaded);
    Write("scenes/" + name + ".yaml", scene);
    engine::LoadSceneNow(name);
}

void Sandbox::Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame();
}

// Every step gets a frame of its own, so three points take four frames: down, two moves, up. There
// must be at least one point.
void Sandbox::Stroke(const std::vector<engine::Vec2>& points) {
    engine::Shared<engine::InputQueue>().FingerDown(0, points.front());
    Frames();
    for (std::size_t i = 1; i < points.size(); ++i) {
        engine::Shared<engine::InputQueue>().FingerMove(0, points[i]);
        Frames();
    }
    engine::Shared<engine::InputQueue>().FingerUp(0, points.back());
    Frames();
}

// Searches all the roots' subtrees and returns the first match, so of several objects with the
// same path only the first can be reached.
engine::Object& Sandbox::operator[](const std::string& path) const {
    for (engine::Object* root : engine::RootObjects()) {
        for (engine::Object* object : root->Subtree()) {
            if (object->Path() == path) return *object;
        }
    }
    throw std::out_of_range("there is no object " + path);
}

}  // namespace test
