/*
 * Seeds the cloud store with example promotions, copies one table into another, and tries out a
 * carousel's opening. The seeding runs as a background job on its own copies of the store, bundle
 * id and pixels. The cloning is a routine that waits frame by frame and has one request under way
 * at a time. Both first ask for a store configured for writing and stop if there is none.
 */
#include "game/crosspromo/promotion_tools.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "game/crosspromo/widget_carousel.h"
#include "game/services/app_event_handler_data.h"
#include "phone/cloud_store.h"

namespace game {
namespace {

using phone::CloudFile;
using phone::CloudList;
using phone::CloudRow;
using phone::CloudStore;

constexpr const char* kTestBundleId = "com.game.test";
constexpr const char* kIconTable = "PromotionExampleIcon";
constexpr const char* kCarouselTable = "PromotionExampleCarousel";
constexpr const char* kIosStoreId = "1000000001";
constexpr int kExamplesPerPlatform = 3;
constexpr float kStartUpTimeOut = 10;  // seconds

// The seeding itself, which runs on another thread.
class Seeder {
public:
    Seeder(CloudStore store, std::string bundleId, std::stop_token stop)
        : store(std::move(store)), bundleId(std::move(bundleId)), stop(std::move(stop)) {}

    // The uploads come first because the item rows refer to the uploaded files. If either fails,
    // no table is written at all.
    void Run(const Image& iconExample, const Image& imageExample) {
        try {
            icon = store.Upload("icon.png", iconExample.EncodePng(), stop);
            image = store.Upload("image.png", imageExample.EncodePng(), stop);
        } catch (const std::exception&) {
            return;
        }
        LogInfo("Images Saved!");

        Save("DevelopmentVersion",
             {CloudRow({{"bundleid", kTestBundleId}, {"iosversion", "1.4"}, {"androidversion", "1.4"}})});
        Save("CrossPromotion", {PromotionRow("TestCarousel", kCarouselTable, "CarouselPromotion", {"SHOW_ON_START"})});
        Save("CrossPromotion", {PromotionRow("TestIcon", kIconTable, "IconPromotion", {})});
        // The carousel's rows are the icon rows with an image added, so the icon table has to be
        // saved before the loop below changes them.
        std::vector<CloudRow> items = ItemRows();
        Save(kIconTable, items);
        for (CloudRow& item : items) item.Set("image", image);
        Save(kCarouselTable, items);
        LogInfo("Tables created, ther is no errors check in this creation.");
    }

private:
    // `table` ends up in promotionid, so it must be the name under which Run saves the items of
    // this promotion.
    static CloudRow PromotionRow(const char* tag, const char* table, const char* type, const CloudList& options) {
        return CloudRow({{"tag", tag},
                         {"promotionid", table},
                         {"promotiontype", type},
                         {"promotiontime", 0.01},
                         {"pendingios", CloudList{kTestBundleId}},
                         {"options", options},
                         {"active", true}});
    }

    std::vector<CloudRow> ItemRows() const {
        std::vector<CloudRow> rows;
        for (int i = 0; i < 2 * kExamplesPerPlatform; ++i) {
            // Rows 0 to 2 are for Android and 3 to 5 for iOS. The remainder taken for "order"
            // gives each platform 0, 1 and 2.
            const bool isAndroid = i < kExamplesPerPlatform;
            rows.push_back(CloudRow({{isAndroid ? "androidbundleid" : "iosbundleid", bundleId},
                                     {"title", "Breakaway Dash"},
                                     {"order", i % kExamplesPerPlatform},
                                     {"url", isAndroid ? "market://details?id=" + bundleId : kIosStoreId},
                                     {"icon", icon},
                                     {"active", true}}));
        }
        return rows;
    }

    // A row that is refused holds up none of the others.
    void Save(const char* table, const std::vector<CloudRow>& rows) const {
        for (const CloudRow& row : rows) {
            try {
                store.Save(table, row, stop);
            } catch (const std::exception&) {
                continue;
            }
        }
        // Comes after every row has been tried, whether or not it was saved, so it is no sign of
        // success.
        LogInfo("{} Table Creation...", table);
    }

    CloudStore store;
    std::string bundleId;
    std::stop_token stop;
    // Run sets both files before it builds any row; ItemRows would otherwise store an empty icon.
    CloudFile icon;
    CloudFile image;
};

}  // namespace

REGISTER_COMPONENT(TablesCreation);
REGISTER_COMPONENT(TableClone);
REGISTER_COMPONENT(ShowCarrouselOnInitTest);

void TablesCreation::Describe(Fields& fields) {
    FIELD(iconExample);
    FIELD(imageExample);
    // OnStart dereferences both pictures without a test, so it relies on this check to report a
    // scene that lacks one.
    fields.AddCheck([this](const Data& where) {
        if (!iconExample || !imageExample) where.Fail("TablesCreation needs both example pictures");
    });
}

void TablesCreation::OnStart() {
    const std::optional<CloudStore> store = CloudStore::ConfiguredForWriting();
    if (!store) return;
    // Everything is captured by value on the starting thread, so the job touches neither this
    // component nor its textures.
    Shared<BackgroundJobs>().Start([store = *store, bundleId = AppEventHandlerData::Instance()->BundleId(),
                                    icon = iconExample->Pixels(),
                                    image = imageExample->Pixels()](const std::stop_token& stop) {
        Seeder(store, bundleId, stop).Run(icon, image);
    });
}

void TableClone::Describe(Fields& fields) {
    FIELD(OriginTableName);
    FIELD(DestinationTableName);
}

// Reads the component's table names again after its waits, so the component must still be there
// whenever the routine resumes.
Routine TableClone::Clone() {
    const std::optional<CloudStore> store = CloudStore::ConfiguredForWriting();
    if (!store) {
        LogError("The query task is null. This musn't be happening.");
        co_return;
    }
    const CloudStore::FindTask find = store->FindAsync(phone::CloudQuery(OriginTableName));
    while (!find.IsCompleted()) co_await NextFrame();
    // A missing result stands for cancellation as well as failure, and IsCanceled decides which
    // message is logged. An empty table has a result, and the loop below then copies nothing.
    if (!find.Result()) {
        LogError("{}", find.IsCanceled() ? "Current task is canceled..." : find.Exception());
        co_return;
    }

    LogInfo("Starting cloning");
    for (const CloudRow& row : *find.Result()) {
        // The next row is sent only when this one is done. If a save fails, the rows copied so far
        // stay in the destination.
        const CloudStore::SaveTask save = store->SaveAsync(DestinationTableName, row);
        while (!save.IsCompleted()) co_await NextFrame();
        if (!save.Result()) {
            if (save.IsFaulted()) LogError("{}", save.Exception());
            LogError("Current task is {}...", save.IsCanceled() ? "canceled" : "faulted");
            co_return;
        }
        LogInfo("Row async saving in {}", DestinationTableName);
    }
    LogInfo("Ended cloning");
}

void ShowCarrouselOnInitTest::OnStart() {
    // With several carousels the first one found is used, and with none nothing is asked for or
    // logged.
    const auto carousels = FindAll<CarouselPromotionsViewController>();
    if (carousels.empty()) return;
    viewController = carousels.front();
    viewController->ShowIfMustShowOnStart(
        [](bool shown) { LogInfo("{}", shown ? "Carousel shown!" : "Carousel not shown!"); },
        [] { LogInfo("Carousel closed!!!"); }, kStartUpTimeOut);
}

}  // namespace game
