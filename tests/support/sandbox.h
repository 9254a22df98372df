#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace test {

std::filesystem::path SourceFolder();

// A fresh folder that is removed again.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    void Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path;
};

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture();
    bool Has(std::string_view text) const;

private:
    std::vector<std::string> lines;
    engine::LogListener listener;
};

struct TextEntry {
    std::string term;
    std::string english;
    std::string translation = {};
    std::string description = {};
};

// The PO file of one language, as texts/CODE.po holds it; `name` and `order` go in its header.
std::string LanguageFile(const std::string& code, const std::string& name, int order,
                         const std::vector<TextEntry>& entries);

// An empty world for a few objects. Files written to it are laid over the game's data, or are all the data there is.
class Sandbox {
public:
    enum class Data { OverShipped, OwnOnly };
    explicit Sandbox(Data data = Data::OverShipped);

    void Write(const std::string& resource, const std::string& content) const;
    // Loads a scene given as YAML.
    void Load(const std::string& scene);
    void Frames(int count = 1);
    // One finger, down at the first point and up at the last, a frame each.
    void Stroke(const std::vector<engine::Vec2>& points);
    // By its path from the root, active or not.
    engine::Object& operator[](const std::string& path) const;

    TemporaryFolder folder;
    engine::World world;

private:
    int scenesLoaded = 0;
};

}  // namespace test
