/*
 * Checks the advert mediation and the dispatcher that carries its callbacks from other threads to
 * the main one. Calls go out through static functions, answers are queued, and a later frame of
 * the sandbox hands them to the receiver; showing an advert is the one event reported directly on
 * the other thread. The tests therefore run frames before they look at what was heard. The
 * dispatcher tests at the end check the order, delays and thread limit on which this rests.
 */
#include "game/services/vantor_mediation.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/vantor_mediation_events.h"
#include "support/phone_sandbox.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down the events in the order they arrive. The list has no lock, so each entry first
// checks that it is made on the main thread; only the flag set by OnShow is touched from
// elsewhere, and that one is atomic.
class Receiver final : public VantorMediationDelegate {
public:
    // The mediation is given a plain pointer to the receiver, so it has to be told before the
    // receiver goes.
    ~Receiver() { VantorMediation::Forget(this); }

    void OnMediationInit(bool) override { Note("init"); }
    void OnMediationLoaded(AdTypes type) override { Note("loaded " + std::string(NameOf(type))); }
    void OnError(const std::string&, AdTypes, const std::string& zone) override { Note("error " + zone); }
    void OnClick(AdTypes, const std::string&, const std::string& zone) override { Note("click " + zone); }
    void OnClose(AdTypes, const std::string&, const std::string& zone) override { Note("close " + zone); }
    void OnReward(AdTypes, const std::string&, const std::string& zone) override { Note("reward " + zone); }
    void OnShow(AdTypes, const std::string&, const std::string&) override {
        shownOffTheMainThread = std::this_thread::get_id() != mainThread;
    }

    std::vector<std::string> heard;
    std::atomic<bool> shownOffTheMainThread = false;

private:
    void Note(const std::string& line) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back(line);
    }

    // Taken when the receiver is built, so it has to be built on the thread that runs the frames.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST(Mediation, OnlyComplainsBeforeItIsInitialised) {
    const PhoneSandbox sandbox;
    for (const auto& call : std::vector<std::function<void()>>{
             [] { VantorMediation::HideBanner(); }, [] { VantorMediation::InitTest("hash"); },
             [] { VantorMediation::ShowVideoRewardedWithZone("zone"); },
             [] { EXPECT_FALSE(VantorMediation::isRewardedVideoReady()); }}) {
        // A new capture for every call, so each one has to complain by itself.
        const LogCapture log;
        call();
        EXPECT_TRUE(log.Has("You must call InitWithAppHash first"));
    }
}

TEST(Mediation, DeliversAllButOnShowOnTheMainThread) {
    PhoneSandbox sandbox("ads: {banner: true, rewarded: false}");
    Receiver receiver;
    VantorMediation::InitWithAppHash("hash", &receiver);
    VantorMediation::ShowBannerWithZone("strip", VantorMediationBannerSettings::BANNER_TOP);
    VantorMediation::ShowInterstitialWithZone("break");
    sandbox.Frames(3);
    EXPECT_TRUE(receiver.shownOffTheMainThread);
    EXPECT_EQ(VantorMediation::bannerSize().load().width, 960);
    // The screen is 1920 high with y counted upwards, so a button above 1770 lies in the top 150
    // units, where BANNER_TOP belongs.
    EXPECT_GT(VisibleButtons().at(0).point.y, 1770);

    sandbox.Click("VisitAdvertiser");
    VantorMediation::HideBanner();
    sandbox.Frames(2);
    EXPECT_EQ(VantorMediation::bannerSize().load().height, 0);
    // No interstitial is on offer, so that request ends in an error. Hiding the banner closes it,
    // and the next one is loaded at once.
    EXPECT_THAT(receiver.heard,
                ElementsAre("init", "loaded BANNER", "error break", "click strip", "close strip", "loaded BANNER"));
}

TEST(Mediation, KeepsItsReceiverWhenGivenNoneAndDropsOneThatIsGone) {
    PhoneSandbox sandbox;
    Receiver receiver;
    VantorMediation::InitWithAppHash("hash", &receiver, {});
    // A null receiver leaves the earlier one in place, which is why it hears "init" twice. With no
    // formats listed, nothing is loaded.
    VantorMediation::InitWithAppHash("hash", nullptr, {});
    sandbox.Frames(2);
    EXPECT_THAT(std::exchange(receiver.heard, {}), ElementsAre("init", "init"));

    VantorMediation::InitWithAppHash("hash", &receiver);
    VantorMediation::ShowVideoRewardedWithZone("gift");
    // No frame has run since the calls above, so their answers are still waiting. Forgetting the
    // receiver must drop them, and OnShow must not reach it either.
    VantorMediation::Forget(&receiver);
    sandbox.Frames(3);
    EXPECT_THAT(receiver.heard, IsEmpty());
    EXPECT_FALSE(receiver.shownOffTheMainThread);
}

