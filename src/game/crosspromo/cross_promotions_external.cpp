/*
 * Opens the links of promoted titles and reports to analytics. OpenCarousel prepares the shared
 * State by choosing the category's suffix and clearing openedCarouselGame; opening a title sets
 * that flag, and CloseCarousel reports a close if it is still clear. A carousel's calls must
 * therefore come in that order. Links pass through OpenLink, which checks their scheme.
 */
#include "game/crosspromo/cross_promotions_external.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/settings.h"
#include "game/prelude.h"
#include "game/services/bridge.h"

namespace game::Vantor::CrossPromotionsExternal {
namespace {

constexpr std::string_view kMarket = "market://";

bool HasScheme(std::string_view url, std::string_view scheme) {
    return std::ranges::equal(url.substr(0, scheme.size()), scheme, {},
                              [](unsigned char c) { return std::tolower(c); });
}

void OpenLink(const std::string& url) {
    if (HasScheme(url, "http://") || HasScheme(url, "https://") || HasScheme(url, kMarket)) {
        Bridge::openUrl(url);
    } else {
        LogWarning("A promotion's link was not opened, because it is neither http, https nor market");
    }
}

// Gives CrossPromotion_Carousel_Auto after OpenCarousel(true), and CrossPromotion_Carousel after
// OpenCarousel(false).
std::string CarouselCategory() {
    return fmt::format("{}_Carousel{}", PROMOTION_CATEGORY_PREFIX, CurrentState().promotion_category_sufix);
}

}  // namespace

State& CurrentState() {
    return Shared<State>();
}

void OpenCarouselPromotionGame(const std::string& title, int order, const std::string& url,
                               const NotifyPromotionClosedCallback& callBack) {
    Bridge::logEventGoogleAnalytics(CarouselCategory(), title, std::to_string(order));
    CurrentState().openedCarouselGame = true;
    OpenLink(url);
    if (callBack) callBack();
}

void OpenIconPromotionGame(const std::string& title, int order, const std::string& url) {
    OpenLink(url);
    Bridge::logEventGoogleAnalytics(fmt::format("{}_Icon", PROMOTION_CATEGORY_PREFIX), title,
                                    fmt::format("Icon {}", order));
}

void OpenEditorUrl(const std::string& url) {
    OpenLink(url.starts_with(kMarket) ? Setting("store.webPrefix").Text() + url.substr(kMarket.size()) : url);
}

void OpenCarousel(bool showingOnStart) {
    CurrentState().promotion_category_sufix = showingOnStart ? "_Auto" : "";
    CurrentState().openedCarouselGame = false;
}

void CloseCarousel() {
    if (!CurrentState().openedCarouselGame) Bridge::logEventGoogleAnalytics(CarouselCategory(), "Close");
}

void OnIosPromotionClosed() {
    Bridge::OnProductViewDismissed() = {};
    // Called through a copy, so the callback may replace the stored one while it runs.
    if (const auto closed = CurrentState().currentPromotionClosedCallback) closed();
}

}  // namespace game::Vantor::CrossPromotionsExternal
