/*
 * Checks how the promotion client chooses, filters, downloads, caches and expires its lists, from
 * the request to the answer its listener gets. A test sets up rows and pictures, starts a game
 * world with Launch, asks, lets the work settle, and reads the result as one short string of
 * titles. The clock, server address, time-out and installed apps are fixture fields that reach the
 * game at a Launch, so a test changes them first and launches afterwards. Preferences and cached
 * files live in the test's folder and outlast a Launch, which is how a restart of the game is
 * played. HostileStore replaces the usual cloud by a server that can send any row, redirect or
 * address.
 */
#include <atomic>
#include <mutex>

#include <fmt/format.h>

#include "engine/storage/preferences.h"
#include "game/crosspromo/promotion_cache.h"
#include "game/services/app_event_handler_data.h"
#include "promotion_fixture.h"
#include "support/web_server.h"

namespace game::Vantor {
namespace {

namespace fs = std::filesystem;
using test::StuckServer;
using testing::ElementsAre;

// Both names begin with the view's tag followed by the promotion type, "MainMenu" and
// "CarouselPromotion", the same key the tests hand to LoadPromotionsCache. They have to match what
// the client writes, or the tests would damage and read entries it never uses.
const std::string kListFile = "MainMenuCarouselPromotionCrossPromotionsPromotions.dat";
const std::string kExpiryKey = "MainMenuCarouselPromotionPromotionsCacheExpirationDate";

class PromotionClient : public test::PromotionTest {
protected:
    void Ask(const std::string& type = "CarouselPromotion") {
        // Earlier answers go first, so that Answer can insist on at most one per request.
        answers.clear();
        Client::GetPromotions("MainMenu", {type}, [this](auto promotions) { answers.push_back(promotions); });
    }

    // The titles that have been answered, "none" for null and "silence" for no answer.
    std::string Answer() const {
        // A listener that is called twice for one request fails the test here.
        EXPECT_LE(answers.size(), 1u);
        if (answers.empty()) return "silence";
        if (!answers[0]) return "none";
        Names titles;
        for (const auto& item : answers[0]->rawList) titles.push_back(item->title);
        return fmt::format("{}", fmt::join(titles, " "));
    }

    std::string Fetch() {
        Ask();
        Settle();
        return Answer();
    }

    // Removing the folder takes away lists and pictures but not the expiry, which is kept in the
    // preferences. The clock therefore also moves on a day, well past the usual 2 hours, and the
    // Launch makes the new time count.
    std::string FetchOnANewPhone() {
        fs::remove_all(CacheFolder());
        now += kTicksPerDay;
        Launch();
        return Fetch();
    }

    // Goes into a row after its default icon, and relies on the later of two equal keys winning.
    std::string Icon(const std::string& name) const { return "\"icon\": " + FileValue(name); }
    // As the store would write a file value whose address it chose.
    static std::string IconAt(const std::string& url) {
        return R"("icon": {"__type": "File", "name": "icon", "url": ")" + url + "\"}";
    }