TEST(Mediation, OffAndroidIsAlwaysReadyAndNeverCallsBack) {
    PhoneSandbox sandbox("phone: {platform: iphone}");
    const LogCapture log;
    Receiver receiver;
    VantorMediation::InitWithAppHash("hash", &receiver);
    // On this platform the formats report ready although no advert will follow: a show request is
    // only logged, and the game must not wait for a callback.
    EXPECT_TRUE(VantorMediation::isInterstitialReady());
    VantorMediation::ShowVideoRewardedWithZone("gift");
    sandbox.Frames(3);
    EXPECT_TRUE(log.Has("ShowVideoRewardedWithZoneId"));
    EXPECT_THAT(receiver.heard, IsEmpty());
    EXPECT_FALSE(IsInterrupted());
}

// Frames run as in the player's program, without waiting for the plug-in's thread.
TEST(Mediation, KeepsItsOrderWhileFramesRunFreely) {
    PhoneSandbox sandbox;
    Receiver receiver;
    VantorMediation::InitWithAppHash("hash", &receiver);
    std::vector<std::string> expected{"init", "loaded VIDEOREWARDED"};
    for (int video = 0; video < 3; ++video) {
        while (!VantorMediation::isRewardedVideoReady()) sandbox.world.RunFrame();
        VantorMediation::ShowVideoRewardedWithZone("gift");
        // Each video adds its reward, its closing and the loading of the next, in that order.
        // Three videos after the first two entries make eleven in all.
        expected.insert(expected.end(), {"reward gift", "close gift", "loaded VIDEOREWARDED"});
        while (receiver.heard.size() < expected.size()) sandbox.world.RunFrame();
    }
    EXPECT_EQ(receiver.heard, expected);
}

TEST(MediationDispatcher, RunsActionsInOrderAndNeverInTheFrameThatQueuedThem) {
    PhoneSandbox sandbox;
    VantorMediationEvents::Initialize();
    std::string order;
    // Queued first but due last: its delay counts, not its place in the queue.
    VantorMediationEvents::QueueOnMainThread([&order] { order += 'd'; }, 0.5f);
    VantorMediationEvents::QueueOnMainThread([&order] {
        order += 'a';
        // Queued while the queue is being worked through, so it has to wait for the next frame and
        // is missing from "ab" below.
        VantorMediationEvents::QueueOnMainThread([&order] { order += 'c'; });
    });
    VantorMediationEvents::QueueOnMainThread([&order] { order += 'b'; });
    sandbox.Frames();
    EXPECT_EQ(order, "ab");
    // Waiting actions must survive a change of scene.
    sandbox.Load("[]");
    // With the frame above these make 29, just short of half a second at 60 frames a second. Two
    // more pass it and let the delayed action run.
    sandbox.Frames(28);
    EXPECT_EQ(order, "abc");
    sandbox.Frames(2);
    EXPECT_EQ(order, "abcd");
}

TEST(MediationDispatcher, BackgroundActionsTakeTurnsAndReportBackEvenAfterOthersThrew) {
    // Three times as many actions as threads allowed, so some have to wait for their turn.
    constexpr int kActions = 3 * VantorMediationEvents::maxThreads;
    const LogCapture log;
    std::atomic<int> atWork = 0, mostAtWork = 0;
    // A plain int is enough, since only actions on the main thread change it. It stands outside
    // the block because reports may still come in while the sandbox is being taken down.
    int reports = 0;
    {
        PhoneSandbox sandbox;
        VantorMediationEvents::Initialize();
        for (int i = 0; i < kActions; ++i) {
            VantorMediationEvents::RunAsync([&, i] {
                const int now = ++atWork;
                // Raises the highest count seen without a lock. If another thread got in first,
                // the failed exchange reloads most: with now at 3 and most at 2 it tries to write
                // 3, but if a 4 has been stored meanwhile, the loop ends.
                for (int most = mostAtWork; now > most && !mostAtWork.compare_exchange_weak(most, now);) {
                }
                std::this_thread::yield();
                --atWork;
                // The report is queued before the throw, so every action delivers one. Half of
                // them carry a short delay, which must not get them lost either.
                VantorMediationEvents::QueueOnMainThread([&reports] { ++reports; }, i % 2 == 0 ? 0 : 0.01f);
                throw std::runtime_error(i == kActions - 1 ? "the last one broke" : "broke");
            });
        }
        sandbox.Frames(3);
    }  // which waits for the threads
    EXPECT_EQ(reports, kActions);
    EXPECT_LE(mostAtWork, VantorMediationEvents::maxThreads);
    EXPECT_TRUE(log.Has("A background action failed: the last one broke"));
}

}  // namespace
}  // namespace test
