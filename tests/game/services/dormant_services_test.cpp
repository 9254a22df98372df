/*
 * Runs the crash reporter, the store look-up, the adverts manager, the letterbox and the native
 * dialogs inside a simulated phone. Local web servers stand in for the remote services and keep
 * the requests they receive, while the sandbox steps the frames that move routines and adverts
 * along. Outcomes are read from what is left behind: a file in the profile, the log, the pages
 * opened on the desktop or the traced plug-in calls. Settings are handed to the sandbox as text
 * when it is built, so each test fixes them before the service under test starts.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "game/services/ads_manager_vtm.h"
#include "game/services/crash_reporter.h"
#include "game/services/iphone_x_ui_fit.h"
#include "game/services/native_wrappers.h"
#include "game/services/rate_me_panel.h"
#include "support/phone_sandbox.h"
#include "support/web_server.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::IsEmpty;

// The server must already be listening when this is built, because its address goes into the
// sandbox's settings at construction.
class CrashReport : public PhoneSandbox {
public:
    explicit CrashReport(const std::string& address) : PhoneSandbox("crashReports: {address: '" + address + "'}") {}

    void LeaveEarlierReport() const { profile.Write("crashexceptions.txt", "Exception: a&b\nhere"); }
    void Start() { Object::Create("Reporter").Add<CrashReporter>().initExceptionHandling(); }
    // Throws from inside a frame, the way a fault in game code would surface, and expects the
    // exception to leave RunFrame. The handler belongs to a local Referable, so it ends with this
    // call and a later Frames call can run without throwing.
    void Crash(const std::string& what) {
        Referable subscription;
        Shared<FrameEvents>().OnBegin.Add(&subscription, [what] { throw std::runtime_error(what); });
        EXPECT_THROW(world.RunFrame(), std::runtime_error);
    }
    // A missing file gives nullopt and an empty one gives an empty text, so the tests can tell a
    // deleted report from a blank one. The stream iterators keep line ends and blanks, which the
    // exact comparisons need.
    std::optional<std::string> File() const {
        std::ifstream file(profile.Path() / "crashexceptions.txt");
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST(CrashReporter, KeepsOnlyTheFirstExceptionAndPostsNothingWithoutAFile) {
    const WebServer server(WebServer::Reply{});
    CrashReport report(server.Address("/paste"));
    report.Start();
    // A logged error must not count as a crash: no file may exist after the frames that follow.
    LogError("only an error");
    report.Frames(2);
    EXPECT_EQ(report.File(), std::nullopt);

    report.Crash("first");
    report.Crash("second");
    // The first exception stays as it was written; the second neither replaces it nor is added to
    // it.
    EXPECT_EQ(report.File(), "Exception: first\n");
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST(CrashReporter, PostsTheFormThenDeletesTheFile) {
    const WebServer server(WebServer::Reply{200, "paste 17"});
    const LogCapture log;
    CrashReport report(server.Address("/paste"));
    report.LeaveEarlierReport();
    report.Start();
    // Starting alone must not remove the report. It may go only after the server has answered,
    // which takes the frames below.
    EXPECT_NE(report.File(), std::nullopt);
    report.Frames(3);

    EXPECT_EQ(report.File(), std::nullopt);
    // The whole form is compared, order and escapes included. The report's "a&b" has to arrive as
    // a%26b, or the ampersand would begin a new form field, and its line end as %0A.
    EXPECT_EQ(server.Requests().at(0).body,
              "api_option=paste&api_dev_key=5e0f2b9c7d6a4e18b3c5f7092a4d6e81&api_paste_private=1"
              "&api_paste_name=Crash%20Report%20-%20Breakaway%20Dash%20v1.0.0%20platform%20%3D%20Android"
              "&api_paste_expire_date=1M&api_paste_code=Exception%3A%20a%26b%0Ahere"
              "&api_user_key=9f4e6c2a8b1d7e3f5a0c6b8d2e4f7a19");
    EXPECT_TRUE(log.Has("paste 17"));
    // The server's answer may be logged, but the keys sent with the form may not.
    EXPECT_FALSE(log.Has("5e0f2b9c") || log.Has("9f4e6c2a"));
}

TEST(CrashReporter, KeepsAReportThatDidNotGetThrough) {
    const WebServer failing(WebServer::Reply{500});
    // Whether the server answers with an error or no answer comes at all, the file has to stay for
    // a later start.
    for (const std::string& address : {failing.Address("/"), std::string("http://127.0.0.1:1/"), std::string()}) {
        CrashReport report(address);
        report.LeaveEarlierReport();
        report.Start();
        report.Frames(3);
        EXPECT_NE(report.File(), std::nullopt) << address;
    }

    const WebServer working(WebServer::Reply{});
    CrashReport report(working.Address("/"));
    report.LeaveEarlierReport();
    report.Start();
    // This crash falls in the first frame after Start, while the earlier report is on its way. The
    // new text replaces the old one, and the successful post must not then delete a report that
    // was never sent.
    report.Crash("during the post");
    report.Frames(3);
    EXPECT_EQ(report.File(), "Exception: during the post\n");
}

TEST(StoreLookUp, OpensTheReviewPageOnlyForAGameThatItFound) {
    // Each reply is paired with the id expected from it, where 0 stands for no game found. The
    // last one carries a well-formed result under status 503, so it shows that the status is
    // looked at before the body.
    const std::pair<WebServer::Reply, int> cases[] = {
        {{200, R"({"resultCount":1,"results":[{"trackId":4711}]})"}, 4711},
        {{200, R"({"results":[]})"}, 0},
        {{200, "<html>{"}, 0},
        {{503, R"({"results":[{"trackId":1}]})"}, 0}};
    for (const auto& [reply, id] : cases) {
        const WebServer server(reply);
        PhoneSandbox sandbox("store: {lookup: '" + server.Address("/lookup?bundleId=") + "'}");
        RateUs& rateUs = Object::Create("RateUs").Add<RateUs>();
        rateUs.StartRoutine(rateUs.OpenAppUrl());
        sandbox.Frames(3);
        // The look-up address ends in "bundleId=", and the game's own identifier is appended to
        // it.
        EXPECT_EQ(server.Requests().at(0).parameters.find("bundleId")->second, "com.example.breakawaydash");
        EXPECT_EQ(rateUs.appID, id);
        EXPECT_THAT(sandbox.desktop.opened,
                    testing::Contains("https://store.example.com/review?id=4711").Times(id ? 1 : 0));
        // The game counts as interrupted only where the page was really opened.
        EXPECT_EQ(IsInterrupted(), id != 0);
    }
}

// Loads a scene with one adverts manager and lists the plug-in calls it causes, in order.
class ManagedAdverts : public PhoneSandbox {
public:
    explicit ManagedAdverts(const std::string& fields) : PhoneSandbox(kAllAdverts) {
        // The handler holds its own share of the list, so the list stays valid for as long as the
        // handler exists, whichever of the two objects goes first.
        App().OnTrace.Add([calls = calls](const std::string& call) {
            // Logging set-up is left out, so the expected lists name only calls that concern
            // adverts.
            if (call != "ad setLogging") calls->push_back(call);
        });
        Load("[{name: Camera, Camera: {}, tag: MainCamera}, {name: Ads, AdsManagerVTM: {" + fields + "}}]");
    }

    // Taking the list also empties it, so each call returns only what was traced since the one
    // before. With 0 frames it just reads what has gathered.
    std::vector<std::string> CallsIn(int frames) {
        Frames(frames);
        return std::exchange(*calls, {});
    }

private:
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

TEST(AdsManager, OpensWithOneInterstitialAndABannerAndHidesItsHash) {
    const LogCapture log;
    ManagedAdverts ads("AppIdAndroid: abc123, needsCameraResize: true, interstitialOnFocus: true");
    EXPECT_THAT(ads.CallsIn(5),
                ElementsAre("ad init", "ad showInterstitial GAME-first-ad", "ad showBanner GAME-first-banner"));
    EXPECT_TRUE(AdsManagerVTM::Instance()->IsShowingAd());
    // The viewport begins 150 units up a screen of 1920, at about 0.078, which keeps the banner's
    // strip clear of the picture.
    EXPECT_FLOAT_EQ(Camera::Main()->viewport.y, 150 / 1920.0f);
    EXPECT_FALSE(log.Has("abc123"));

    ads.Click("CloseAdvert");
    EXPECT_THAT(ads.CallsIn(5), IsEmpty());
    ads.world.SetBackground(true);
    ads.world.SetBackground(false);
    EXPECT_THAT(ads.CallsIn(1), ElementsAre("ad showInterstitial back-to-game-from-background"));
}

TEST(AdsManager, InitialisesEachWantedFormatAndPaysAVideo) {
    ManagedAdverts ads("initialLoadInterstitial: false, showFirstBanner: false");
    EXPECT_THAT(ads.CallsIn(3), ElementsAre("ad init", "ad init"));
    // The manager has to outlive the change of scene, since the next lines still reach it through
    // Instance.
    ads.Load("[]");
    int rewards = 0;
    // Interstitials were not loaded here, so this request must leave no call in the list checked
    // below.
    AdsManagerVTM::ShowInterstitial("unloaded");
    AdsManagerVTM::Instance()->ShowVideoReward("gift", [&rewards] { ++rewards; });
    EXPECT_THAT(ads.CallsIn(320), ElementsAre("ad showRewardedVideo gift"));
    EXPECT_EQ(rewards, 1);
}

TEST(AdsManager, LoopsInterstitialsUntilTheZoneIsCapped) {
    ManagedAdverts ads("loopInterstitial: true, timeToShowAd: 1, showFirstAd: false, showFirstBanner: false");
    // 200 frames are several times the one second between adverts, yet only one is shown: the loop
    // does not go on while an advert is open.
    EXPECT_THAT(ads.CallsIn(200), ElementsAre("ad init", "ad showInterstitial by-time"));
    for (int i = 0; i < 8; ++i) {
        ads.PressBack();
        ads.Frames(65);
    }
    // Eight rounds of closing and waiting bring only four more calls. With the one already taken
    // from the list above, that makes five.
    EXPECT_EQ(ads.CallsIn(0).size(), 4);
}

TEST(Letterbox, CentresABandOnATallScreenInEveryScene) {
    Sandbox sandbox;
    EXPECT_EQ(iPhoneXUIFit::VCropSize(), 0);
    // At 960 wide, a 16:9 picture is 1706.7 high, which is 0.8889 of 1920. The remaining 0.1111 is
    // split evenly, so the band starts at 0.0556.
    App().screen = {960, 1920};
    iPhoneXUIFit::Init();
    sandbox.Load("[{name: Game, Camera: {}}, {name: BlackCamera, Camera: {}}]");
    // Held by reference, so the last check sees the viewport as UndoFixCameras leaves it.
    const Rect& viewport = sandbox["Game"].Get<Camera>()->viewport;
    EXPECT_NEAR(viewport.y, 0.0556, 1e-4);
    EXPECT_NEAR(viewport.height, 0.8889, 1e-4);
    // The camera of this name is passed over and goes on covering the whole screen.
    EXPECT_EQ(sandbox["BlackCamera"].Get<Camera>()->viewport.height, 1);
    iPhoneXUIFit::UndoFixCameras();
    EXPECT_EQ(viewport, (Rect{0, 0, 1, 1}));
}

TEST(NativeWrappers, ReportEachAnswerOnce) {
    PhoneSandbox sandbox;
    std::string answers;
    for (const std::string way : {"AnswerYes", "AnswerNo", "back"}) {
        Vantor::Dialog::Create("Title", "Message", "Aye", "Nay")->OnComplete.Add([&answers](bool yes) {
            answers += yes ? 'y' : 'n';
        });
        sandbox.Frames(20);
        EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre("Title", "Message", "Aye", "Nay"));
        // The back button counts as a no, which is why the answers begin with "ynn".
        way == "back" ? sandbox.PressBack() : sandbox.Click(way);
    }
    Vantor::Message::Create("Title", "Content")->OnComplete.Add([&answers] { answers += 'm'; });
    sandbox.Frames(20);
    EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre("Title", "Content", "Ok"));
    // The single Ok button of a message answers to the same handler name as a dialog's yes.
    sandbox.Click("AnswerYes");
    EXPECT_EQ(answers, "ynnm");
    EXPECT_FALSE(IsInterrupted());
}

TEST(NativeWrappers, AStoredUserIdWins) {
    const Sandbox sandbox;
    // The given id counts only as long as none is stored. Afterwards both the constructor and
    // Generate return the stored one.
    EXPECT_EQ(Vantor::User("given").Id(), "given");
    Prefs().SetText("UserId", "stored");
    EXPECT_EQ(Vantor::User("given").Id(), "stored");
    EXPECT_EQ(Vantor::User::Generate().Id(), "stored");
}

}  // namespace
}  // namespace test
