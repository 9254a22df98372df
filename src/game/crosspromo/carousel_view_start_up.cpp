/*
 * Decides whether the carousel opens by itself at start-up, and answers whoever asked for that.
 * The request, ShowIfMustShowOnStart, and the loaded promotions, ApplyStartUpRule, may come in
 * either order: the earlier one leaves a flag that the later one acts on. A request that comes
 * first also starts a timeout, which answers false if the promotions take too long.
 */
#include <charconv>

#include "engine/core/application.h"
#include "engine/storage/preferences.h"
#include "game/crosspromo/carousel_view.h"
#include "game/crosspromo/cross_promotions_controller.h"
#include "game/crosspromo/promotion_cache.h"
#include "game/foundation/saturating.h"

namespace game {
namespace {

// 0 for anything but a whole number, which may have a sign and spaces around it.
int ReadWholeNumber(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    // from_chars takes no plus sign, so one is dropped. "+-5" is left whole and so fails, instead
    // of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

}  // namespace

void CarouselView::ApplyStartUpRule(const Vantor::Promotions& loaded) {
    StartUp& startUp = ClassStartUp();
    if (startUp.timesInitialized != 1) return;
    if (!checkShowOnStart(loaded)) return AnswerRequest(false);
    startUp.mustShowOnStart = true;
    if (showOnLoadIfMustShowOnStart)
        ShowIfMustShowOnStart(notifyShownOnStart, notifyClosed, startUp.showOnStartTimeout);
}

// Not a mere query: a true answer spends one showing, whether or not the view then opens. With a
// maximum of 3, the counts 0, 1 and 2 pass and are stored as 1, 2 and 3, and the next call is
// refused.
bool CarouselView::checkShowOnStart(const Vantor::Promotions& loadedPromotion) {
    const Vantor::Promotions::Options options = loadedPromotion.GetOptionsDictionary();
    if (!options.contains(SHOW_ON_START_KEY)) return false;
    const auto times = options.find(SHOW_ON_START_TIMES_KEY);
    const int maximum =
        times == options.end() ? SHOW_ON_START_INFINITE_TIMES : ReadWholeNumber(times->second.value_or(""));

    // A new version of the game, or another set of titles, counts afresh.
    Preferences& prefs = Prefs();
    const int hash = GetPromotionsHashCode();
    if (!prefs.Has(SHOW_ON_START_VERSION_KEY) || prefs.GetText(SHOW_ON_START_VERSION_KEY) != App().version ||
        !prefs.Has(SHOW_ON_START_PROMOTIONS_HASH_KEY) || prefs.GetInt(SHOW_ON_START_PROMOTIONS_HASH_KEY) != hash) {
        prefs.SetText(SHOW_ON_START_VERSION_KEY, App().version);
        prefs.SetInt(SHOW_ON_START_TIMES_KEY, 0);
        prefs.SetInt(SHOW_ON_START_PROMOTIONS_HASH_KEY, hash);
    }

    if (!prefs.Has(SHOW_ON_START_TIMES_KEY)) return false;
    const int count = prefs.GetInt(SHOW_ON_START_TIMES_KEY);
    if (maximum != SHOW_ON_START_INFINITE_TIMES && count >= maximum) return false;
    prefs.SetInt(SHOW_ON_START_TIMES_KEY, SaturatingAdd(count, 1));
    return true;
}

// Covers the promotions member, not the argument of checkShowOnStart, so promotions must be filled
// before the rule is applied. The order of the titles counts too.
int CarouselView::GetPromotionsHashCode() const {
    std::string bundleIds;
    for (const auto& promotion : promotions) bundleIds += promotion->bundleId;
    return static_cast<int>(StableHash(bundleIds));
}

void CarouselView::ShowIfMustShowOnStart(NotifyCarouselShownOnStart carouselShownEvent,
                                         NotifyCarouselClosed carouselClosedEvent, float maxTimeout) {
    notifyShownOnStart = std::move(carouselShownEvent);
    notifyClosed = std::move(carouselClosedEvent);
    StartUp& startUp = ClassStartUp();
    startUp.showOnStartTimeout = maxTimeout;

    // Taking the flag lets one permission serve one request. If the view is already active or has
    // no promotions, the permission is spent and the answer is false.
    if (std::exchange(startUp.mustShowOnStart, false)) {
        showOnLoadIfMustShowOnStart = false;
        if (!IsActive() && !promotions.empty()) {
            AnswerRequest(true);
            ShowView(false);
            return;
        }
    } else if (promotions.empty()) {
        showOnLoadIfMustShowOnStart = true;
        CrossPromotionsHostSingleton::GetComponent().StartRoutine(ShowOnStartTimeout());
        return;
    }
    notifyClosed = nullptr;
    AnswerRequest(false);
}

void CarouselView::AnswerRequest(bool shown) {
    // Emptied before the call, so whichever of the load and the timeout comes second finds nothing
    // left to answer.
    if (const auto answer = std::exchange(notifyShownOnStart, nullptr)) answer(shown);
}

Routine CarouselView::ShowOnStartTimeout() {
    co_await Seconds(ClassStartUp().showOnStartTimeout);
    showOnLoadIfMustShowOnStart = false;
    AnswerRequest(false);
}

}  // namespace game
