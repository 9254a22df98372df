/*
 * Sends commands to the advert plugin on the activity's UI thread and checks what it reports back.
 * The reports come on another thread and are kept as short lines in a shared journal, together
 * with the changes of focus, so that one list shows the order of both. Building Adverts sends init
 * and sets the first answers apart; after that, Heard runs some frames and takes the lines that
 * have come since the last call.
 */
#include "phone/advert_plugin.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "phone/activity.h"
#include "support/phone_sandbox.h"

namespace test {
namespace {

using phone::Activity;
using phone::EnginePlugin;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A line is the event, the advert type and a detail, as in "show 3 gift 1080x1920". Type 0 is a
// banner, 1 an interstitial and 3 a rewarded video. The lock is needed because lines are added on
// one thread and taken on another.
class Journal final : public phone::EnginePluginListener {
public:
    void Note(const std::string& line) {
        const std::scoped_lock lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> Take() {
        const std::scoped_lock lock(mutex);
        // Reading and emptying happen under one lock, so a line lands in this batch or in the
        // next, and is neither lost nor given twice.
        return std::exchange(lines, {});
    }

    void onInit(bool state) override { Heard("init", state ? 1 : 0); }
    void onMediationTypeLoad(int type) override { Heard("load", type); }
    void onClose(int type, const std::string&, const std::string& zone) override { Heard("close", type, zone); }
    void onClick(int type, const std::string&, const std::string& zone) override { Heard("click", type, zone); }
    void onError(const std::string&, int type, const std::string& zone) override { Heard("error", type, zone); }
    void onReward(int type, const std::string&, const std::string& zone) override { Heard("reward", type, zone); }
    void onShow(int type, const std::string&, const std::string& zone, int width, int height) override {
        Heard("show", type, fmt::format("{} {}x{}", zone, width, height));
    }

private:
    void Heard(const char* what, int type, const std::string& detail = {}) {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        Note(fmt::format("{} {}{}{}", what, type, detail.empty() ? "" : " ", detail));
    }

    // This is the thread that builds the journal, so the journal has to be made on the test's own
    // thread for the check in Heard to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> lines;
};

class Adverts : public PhoneSandbox {
public:
    explicit Adverts(const std::string& settings = kAllAdverts) : PhoneSandbox(settings) {
        // The callback holds its own share of the journal, which therefore lives as long as the
        // watcher keeps the callback. Watching starts before init, so that no change is missed.
        FocusWatcher::Start([journal = journal](const std::string& change) { journal->Note(change); });
        Command(&EnginePlugin::init, "hash", journal,
                std::vector<std::string>{"interstitial", "banner", "rewardedvideo"});
        atStart = Heard();
    }

