/*
 * Gets a list of promotions from the device's cache or from the cloud. GetPromotions answers
 * straight from an unexpired cached list; otherwise it starts Fetch on a host object that is kept
 * across scenes. Fetch waits for QueryPromotions, which picks one promotion row, reads the items
 * from the table it names and stores the outcome; if no items came, Fetch can fall back on the
 * expired list. The routines share one result through a shared pointer, and an empty item list in
 * it stands for failure.
 */
#include "game/crosspromo/cross_promotions_controller.h"

#include <set>

#include <fmt/format.h>

#include "engine/storage/preferences.h"
#include "game/crosspromo/carousel_view.h"
#include "game/crosspromo/cross_promotions_utils.h"
#include "game/services/app_event_handler_data.h"
#include "phone/cloud_store.h"
#include "phone/other_apps.h"

namespace game {

REGISTER_COMPONENT(CrossPromotionsHostSingleton);

// Reuses the first host found, so repeated calls do not pile up objects.
CrossPromotionsHostSingleton& CrossPromotionsHostSingleton::GetComponent() {
    const auto existing = FindAll<CrossPromotionsHostSingleton>();
    if (!existing.empty()) return *existing.front();
    Object& host = Object::Create("");
    host.KeepAcrossScenes();
    return host.Add<CrossPromotionsHostSingleton>();
}

namespace Vantor {
namespace {

using Client = CrossPromotionsController;
using CrossPromotionsUtils::GetOsRowField;
using phone::CloudQuery;
using phone::CloudRow;
using phone::CloudStore;

// Every item keeps its pictures in memory, so a table without end must not become a list without end.
constexpr std::size_t kMaxItems = 32;

struct ClientState {
    bool isLoaded = false;
    // Without a value until the packages have been asked for, which is not the same as a set
    // without entries.
    std::optional<std::set<std::string>> installedBundleIds;
};

// The routines take it by value, since they run on after GetPromotions has returned and its
// arguments may be gone.
struct Request {
    CloudStore store;
    std::vector<std::string> tags;
    std::vector<std::string> types;
    std::string cacheKey;
};

const std::string& OwnBundleId() {
    return AppEventHandlerData::Instance()->BundleId();
}

// Asked once: a title that is installed while the game runs stays promoted until the next launch.
const std::set<std::string>& GetInstalledBundleIds() {
    auto& installed = Shared<ClientState>().installedBundleIds;
    if (!installed) {
        const std::vector<std::string> packages = phone::InstalledPackages();
        // Adding the game's own id makes IsValidPromotion turn down a promotion of the game
        // itself.
        installed.emplace(packages.begin(), packages.end()).insert(OwnBundleId());
    }
    return *installed;
}

bool IsValidPromotion(const CloudRow& row) {
    const std::string bundleId = GetOsRowField<std::string>(PromotionItem::PROMOTION_BUNDLEID_KEY, row).value_or("");
    return !bundleId.empty() && !GetInstalledBundleIds().contains(bundleId);
}

std::string ListToString(const std::vector<std::string>& list) {
    std::string text = fmt::format("{}", fmt::join(list, ","));
    while (text.ends_with(',')) text.pop_back();
    return text;
}

CloudQuery PromotionQuery(const Request& request) {
    return CloudQuery(Client::TABLE_KEY)
        .WhereOneOf(Client::TAG_KEY, request.tags)
        .WhereOneOf(Client::PROMOTION_TYPE_KEY, request.types)
        .WhereEqualTo(Client::PROMOTION_ACTIVE_KEY, true)
        .WhereNotEqualTo(Client::PROMOTION_PENDING_KEY, OwnBundleId())
        .WhereNotEqualTo(CrossPromotionsUtils::GetOsFieldKey(Client::PROMOTION_PENDING_KEY), OwnBundleId());
}

// The last row that is aimed at this very application, or else the first.
const CloudRow* FilterPromotions(const std::vector<CloudRow>& rows) {
    const CloudRow* choice = nullptr;
    for (const CloudRow& row : rows) {
        // With the tags menu, own id, menu, own id the fourth row wins; with menu, menu the first
        // does.
        if (!choice || row.Get<std::string>(Client::TAG_KEY) == OwnBundleId()) choice = &row;
    }
    return choice;
}

// No list at all stays distinct from an empty one, and entries without a value are dropped.
std::optional<std::vector<std::string>> OptionsOf(const CloudRow& promotion) {
    const auto list = CrossPromotionsUtils::GetOsRowFieldList<std::string>(Client::PROMOTION_OPTIONS_KEY, promotion);
    if (!list) return std::nullopt;
    std::vector<std::string> options;
    for (const std::optional<std::string>& option : *list) {
        if (option) options.push_back(*option);
    }
    return options;
}

Ticks ExpiryOf(const CloudRow& promotion) {
    const Ticks now = UtcNow();
    const double ticks = GetOsRowField<double>(Client::PROMOTION_TIME_KEY, promotion) * kTicksPerHour;
    // Clamped while still a double, because converting one beyond the range of Ticks is undefined.
    // A time of -1 gives a lifetime of 0, so the expiry is now, which GetPromotions already counts
    // as expired.
    const auto lifetime = static_cast<Ticks>(std::clamp(ticks, 0.0, static_cast<double>(kMaxTicks)));
    return std::min(now + lifetime, kMaxTicks);
}

// One at a time, so that the items keep the order of their rows and only one picture is on its way.
Routine ReadItems(Request request, std::string type, std::vector<CloudRow> rows, std::shared_ptr<Promotions> result) {
    for (const CloudRow& row : rows) {
        // Counts the items accepted so far, so rejected rows do not use up the limit.
        if (result->rawList.size() == kMaxItems) break;
        if (!IsValidPromotion(row)) continue;
        const std::shared_ptr<LinkedPromotion> item = LinkedPromotion::Create(type);
        if (!item) {
            Client::LogError(type + " is not a supported promotion type included in types [" +
                             ListToString(request.types) + "]");
            continue;
        }
        Routine reading = item->ReadPromotion(row, [item, result](bool isValid) {
            if (isValid) result->rawList.push_back(item);
        });
        co_await std::move(reading);
    }
}

Routine StoreResult(std::string key, Ticks expiry, std::shared_ptr<Promotions> result) {
    Client::SavePromotionsCacheExpirationDate(key, expiry);
    // The folder is looked up before the task starts, and the captured pointer keeps the list
    // alive while it is written. Fetch hands the list out after this routine has ended, so no
    // receiver can change it during the write.
    const Task<std::monostate> task([key, result, folder = Client::GetTemporaryPath()](const std::stop_token&) {
        Client::SavePromotionsCache(key, *result, folder);
        return std::monostate();
    });
    while (!task.IsCompleted()) co_await NextFrame();
}

// Leaves the result without items when anything fails.
Routine QueryPromotions(Request request, std::shared_ptr<Promotions> result) {
    const CloudStore::FindTask promotions = request.store.FindAsync(PromotionQuery(request));
    while (!promotions.IsCompleted()) co_await NextFrame();
    if (!promotions.Result()) co_return;
    // This points into the rows of the first query and is read again after the waits below, so the
    // promotions task has to live until the end.
    const CloudRow* promotion = FilterPromotions(*promotions.Result());
    if (!promotion) {
        Client::LogWarning("There is no supported promotions of types [" + ListToString(request.types) +
                           "] associated to tags: " + ListToString(request.tags));
        co_return;
    }
    result->rawOptions = OptionsOf(*promotion);
    const auto id = GetOsRowField<std::string>(Client::PROMOTION_ID_KEY, *promotion);
    const auto type = GetOsRowField<std::string>(Client::PROMOTION_TYPE_KEY, *promotion);
    if (!id || !type) co_return;

    const CloudStore::FindTask items =
        request.store.FindAsync(CloudQuery(*id).WhereEqualTo(PromotionItem::PROMOTION_ACTIVE_KEY, true));
    while (!items.IsCompleted()) co_await NextFrame();
    if (!items.Result()) {
        Client::LogError("The " + *id + " query task has been canceled or faulted");
        if (items.IsFaulted()) LogError("{}", items.Exception());
        co_return;
    }

    co_await ReadItems(request, *type, std::move(*items.Result()), result);
    if (result->rawList.empty()) {
        Client::LogWarning("There is no valid promotion elements in " + *id + " promotion");
        co_return;
    }
    // Reached with at least one item, so a failed fetch leaves the older cached list and its date
    // in place for Fetch to fall back on.
    co_await StoreResult(request.cacheKey, ExpiryOf(*promotion), result);
}

Routine Fetch(Request request, bool hasExpired, Client::GetPromotionsCallback callBack) {
    const auto result = std::make_shared<Promotions>();
    co_await QueryPromotions(request, result);
    // Without a callback the fetch still serves to fill the cache.
    if (!callBack) co_return;
    if (!result->rawList.empty()) {
        callBack(result);
    } else if (hasExpired) {
        // Tried for an expired list alone: with an unexpired date, GetPromotions had already
        // failed to load the list before it started this routine.
        const Task<std::shared_ptr<Promotions>> stale(
            [key = request.cacheKey, folder = Client::GetTemporaryPath()](const std::stop_token&) {
                return Client::LoadPromotionsCache(key, folder);
            });
        while (!stale.IsCompleted()) co_await NextFrame();
        callBack(stale.Result() ? *stale.Result() : nullptr);
    }
}

}  // namespace

void CrossPromotionsController::GetPromotions(const std::string& promotionTag,
                                              const std::vector<std::string>& promotionTypes,
                                              GetPromotionsCallback callBack) {
    const std::optional<CloudStore> store = CloudStore::Configured();
    if (!store) {
        if (callBack) callBack(nullptr);
        return;
    }
    if (!std::exchange(Shared<ClientState>().isLoaded, true)) CreateCacheFolder();

    // The order of the types matters: menu with icon and video gives menuiconvideo, and the two
    // swapped give another entry.
    const std::string key = fmt::format("{}{}", promotionTag, fmt::join(promotionTypes, ""));
    const bool hasExpired = LoadPromotionsCacheExpirationDate(key) <= UtcNow();
    if (const auto cached = hasExpired ? nullptr : LoadPromotionsCache(key)) {
        if (callBack) callBack(cached);
        return;
    }
    const Request request{*store, {OwnBundleId(), promotionTag}, promotionTypes, key};
    CrossPromotionsHostSingleton::GetComponent().StartRoutine(Fetch(request, hasExpired, std::move(callBack)));
}

void CrossPromotionsController::GetPromotions(const std::string& promotionTag, GetPromotionsCallback callBack) {
    GetPromotions(promotionTag, PromotionItem::GetClassTypeNames(), std::move(callBack));
}

// The three keys go together. With the count alone removed, CarouselView::checkShowOnStart would
// refuse until the version or the titles change; with the version gone too, it starts again from
// 0.
void CrossPromotionsController::DeletePrefs() {
    Prefs().Remove(CarouselView::SHOW_ON_START_VERSION_KEY);
    Prefs().Remove(CarouselView::SHOW_ON_START_TIMES_KEY);
    Prefs().Remove(CarouselView::SHOW_ON_START_PROMOTIONS_HASH_KEY);
}

}  // namespace Vantor
}  // namespace game
