#pragma once

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/crosspromo/cross_promotions_controller.h"
#include "support/cloud.h"
#include "support/sandbox.h"

namespace test {

// A phone that can be launched again and again, with a promotion server beside it. Every title shares the pictures
// icon.png and image.png unless it says otherwise.
class PromotionTest : public testing::Test {
protected:
    using Client = game::Vantor::CrossPromotionsController;
    using Names = std::vector<std::string>;

    PromotionTest();

    // Rows are JSON, and `more` is further members, which override the usual ones.
    static std::string PromotionRow(const std::string& more = "");
    // The title "a" has the id "id.a".
    std::string TitleRow(const std::string& title, const std::string& more = "") const;
    // The tables CrossPromotion and Titles, and nothing else.
    void Serve(const std::vector<std::string>& promotions, const std::vector<std::string>& titles) const;
    // A carousel and an icon promotion of one title for each letter, in that order.
    void ServeTitles(const std::string& letters, const std::string& promotionMore = "") const;
    // Uploads a picture, or other bytes, for the file values that name it from now on.
    void ServePicture(const std::string& name, int width, int height);
    void ServeFile(const std::string& name, const std::string& bytes);
    // The value of a file served under that name, as a row holds it.
    std::string FileValue(const std::string& name) const;
    // What the file is called in the store, and so in the cache.
    std::string StoredName(const std::string& name) const { return files.at(name).name; }

    // Ends the running world, if any, and begins a new one on the same files.
    void Launch();
    void LoadScene(const std::string& yaml);
    // Each waits for the other threads first.
    void Frames(int count = 1);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60)); }
    // Long enough for the largest fetch.
    void Settle() { Frames(100); }

    void Press(engine::Vec2 point);
    void MoveTo(engine::Vec2 point);
    void Lift(engine::Vec2 point);
    void Tap(engine::Vec2 point);

    std::filesystem::path CacheFolder() const { return folder.Path() / "cache/CrossPromotions"; }
    std::string ReadCacheFile(const std::string& name) const;
    // The events since the last call.
    Names TakeTrace() { return std::exchange(trace, {}); }

    Cloud cloud;
    std::map<std::string, phone::CloudFile> files;
    // For the next launch.
    std::string address = cloud.address;
    float timeOut = 60;
    std::string installed = "[]";
    glm::ivec2 screen{1080, 1920};
    engine::Ticks now = engine::kUnixEpochTicks + 20'000 * engine::kTicksPerDay;

    TemporaryFolder folder;
    Names trace;
    std::optional<engine::World> world;

private:
    int scenesLoaded = 0;
};

}  // namespace test