    std::vector<std::shared_ptr<Promotions>> answers;
};

// Titles holds "a" and Others holds "other", so the answer tells which row was chosen. Among rows
// tagged for the menu the first wins. A row tagged with the game's own bundle id beats those
// wherever it stands, and of two such rows the last wins. The id in pending or androidpending
// rules a row out, while pendingios has no say here. A promotion id of 7 has the wrong type, so
// the plain field stays in force.
TEST_F(PromotionClient, ChoosesThePromotionMeantForThisGame) {
    Launch();
    const std::string id = '"' + AppEventHandlerData::Instance()->BundleId() + '"';
    const std::string others = R"("promotionid": "Others")";
    const std::string own = "\"tag\": " + id;
    const std::vector<std::pair<Names, std::string>> cases{
        {{}, "none"},
        {{PromotionRow(), PromotionRow(others)}, "a"},
        {{PromotionRow(), PromotionRow(own + "," + others), PromotionRow()}, "other"},
        {{PromotionRow(own + "," + others), PromotionRow(own)}, "a"},
        {{PromotionRow(R"("tag": "Elsewhere")"), PromotionRow(R"("active": false)"),
          PromotionRow(R"("promotiontype": "IconPromotion")"), PromotionRow("\"pending\": [" + id + "]"),
          PromotionRow("\"androidpending\": [\"x\", " + id + "]")},
         "none"},
        {{PromotionRow("\"pending\": [\"x\"], \"pendingios\": [" + id + "]")}, "a"},
        {{PromotionRow(R"("androidpromotionid": "Others")")}, "other"},
        {{PromotionRow(R"("androidpromotionid": 7)")}, "a"},
        {{PromotionRow(R"("androidpromotiontype": "PromotionItem")")}, "none"}};
    for (const auto& [rows, expected] : cases) {
        Serve(rows, {TitleRow("a")});
        // Each case needs a new phone, or the list cached by the case before would answer.
        EXPECT_EQ(FetchOnANewPhone(), expected) << testing::PrintToString(rows);
    }
}

TEST_F(PromotionClient, LeavesOutInstalledTitlesAndOurOwnAndKeepsTheOrderOfTheRest) {
    Launch();
    // Takes effect in the Launch inside FetchOnANewPhone, which writes it into the settings.
    installed = "[id.b]";
    Serve({PromotionRow()}, {TitleRow("z", R"("order": 9)"), TitleRow("b"), TitleRow("off", R"("active": false)"),
                             TitleRow("own", "\"bundleid\": \"" + AppEventHandlerData::Instance()->BundleId() + '"'),
                             TitleRow("alias", R"("androidbundleid": "id.b")"), TitleRow("a", R"("order": 1)")});
    // z has order 9 and a has order 1, yet z stays in front: the raw list keeps the order of the
    // rows. The alias is dropped because its Android id, id.b, is the installed one.
    EXPECT_EQ(FetchOnANewPhone(), "z a");
}

// An order of 2 replaces 4, but an order of 0 or a url of 5 leaves the plain field standing. An
// empty string does replace it, so c loses its title and is left out.
TEST_F(PromotionClient, ThePlatformsFieldOverridesUnlessItIsZeroOrOfTheWrongType) {
    Serve({PromotionRow(R"("androidpromotiontime": 0, "options": ["A", null, "B=3=4", "B=5", "", "C="])")},
          {TitleRow("a", R"("order": 4, "androidorder": 2, "androidtitle": "A")"),
           TitleRow("b", R"("order": 4, "androidorder": 0, "androidurl": 5)"), TitleRow("c", R"("androidtitle": "")")});
    ASSERT_EQ(FetchOnANewPhone(), "A b");
    EXPECT_EQ(answers[0]->rawList[0]->order, 2);
    EXPECT_EQ(answers[0]->rawList[1]->order, 4);
    EXPECT_EQ(answers[0]->rawList[1]->url, "https://games.example/b");
    // An option is cut at its equals signs and only the first two parts count, so "B=3=4" gives B
    // the value 3. The first B wins over "B=5". "A" has no value at all, whereas "C=" has an empty
    // one.
    EXPECT_EQ(answers[0]->GetOptionsDictionary(),
              (Promotions::Options{{"A", std::nullopt}, {"B", "3"}, {"", std::nullopt}, {"C", ""}}));
    EXPECT_TRUE(answers[0]->IsValidPromotion<CarouselPromotion>());
    EXPECT_FALSE(answers[0]->IsValidPromotion<IconPromotion>());

    // The stored number has a flag at bit 62 on top of the ticks. Without it, what remains is now
    // plus 2 hours, the plain promotion time, since the Android time of 0 did not replace it. The
    // tolerance of 0.001 hours is 3.6 seconds.
    const Ticks stored = std::stoll(Prefs().GetText(kExpiryKey));
    EXPECT_EQ(stored >> 62, 1);
    EXPECT_NEAR(static_cast<double>(stored - (Ticks{1} << 62) - now) / kTicksPerHour, 2, 0.001);
}

// One bad field costs no more than it must. An order of "x" is ignored and the title stays, an
// options list with a number in it is dropped as a whole, and a time of 1e300 hours is held at
// kMaxTicks instead of overflowing. A title without a bundle id or a usable picture is left out
// alone.
TEST_F(PromotionClient, ValidTitlesStillShowAmongBadOnes) {
    ServeFile("text.png", "not a picture");
    // The first 40 bytes still look like the start of a PNG, so only decoding can find the fault.
    ServeFile("cut.png", Image(64, 64).EncodePng().substr(0, 40));
    ServePicture("vast.png", 4000, 1);
    Serve({PromotionRow(R"("options": ["A", 5], "promotiontime": 1e300)")},
          {TitleRow("first", R"("order": "x")"), TitleRow("nameless", R"("bundleid": "")"),
           TitleRow("missing", R"("icon": {"__type": "File", "name": "missing.png"})"),
           TitleRow("text", R"("image": )" + FileValue("text.png")), TitleRow("cut", Icon("cut.png")),
           TitleRow("vast", Icon("vast.png")), TitleRow("last")});

    const test::LogCapture log;
    ASSERT_EQ(FetchOnANewPhone(), "first last");
    EXPECT_FALSE(answers[0]->rawOptions);
    EXPECT_EQ(Client::LoadPromotionsCacheExpirationDate("MainMenuCarouselPromotion"), kMaxTicks);
    EXPECT_TRUE(log.Has("The promotion field list options is not of the requested type"));
    EXPECT_TRUE(log.Has("The carousel promotion is not valid. Promotion doesn't have icon!"));
    EXPECT_TRUE(log.Has("The carousel promotion is not valid. Promotion doesn't have image!"));
    // Bytes that did not decode must not stay in the cache.
    EXPECT_FALSE(fs::exists(CacheFolder() / StoredName("text.png")));
}

// What the store itself would never send: values of the wrong type, and addresses of any kind.
class HostileStore : public PromotionClient {
protected:
    // The store is already listening here, as members are built before the constructor's body
    // runs.
    HostileStore() { address = store.Address("/parse"); }

