#pragma once

#include <functional>
#include <string>

// Opens the store pages of promoted titles, and tells analytics what the promotions led to.
namespace game::Vantor::CrossPromotionsExternal {

using NotifyPromotionClosedCallback = std::function<void()>;

inline constexpr const char* PROMOTION_CATEGORY_PREFIX = "CrossPromotion";

struct State {
    bool openedCarouselGame = false;  // since the carousel last opened
    std::string promotion_category_sufix;
    // For phones that show a store page inside the game, which this one doesn't.
    NotifyPromotionClosedCallback currentPromotionClosedCallback;
    std::function<void()> currentProductViewDismissedAction;
};
State& CurrentState();

// A link comes from the server, so it opens only when it is http, https or market.
void OpenCarouselPromotionGame(const std::string& title, int order, const std::string& url,
                               const NotifyPromotionClosedCallback& callBack);
void OpenIconPromotionGame(const std::string& title, int order, const std::string& url);
// Opens the web page that a market link stands for.
void OpenEditorUrl(const std::string& url);

void OpenCarousel(bool showingOnStart);
void CloseCarousel();
void OnIosPromotionClosed();

}  // namespace game::Vantor::CrossPromotionsExternal
