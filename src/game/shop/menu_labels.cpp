/*
 * Keeps three pieces of menu text and buttons current: the free box countdown, a delayed promotion
 * button and the remainders behind mission texts. Countdown and remainders are rebuilt from the
 * shop and mission state each frame, while the button is decided once after its start.
 */
#include "game/shop/menu_labels.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_controller.h"
#include "game/shop/missions.h"
#include "game/shop/shop_character.h"
#include "phone/platform.h"

namespace game {
namespace {

constexpr float kPromoDelaySeconds = 3;

std::string removePregressTextFrom(const std::string& text) {
    // Cuts off the remainder added by an earlier pass. Text without a colon comes back whole,
    // because substr then runs to the end.
    return text.substr(0, text.find(':'));
}

// As 12.500.
std::string GroupThousands(int number) {
    std::string text = std::to_string(number);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234.567, then 1.234.567. The signed size lets numbers of up to three digits skip
    // the loop.
    for (auto at = std::ssize(text) - 3; at > 0; at -= 3) text.insert(at, ".");
    return text;
}

}  // namespace

REGISTER_COMPONENT(BoxTimer);

std::string BoxTimer::CountdownText(Ticks seconds) {
    // A moment already past shows as 00:00. Hours are not wrapped into days: 90061 seconds give
    // 25:01:01.
    seconds = std::max<Ticks>(seconds, 0);
    const std::string withinHour = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    return seconds < 3600 ? withinHour : fmt::format("{:02}:{}", seconds / 3600, withinHour);
}

void BoxTimer::updateTimer() {
    const ShopCharacter& shop = *ShopCharacter::Instance();
    Label& label = *Get<Label>();
    const bool available = shop.IsFreeBoxAvailable();
    label.SetEnabled(!available);
    if (available) {
        GUIController::Instance()->EnableFreeBoxBtt();
        return;
    }
    const Ticks periodEnd = shop.GetNextFreeBoxResetTime();
    // Once the period's boxes are used up, just the end of the period helps. Otherwise the earlier
    // moment counts: a box due in 40 minutes and a period ending in 25 show 25:00.
    const Ticks next = shop.MaxFreeBoxes() ? periodEnd : std::min(shop.GetNextFreeBoxTime(), periodEnd);
    label.SetText(CountdownText((next - UtcNow()) / kTicksPerSecond));
}

REGISTER_COMPONENT(FreeGameDisplay);

void FreeGameDisplay::OnCreate() {
    bttFreeGame->SetActive(false);
}

void FreeGameDisplay::OnStart() {
    StartRoutine(WaitingForPromo());
}

Routine FreeGameDisplay::WaitingForPromo() {
    co_await Seconds(kPromoDelaySeconds);
    // Asked once, after the wait; a device that comes online later does not bring the button up by
    // itself.
    if (phone::IsOnline()) bttFreeGame->SetActive(true);
}

void FreeGameDisplay::Describe(Fields& fields) {
    FIELD(bttFreeGame);
}

REGISTER_COMPONENT(MenuGameplayMissionUpdater);

void MenuGameplayMissionUpdater::updateMissionTexts() {
    const Missions* missions = Missions::Instance();
    if (!missions || missions->AllMissionsDone()) return;
    const std::string& progressText = Translate("TEXTOS/MISSION_PROGRESS");
    // The index advances with the labels, so their order in the list has to match the order of the
    // group's missions.
    for (int index = missions->GetFirstMissionInGroup(); Label * label : missionLabels) {
        std::string text = removePregressTextFrom(label->Text());
        if (ShowsRemainder(index)) {
            // Progress can pass the objective, so the result is held at 0 or more. An objective of
            // 1500 with 249.5 done leaves 1250.5, shown as 1.250.
            const double left = missions->GetMissionObjective(index) - double{missions->GetMissionProgress(index)};
            text += ": " + FormatText(progressText, GroupThousands(std::max(TruncateToInt(left), 0)));
        }
        label->SetText(std::move(text));
        ++index;
    }
}

bool MenuGameplayMissionUpdater::ShowsRemainder(int mission) const {
    const Missions& missions = *Missions::Instance();
    if (missions.IsOneActionMission(mission) || (missions.IsOneRaceMission(mission) && !showOneRaceMissions))
        return false;
    // A mission with an objective of 1 has no count worth showing, and a finished one keeps its
    // bare text.
    return missions.GetMissionObjective(mission) > 1 && !missions.IsMissionDone(mission);
}

void MenuGameplayMissionUpdater::Describe(Fields& fields) {
    FIELD(missionLabels);
    FIELD(showOneRaceMissions);
}

}  // namespace game