    // The titles' rows, and then the pictures at every other path.
    void Answer(const std::vector<std::string>& titles, test::WebServer::Answer pictures) {
        const std::scoped_lock lock(mutex);
        rows = fmt::format(R"({{"results": [{}]}})", fmt::join(titles, ","));
        // The parameter hides the member of the same name, hence this->.
        this->pictures = std::move(pictures);
    }

    // Guards rows and pictures, which the test sets while the server's handler may be reading
    // them. All three stand before the store, so they exist when it starts and are destroyed after
    // it has gone.
    std::mutex mutex;
    std::string rows;
    test::WebServer::Answer pictures;
    const test::WebServer store{[this](const test::WebServer::Request& request) -> test::WebServer::Reply {
        const std::scoped_lock lock(mutex);
        if (request.path == "/parse/classes/CrossPromotion") return {200, "{\"results\": [" + PromotionRow() + "]}"};
        return request.path == "/parse/classes/Titles" ? test::WebServer::Reply{200, rows} : pictures(request);
    }};
};

TEST_F(HostileStore, TitlesOfTheWrongKindOrAtStrangeAddressesAreLeftOut) {
    const StuckServer endless(StuckServer::Manner::EndlessBody);
    // A good picture that really exists, so its title can only be missing because of the file
    // address.
    const fs::path local = folder.Path() / "local.png";
    folder.Write("local.png", Image(8, 8).EncodePng());
    // Each title but the last fails in its own way: a file address, a url that is a list, an icon
    // that is a string or has no address, a body without end, a redirect to a file and a redirect
    // to itself.
    Answer(
        {TitleRow("file", IconAt("file://" + local.string())), TitleRow("types", R"("url": ["x"])"),
         TitleRow("plain", R"("icon": "/files/icon.png")"), TitleRow("nameless", R"("icon": {"__type": "File"})"),
         TitleRow("endless", IconAt(endless.Address() + "/endless.png")),
         TitleRow("local", IconAt(store.Address("/local.png"))), TitleRow("loop", IconAt(store.Address("/loop.png"))),
         TitleRow("redirected", IconAt(store.Address("/good.png")))},
        [&](const test::WebServer::Request& request) -> test::WebServer::Reply {
            if (request.path == "/picture.png") return {200, Image(8, 8).EncodePng()};
            if (request.path == "/good.png") return {302, "", store.Address("/picture.png")};
            // Sending /loop.png back to its own path makes a redirect that never ends, so the
            // fetch has to give up by itself.
            return {302, "", request.path == "/local.png" ? "file://" + local.string() : request.path};
        });
    EXPECT_EQ(FetchOnANewPhone(), "redirected");
}

TEST_F(HostileStore, AnAddressCannotChooseAPath) {
    Names titles;
    // The last part of an address becomes a file name in the cache. Names that are empty, mean a
    // folder or match a list file must be refused, also with a zero character and .png behind
    // them; the JSON parser makes that character from the escape. "../../up.png" is accepted, but
    // only as up.png.
    for (const std::string& name : Names{"", ".", "..", kListFile, "OtherCrossPromotionsPromotions.dat",
                                         kListFile + "\\u0000.png", "../../up.png"}) {
        titles.push_back(TitleRow(name.ends_with("up.png") ? "up" : "bad", IconAt(store.Address("/a/" + name))));
    }
    // Counted by the server's handler and read by the test, so it is atomic.
    std::atomic<int> downloads = 0;
    Answer(titles, [&](const test::WebServer::Request&) -> test::WebServer::Reply {
        ++downloads;
        return {200, Image(4, 4).EncodePng()};
    });
    EXPECT_EQ(FetchOnANewPhone(), "up");
    // Six of the seven icons are never requested, which shows that the name is judged before the
    // download.
    EXPECT_EQ(downloads, 1) << "the other picture comes from the store";
    Names files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path() / "cache")) {
        files.push_back(entry.path().filename());
    }
    // The walk covers the whole cache folder, so a file written beside CrossPromotions would show
    // up too.
    EXPECT_THAT(files, testing::UnorderedElementsAre("CrossPromotions", "up.png", StoredName("image.png"), kListFile));
}

