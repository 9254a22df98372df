/*
 * Builds the rows and pictures a test serves from its cloud, and runs a game world on a folder of
 * the test's own. Rows are JSON text put together from defaults plus whatever a test adds, and
 * pictures are uploaded first so that rows can name their addresses. Launch turns the fixture's
 * fields into settings and a new world; scenes, frames and touches then act on that world.
 */
#include "promotion_fixture.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/core/pending_work.h"
#include "engine/input/input_queue.h"
#include "engine/storage/preferences.h"

namespace test {

using namespace engine;

// The default pictures have to be uploaded before any TitleRow, which looks them up. Their
// different sizes let a test tell icon from image.
PromotionTest::PromotionTest() {
    ServePicture("icon.png", 8, 8);
    ServePicture("image.png", 30, 40);
}

// What a test adds comes after the defaults, so a repeated key such as "active" is meant to
// replace the one before it.
std::string PromotionTest::PromotionRow(const std::string& more) {
    return R"({"tag": "MainMenu", "promotiontype": "CarouselPromotion", "promotionid": "Titles", "promotiontime": 2,
               "active": true)" +
           (more.empty() ? "" : ", " + more) + "}";
}

std::string PromotionTest::TitleRow(const std::string& title, const std::string& more) const {
    return fmt::format(R"({{"bundleid": "id.{0}", "title": "{0}", "url": "https://games.example/{0}", "active": true,
                           "icon": {1}, "image": {2}{3}}})",
                       title, FileValue("icon.png"), FileValue("image.png"), more.empty() ? "" : ", " + more);
}

void PromotionTest::Serve(const std::vector<std::string>& promotions, const std::vector<std::string>& titles) const {
    // Rows of an earlier Serve are dropped, while uploaded pictures stay available. A promotion's
    // id names the class with its titles, so "Others" always leads to the single title "other".
    cloud.Empty();
    cloud.AddRows("CrossPromotion", fmt::format("[{}]", fmt::join(promotions, ",")));
    cloud.AddRows("Titles", fmt::format("[{}]", fmt::join(titles, ",")));
    cloud.AddRows("Others", fmt::format("[{}]", TitleRow("other")));
}

void PromotionTest::ServeTitles(const std::string& letters, const std::string& promotionMore) const {
    std::vector<std::string> titles;
    // Backwards, so that it is the order field that puts them right.
    for (int i = static_cast<int>(letters.size()); i-- > 0;) {
        // For "abc" this serves c with order 30, b with 20 and a with 10.
        titles.push_back(TitleRow(letters.substr(i, 1), fmt::format(R"("order": {})", 10 * (i + 1))));
    }
    // Both kinds lead to the same titles, but the extra fields go to the carousel's row only.
    Serve({PromotionRow(promotionMore), PromotionRow(R"("promotiontype": "IconPromotion")")}, titles);
}

void PromotionTest::ServePicture(const std::string& name, int width, int height) {
    // Always PNG, whatever ending the name has.
    ServeFile(name, Image(width, height, {200, 40, 40, 255}).EncodePng());
}

void PromotionTest::ServeFile(const std::string& name, const std::string& bytes) {
    // Uploading a name again makes later rows point at the newer file.
    files.insert_or_assign(name, cloud.Upload(name, bytes));
}

std::string PromotionTest::FileValue(const std::string& name) const {
    // Throws for a name that was not uploaded.
    const phone::CloudFile& file = files.at(name);
    return fmt::format(R"({{"__type": "File", "name": "{}", "url": "{}"}})", file.name, file.url);
}

void PromotionTest::Launch() {
    // Preferences are flushed while the old world still exists, and that world is gone before the
    // next is made. As player.db stays in the same folder, they carry over.
    if (world) Prefs().Flush();
    world.reset();
    // Written before the world is made, since this is how address, timeOut and installed reach the
    // game.
    folder.Write("settings.yaml",
                 fmt::format("cloud: {{address: \"{}\", applicationId: \"{}\", timeOut: {}}}\nphone: {{installed: {}}}",
                             address, Cloud::kApplicationId, timeOut, installed));
    world.emplace(World::Options{.dataFolders = {folder.Path() / "data", SourceFolder() / "data"},
                                 .folders = Folders::Under(folder.Path()),
                                 .host = nullptr,
                                 .seed = 1,
                                 .now = now});
    Prefs().Open(folder.Path() / "player.db");
    App().screen = screen;
    // The trace is not cleared by a Launch, so events from before it remain until taken.
    App().OnTrace.Add([this](const std::string& event) { trace.push_back(event); });
}

void PromotionTest::LoadScene(const std::string& yaml) {
    // A new name each time keeps one test's scenes apart from each other.
    const std::string name = "test" + std::to_string(++scenesLoaded);
    folder.Write("data/scenes/" + name + ".yaml", yaml);
    LoadSceneNow(name);
}

void PromotionTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Background work is finished before the frame, so that its results are there for it. Work
        // that the last frame starts is not waited for.
        PendingWork::WaitForAll(std::chrono::minutes(2));
        world->RunFrame();
    }
}

void PromotionTest::Press(Vec2 point) {
    // The touch is only queued; the frames that follow handle it, which keeps a press and its lift
    // from falling into the same frame.
    Shared<InputQueue>().FingerDown(0, point);
    Frames();
}

void PromotionTest::MoveTo(Vec2 point) {
    Shared<InputQueue>().FingerMove(0, point);
    Frames();
}

void PromotionTest::Lift(Vec2 point) {
    Shared<InputQueue>().FingerUp(0, point);
    Frames();
}

void PromotionTest::Tap(Vec2 point) {
    Press(point);
    Lift(point);
    Frames();
}

std::string PromotionTest::ReadCacheFile(const std::string& name) const {
    // Read as binary so that no byte is changed. A missing file gives an empty string.
    std::ifstream in(CacheFolder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test