    template <class Method, class... Args>
    void Command(Method method, Args... args) {
        Activity& activity = Activity::Current();
        EnginePlugin& plugin = EnginePlugin::Instance();
        // The arguments are copied into the task, since it may run after Command has returned.
        activity.runOnUiThread([&plugin, &activity, method, args...] { (plugin.*method)(activity, args...); });
    }
    std::vector<std::string> Heard(int afterFrames = 2) {
        Frames(afterFrames);
        return journal->Take();
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<std::string> atStart;
};

TEST(AdvertPlugin, FillsOnlyWhatTheSettingsAllow) {
    EXPECT_THAT(Adverts().atStart, ElementsAre("init 1", "load 1", "load 0", "load 3"));

    Adverts byDefault("{}");
    // All three types are asked for in init, but without settings only the video loads. Showing
    // one of the others is answered with an error that names the zone.
    EXPECT_THAT(byDefault.atStart, ElementsAre("init 1", "load 3"));
    byDefault.Command(&EnginePlugin::showInterstitial, "first");
    byDefault.Command(&EnginePlugin::showBanner, "second", 0, 0);
    EXPECT_THAT(byDefault.Heard(), ElementsAre("error 1 first", "error 0 second"));
}

TEST(AdvertPlugin, PaysAVideoOnlyWhenItIsWatchedOut) {
    Adverts adverts;
    adverts.Command(&EnginePlugin::showRewardedVideo, "gift");
    // After 290 frames the video is just short of its end, and the next 20 bring the reward. The
    // reward comes before the close, and the focus returns last.
    EXPECT_THAT(adverts.Heard(290), ElementsAre("show 3 gift 1080x1920", "focus lost"));
    EXPECT_FALSE(EnginePlugin::Instance().isAdTypeLoaded(EnginePlugin::kRewardedVideo));
    EXPECT_THAT(engine::VisibleTexts(), Contains("Reward in 1"));
    EXPECT_THAT(adverts.Heard(20), ElementsAre("reward 3 gift", "close 3 gift", "load 3", "focus gained"));
    EXPECT_THAT(engine::VisibleTexts(), IsEmpty());

    adverts.Command(&EnginePlugin::showRewardedVideo, "gift");
    adverts.Heard(290);
    adverts.Click("CloseAdvert");
    // These 60 frames go well past the point where the reward came above, so a late one would be
    // seen here.
    EXPECT_THAT(adverts.Heard(60), ElementsAre("close 3 gift", "load 3", "focus gained"));
}

TEST(AdvertPlugin, GivesTheFocusBackOnceWhateverHappensMeanwhile) {
    Adverts adverts;
    adverts.Command(&EnginePlugin::showInterstitial, "break");
    adverts.Command(&EnginePlugin::showRewardedVideo, "gift");
    // The second advert is refused while the first is up. Where its error falls among the other
    // lines is not fixed, hence the unordered match.
    EXPECT_THAT(adverts.Heard(), testing::UnorderedElementsAre("show 1 break 1080x1920", "error 3 gift", "focus lost"));

    adverts.Click("VisitAdvertiser");
    // Going to the background and back must add no focus line, because the advert still holds the
    // focus.
    adverts.world.SetBackground(true);
    adverts.world.SetBackground(false);
    EXPECT_THAT(adverts.Heard(60), ElementsAre("click 1 break"));
    EXPECT_THAT(adverts.desktop.opened, ElementsAre("https://donuts.example.com/"));

    adverts.PressBack();
    EXPECT_THAT(adverts.Heard(), ElementsAre("close 1 break", "load 1", "focus gained"));
}

TEST(AdvertPlugin, LaysABannerAlongEitherEdgeAndLeavesTheFocus) {
    Adverts adverts;
    for (const int position : {0, 1}) {
        for (const int size : {0, 1}) {
            adverts.Command(&EnginePlugin::showBanner, "strip", position, size);
            EXPECT_THAT(adverts.Heard(), ElementsAre(size == 0 ? "show 0 strip 1080x150" : "show 0 strip 960x150"));
            // Back must leave a banner up: its button is still looked up after this, and the close
            // is expected after hideBanner.
            adverts.PressBack();
            const engine::Vec2 button = engine::VisibleButtons().at(0).point;
            // The button is 125 from the banner's right end: 1080 - 125 = 955 at full width, and
            // 1020 - 125 = 895 for the centred strip of 960. Its y is the middle of a strip 150
            // high, at one edge of the 1920 or the other.
            EXPECT_NEAR(button.x, size == 0 ? 955 : 895, 1);
            EXPECT_NEAR(button.y, position == 0 ? 75 : 1845, 1);
            adverts.Command(&EnginePlugin::hideBanner);
            EXPECT_THAT(adverts.Heard(), ElementsAre("close 0 strip", "load 0"));
        }
    }
}

TEST(AdvertPlugin, CapsAZoneAfterItsShowings) {
    Adverts adverts;
    for (int i = 0; i < 5; ++i) {
        // Asked before each of the five showings, so the fifth is still allowed and only the sixth
        // is refused.
        EXPECT_FALSE(EnginePlugin::Instance().isAdLocationCapped("by-time", EnginePlugin::kInterstitial));
        adverts.Command(&EnginePlugin::showInterstitial, "by-time");
        // The advert has to be on the screen before Back can close it.
        adverts.Frames(2);
        adverts.PressBack();
    }
    adverts.Heard();
    EXPECT_TRUE(EnginePlugin::Instance().isAdLocationCapped("by-time", EnginePlugin::kInterstitial));
    adverts.Command(&EnginePlugin::showInterstitial, "by-time");
    EXPECT_THAT(adverts.Heard(), ElementsAre("error 1 by-time"));
}

TEST(AdvertPlugin, EveryAdvertFitsEveryFormatInEveryLanguage) {
    Adverts adverts;
    const auto expectFit = [&adverts] {
        adverts.Frames(30);
        for (const std::string& language : engine::Localization::Instance().Languages()) {
            engine::Localization::Instance().SetCurrentLanguage(language);
            // The labels need a frame to take up the new language before they are measured.
            adverts.Frames();
            for (const auto& label : engine::IllFittingLabels()) ADD_FAILURE() << label.path << ": " << label.text;
            // A text that begins like this is a key shown in place of its translation.
            EXPECT_THAT(engine::VisibleTexts(), testing::Each(testing::Not(testing::StartsWith("ADVERTS/"))));
        }
    };
    for (int advert = 0; advert < 3; ++advert) {
        adverts.Command(&EnginePlugin::showBanner, "zone", 0, 1);
        expectFit();
        adverts.Command(&EnginePlugin::hideBanner);
    }
    for (const auto show : {&EnginePlugin::showInterstitial, &EnginePlugin::showRewardedVideo}) {
        for (int advert = 0; advert < 3; ++advert) {
            adverts.Command(show, "zone");
            expectFit();
            adverts.Click("CloseAdvert");
        }
    }
}

}  // namespace
}  // namespace test