TEST_F(PromotionClient, TakesOnlySoManyTitles) {
    // The forty rows are identical, and repeats are not merged: the limit of 32 is what cuts the
    // list.
    Serve({PromotionRow()}, Names(40, TitleRow("a")));
    FetchOnANewPhone();
    EXPECT_EQ(answers.at(0)->rawList.size(), 32u);
}

TEST_F(PromotionClient, ServesFromTheCacheUntilItExpiresAndAfterThatWhileTheServerIsDown) {
    Serve({PromotionRow(R"("options": ["A=1"])")}, {TitleRow("a", R"("order": -3)"), TitleRow("b")});
    EXPECT_EQ(FetchOnANewPhone(), "a b");
    EXPECT_EQ(cloud.RequestCount(), 4) << "two finds, and each picture once";

    // A changed list on the server makes any early request visible in the answer.
    Serve({PromotionRow()}, {TitleRow("new")});
    now += kTicksPerHour;
    Launch();
    Ask();
    // Checked before Settle, since a cached list is answered within the call itself.
    ASSERT_EQ(Answer(), "a b");
    const auto first = answers[0]->GetPromotionList<CarouselPromotion>().front();
    EXPECT_EQ(std::tie(first->bundleId, first->order, first->url), std::tuple("id.a", -3, "https://games.example/a"));
    EXPECT_EQ(first->image.texture->Height(), 40);
    EXPECT_EQ(first->icon.texture->Pixels().At(1, 1), (Pixel{200, 40, 40, 255}));
    EXPECT_THAT(answers[0]->rawOptions.value(), ElementsAre("A=1"));
    Settle();
    EXPECT_EQ(cloud.RequestCount(), 4);

    Ask("IconPromotion");
    Settle();
    EXPECT_EQ(Answer(), "none") << "each kind has its own entry";

    // Three hours have now passed since the fetch, one more than the promotion time of 2.
    now += 2 * kTicksPerHour;
    Launch();
    EXPECT_EQ(Fetch(), "new");
    // The 4 from before, one find for the icon kind, which matched no row, and two finds for the
    // new list.
    EXPECT_EQ(cloud.RequestCount(), 7) << "the pictures were cached";

    cloud.Stop();
    now += kTicksPerDay;
    Launch();
    EXPECT_EQ(Fetch(), "new");
}

