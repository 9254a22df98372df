#pragma once

#include <exception>

#include "game/crosspromo/promotions.h"

namespace game {

// Carries the routines that must outlive the scene, or the screen, that started them.
class CrossPromotionsHostSingleton final : public Component {
public:
    static CrossPromotionsHostSingleton& GetComponent();
};

namespace Vantor {

// Fetches the promotions of other titles from the cloud object store, and keeps them on the device. The table
// CrossPromotion names the promotion for a view, and that names the table of its items.
class CrossPromotionsController {
public:
    // Null for no promotions.
    using GetPromotionsCallback = std::function<void(std::shared_ptr<Promotions>)>;

    static constexpr bool DEBUG = false;
    static constexpr bool CACHE = true;
    static constexpr const char* PROMOTIONS_CACHE_DIR = "CrossPromotions/";
    static constexpr const char* PROMOTIONS_CACHE_EXPIRATION_DATE_KEY = "PromotionsCacheExpirationDate";
    static constexpr const char* PROMOTIONS_CACHE_FILENAME = "CrossPromotionsPromotions.dat";
    static constexpr const char* TABLE_KEY = "CrossPromotion";
    static constexpr const char* TAG_KEY = "tag";
    static constexpr const char* PROMOTION_ID_KEY = "promotionid";
    static constexpr const char* PROMOTION_TYPE_KEY = "promotiontype";
    static constexpr const char* PROMOTION_TIME_KEY = "promotiontime";
    static constexpr const char* PROMOTION_OPTIONS_KEY = "options";
    static constexpr const char* PROMOTION_ACTIVE_KEY = "active";
    static constexpr const char* PROMOTION_PENDING_KEY = "pending";

    // Answers at once from a cached list that has not expired, and with null when no store is set up. Otherwise it
    // answers in a later frame, from the expired list if the fetch fails. It stays silent when the list is gone before
    // its time and the fetch fails too. The callback may be empty.
    static void GetPromotions(const std::string& promotionTag, const std::vector<std::string>& promotionTypes,
                              GetPromotionsCallback callBack);
    static void GetPromotions(const std::string& promotionTag, GetPromotionsCallback callBack);

    // Forgets how often the carousel has opened by itself.
    static void DeletePrefs();

    // The cache. A key is a view's tag followed by the kinds that it asks for. What is damaged reads as expired, or as
    // not cached.
    static std::filesystem::path GetTemporaryPath();
    static void CreateCacheFolder();
    static void DeleteCacheFolder();
    static Ticks LoadPromotionsCacheExpirationDate(const std::string& key);
    static void SavePromotionsCacheExpirationDate(const std::string& key, Ticks instant);
    // Given the folder, these two are safe on any thread.
    static std::shared_ptr<Promotions> LoadPromotionsCache(const std::string& key,
                                                           const std::filesystem::path& folder = GetTemporaryPath());
    static void SavePromotionsCache(const std::string& key, const Promotions& promotions,
                                    const std::filesystem::path& folder = GetTemporaryPath());

    // The client's own diagnostics are dropped: having no promotions is nothing to tell a player about.
    static void Log(const std::string& /*message*/) {}
    static void LogWarning(const std::string& /*message*/) {}
    static void LogError(const std::string& /*message*/) {}
    static void LogException(const std::exception& /*exception*/) {}
};

}  // namespace Vantor
}  // namespace game