// An expired list is better than none: silence, JSON that breaks off and an address that is no
// address each lead back to it. The short time-out keeps the silent server from holding up the
// test.
TEST_F(PromotionClient, AServerThatStallsOrTalksNonsenseLeavesTheOldList) {
    ServeTitles("a");
    FetchOnANewPhone();
    const StuckServer silent(StuckServer::Manner::Silent);
    const test::WebServer broken({200, "{\"results\": [{"});
    now += kTicksPerDay;
    timeOut = 0.02f;
    for (const std::string& each : {silent.Address(), broken.Address(), std::string("no address at all")}) {
        address = each;
        Launch();
        EXPECT_EQ(Fetch(), "a") << address;
    }
}

TEST_F(PromotionClient, FramesGoOnAndTheGameCanEndWhileAServerStalls) {
    const StuckServer silent(StuckServer::Manner::Silent);
    address = silent.Address();
    timeOut = 3600;
    Launch();
    Ask();
    // Runs the frames directly, because the fixture's Frames waits for pending work, and this
    // request stays pending.
    for (int i = 0; i < 100; ++i) world->RunFrame();
    // Ending the world must neither wait for the request nor call the listener.
    world.reset();
    EXPECT_EQ(Answer(), "silence");
}

// The expiry is still in the future both times, but the list it belongs to is gone. With the
// server up everything is fetched again, 4 requests and 4 more. With it down the listener is not
// called at all, which differs from being told there is nothing.
TEST_F(PromotionClient, StaysSilentWhenTheListIsGoneBeforeItsTimeAndTheServerIsDown) {
    ServeTitles("a");
    FetchOnANewPhone();
    Client::DeleteCacheFolder();
    EXPECT_EQ(Fetch(), "a");
    EXPECT_EQ(cloud.RequestCount(), 8) << "the pictures came again";
    Client::DeleteCacheFolder();
    cloud.Stop();
    EXPECT_EQ(Fetch(), "silence");
}

// The cached list has not expired, yet the empty address comes first, and null is answered within
// the call.
TEST_F(PromotionClient, WithoutAnAddressThereAreNoPromotionsNotEvenCachedOnes) {
    ServeTitles("a");
    FetchOnANewPhone();
    address = "";
    Launch();
    Ask();
    EXPECT_EQ(Answer(), "none");
}

// The scene changes while the request is under way, and the list must still reach the cache
// although nobody is listening.
TEST_F(PromotionClient, AFetchOutlivesItsSceneAndNeedsNoListener) {
    ServeTitles("a", R"("promotiontime": 0)");
    Launch();
    Client::GetPromotions("MainMenu", {"CarouselPromotion"}, nullptr);
    LoadScene("[]");
    Settle();
    EXPECT_TRUE(Client::LoadPromotionsCache("MainMenuCarouselPromotion"));
    ServeTitles("b");
    EXPECT_EQ(Fetch(), "b") << "a time of 0 expires at once";
}

TEST_F(PromotionClient, CachesAPictureUnderTheEndOfItsAddress) {
    for (const char* name : {"my icon.jpg", "b.jpeg"}) ServePicture(name, 8, 8);
    Serve({PromotionRow()}, {TitleRow("a", Icon("my icon.jpg")), TitleRow("b", Icon("b.jpeg"))});
    EXPECT_EQ(FetchOnANewPhone(), "a b");
    std::string spaced = StoredName("my icon.jpg");
    // The space stays escaped in the cached name. Both pictures were served as PNG, but the name
    // ending in .jpg is saved as JPEG, which starts with FF D8, while .jpeg gets PNG.
    EXPECT_THAT(ReadCacheFile(spaced.replace(spaced.find(' '), 1, "%20")), testing::StartsWith("\xff\xd8"));
    EXPECT_THAT(ReadCacheFile(StoredName("b.jpeg")), testing::StartsWith("\x89PNG"));
}

TEST_F(PromotionClient, ADamagedPictureIsFetchedAgainAndOneThatCannotBeSavedIsInvalid) {
    ServePicture("blocked.png", 8, 8);
    Serve({PromotionRow()}, {TitleRow("a"), TitleRow("b", Icon("blocked.png"))});
    folder.Write("cache/CrossPromotions/" + StoredName("icon.png"), "damaged");
    // A folder where the file should go makes saving fail, and a title whose picture cannot be
    // saved is left out.
    fs::create_directories(CacheFolder() / StoredName("blocked.png"));
    Launch();
    EXPECT_EQ(Fetch(), "a");
    EXPECT_TRUE(Image::Decode(ReadCacheFile(StoredName("icon.png"))));
}

TEST_F(PromotionClient, ADamagedListIsNotCached) {
    ServeTitles("a");
    FetchOnANewPhone();
    const std::string sound = ReadCacheFile(kListFile);
    const auto loads = [this](const std::string& bytes) {
        folder.Write("cache/CrossPromotions/" + kListFile, bytes);
        return Client::LoadPromotionsCache("MainMenuCarouselPromotion") != nullptr;
    };
    EXPECT_TRUE(loads(sound));
    // Tries the file with one bit flipped in each byte in turn, and cut off at each length from 0
    // up.
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::string flipped = sound;
        flipped[i] ^= 0x40;
        ASSERT_FALSE(loads(flipped)) << i;
        ASSERT_FALSE(loads(sound.substr(0, i))) << i;
    }

    // Another class, in a file whose hash is right.
    const std::size_t recordStart = sound.find('\n') + 5;
    std::string forged = sound.substr(0, sound.size() - 4);
    const auto withHash = [&] {
        const std::uint32_t hash = StableHash(std::string_view(forged).substr(recordStart));
        return forged + std::string{char(hash), char(hash >> 8), char(hash >> 16), char(hash >> 24)};
    };
    // The unchanged record with a recomputed hash has to load, or the refusal below would prove
    // nothing about the class name.
    EXPECT_TRUE(loads(withHash()));
    // One letter is swapped for another, so that no length in the file changes.
    forged[forged.find("CarouselPromotion")] = 'K';
    EXPECT_FALSE(loads(withHash()));
    EXPECT_EQ(Fetch(), "a");
}

TEST_F(PromotionClient, ADamagedExpiryHasExpired) {
    Launch();
    const std::string future = std::to_string(now + kTicksPerDay);
    // Each of these must read as 0, which counts as expired. Digits followed by an x are not read
    // up to the x, and neither the largest 64-bit number nor a doubled row of digits may turn into
    // a far date.
    for (const std::string& text : Names{"", "soon", future + "x", "-1", "9223372036854775807", future + future}) {
        Prefs().SetText(kExpiryKey, text);
        EXPECT_EQ(Client::LoadPromotionsCacheExpirationDate("MainMenuCarouselPromotion"), 0) << text;
    }
}

}  // namespace
}  // namespace game::Vantor
