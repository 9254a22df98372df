/*
 * Decides when to ask the player for a rating, shows the pop-up and takes the answer. OnFrame runs
 * a state machine: enough play leads to PREPARESHOWING, where a calm screen and a game event open
 * the pop-up, and the buttons set _userAnswer, which lets it conclude. Without a rating it goes to
 * POSTPONED and comes round again after a delay; with one it ends at COMPLETED. Dates, counts and
 * flags are stored, so the course carries on in the next session.
 */
#include "game/services/rate_me_panel.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/tween.h"
#include "game/foundation/game_data.h"
#include "game/foundation/saturating.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/missions.h"

namespace game {
namespace {

constexpr const char* KeyFirstPlayDate = "RateMeFirstPlayDate";
constexpr const char* KeyLastShown = "RateMeLastShown";
constexpr const char* KeyNumSessions = "RateNumSessions";
constexpr const char* KeyPosponed = "RateMePosponed";
constexpr const char* KeyCompleted = "RateMeCompleted";
constexpr const char* KeyNumberTimesPopUpShown = "RateMeNumberTimesPopUpShown";

constexpr float kClosingSeconds = 0.6f;

// "2030-01-31 18:05:00".
std::string DateText(Ticks date) {
    const std::time_t seconds = date / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
    std::tm parts{};
    // Applies no time zone, and neither does timegm in StoredDate, so a local time is written and
    // read back unshifted.
    gmtime_r(&seconds, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Now when there is none; the earliest date, and so long past, when it can't be read.
Ticks StoredDate(const char* key) {
    const std::string text = Prefs().GetText(key);
    if (text.empty()) return LocalNow();
    std::tm parts{};
    if (!strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts)) return 0;
    return std::max<Ticks>(0, kUnixEpochTicks + timegm(&parts) * kTicksPerSecond);
}

bool HavePassed(int seconds, Ticks since) {
    return LocalNow() - since >= seconds * kTicksPerSecond;
}

void Unfold(const Object& panel) {
    for (Tween* tween : panel.GetAll<Tween>()) tween->PlayForward();
}

void Fold(const Object& panel) {
    for (Tween* tween : panel.GetAll<Tween>()) tween->PlayReverse();
}

}  // namespace

REGISTER_COMPONENT(RateMePanel);

EnumTable<RateMePanel::RateMeState> EnumNames(RateMePanel::RateMeState) {
    using enum RateMePanel::RateMeState;
    return {{"INIT", INIT},
            {"FIRSTDAY", FIRSTDAY},
            {"RESTDAYS", RESTDAYS},
            {"POSTPONED", POSTPONED},
            {"PREPARESHOWING", PREPARESHOWING},
            {"SHOWING", SHOWING},
            {"SHOWINGCOMPLETED", SHOWINGCOMPLETED},
            {"COMPLETED", COMPLETED}};
}

void RateMePanel::OnCreate() {
    // Goes back from now by the frames already run, so the start is the application's and not this
    // panel's. At 60 frames a second, 120 frames take off 2 seconds.
    applicationStart = UtcNow() - FrameCount() * kTicksPerSecond / std::lround(1 / kFrameSeconds);
    _completed = Prefs().GetInt(KeyCompleted) == 1;
    _postponed = Prefs().GetInt(KeyPosponed) == 1;
    _firstPlayDate = StoredDate(KeyFirstPlayDate);
    // IsFirstDay works from _firstPlayDate, so that date has to be read first.
    if (IsFirstDay()) _currentNumSessionsFirstDay = SaturatingAdd(Prefs().GetInt(KeyNumSessions), 1);
    _popUpLastShown = StoredDate(KeyLastShown);
    _numberTimesPopUpShown = Prefs().GetInt(KeyNumberTimesPopUpShown);
    // Fixes the first play date at once. On a first run StoredDate gives the present time, and
    // without this write the next start would take its own time for the first play.
    Save();
}

void RateMePanel::OnStart() {
    if (!Owner().Children().empty()) panelRateMe = Owner().Children().front();
    GameData::OnNewHighScoreAchieved().Add(this, &RateMePanel::OnNewHighScoreAchieved);
    GUIController::Instance()->OnPlayerOpenedBox.Add(this, &RateMePanel::OnPlayerOpenedMagicBox);
}

void RateMePanel::Save() const {
    Preferences& store = Prefs();
    store.SetText(KeyFirstPlayDate, DateText(_firstPlayDate));
    store.SetText(KeyLastShown, DateText(_popUpLastShown));
    store.SetInt(KeyNumSessions, _currentNumSessionsFirstDay);
    store.SetInt(KeyPosponed, _postponed ? 1 : 0);
    store.SetInt(KeyCompleted, _completed ? 1 : 0);
    store.SetInt(KeyNumberTimesPopUpShown, _numberTimesPopUpShown);
    store.Flush();
}

void RateMePanel::OnNewHighScoreAchieved() {
    if (GameData::LoadHighScore() >= rules._minScore) EventHappened("NewHighScore");
}

void RateMePanel::OnPlayerLeveledUp() {
    // The level compared here is the missions' score multiplier.
    if (Missions::Instance()->GetScoreMultiplyReward() >= rules._minPlayerLevel) EventHappened("LevelUp");
}

void RateMePanel::EventHappened(std::string label) {
    // Kept for Answer, which puts it first in the logged label.
    _analyticsLabel = std::move(label);
    EventHappened();
}

bool RateMePanel::IsFirstDay() const {
    // The day runs from the first play and not from midnight.
    return LocalNow() - _firstPlayDate < kTicksPerDay;
}

// Time in the background counts, which game time leaves out.
bool RateMePanel::CheckFirstDayShowConditions() const {
    const bool ranLongEnough = GameTime() >= static_cast<float>(rules._numSecondsFirstDay) ||
                               UtcNow() - applicationStart >= rules._numSecondsFirstDay * kTicksPerSecond;
    return _currentNumSessionsFirstDay >= rules._numSessionsFirstDay && ranLongEnough;
}

int RateMePanel::GetHoursSinceInstall() const {
    return static_cast<int>((LocalNow() - _firstPlayDate) / kTicksPerHour % 24);
}

void RateMePanel::OnFrame() {
    switch (_currentState) {
        case RateMeState::INIT:
            _currentState = StateAtStart();
            _eventHappened = false;
            break;
        case RateMeState::FIRSTDAY:
            if (!IsFirstDay()) _currentState = RateMeState::RESTDAYS;
            // IsFirstDay is asked again because PrepareIf could otherwise replace the RESTDAYS
            // just set with PREPARESHOWING in the same frame.
            PrepareIf(IsFirstDay() && CheckFirstDayShowConditions());
            break;
        case RateMeState::RESTDAYS:
            // Counts from the end of the first day: with a setting of 3600 this holds from 25
            // hours after the first play.
            PrepareIf(HavePassed(rules._secondsAfterFirstDay, _firstPlayDate + kTicksPerDay));
            break;
        case RateMeState::POSTPONED:
            PrepareIf(HavePassed(rules._secondsfterFirstDayPopUpShown, _popUpLastShown));
            break;
        case RateMeState::PREPARESHOWING:
            // HasBeenCalm has to come first, since it keeps its timer by running every frame.
            // Behind _eventHappened it would be skipped until an event came, and the calm time
            // would start only then.
            if (HasBeenCalm() && _eventHappened) _currentState = RateMeState::SHOWING;
            break;
        case RateMeState::SHOWING:
            // Takes the answer as it reads it, so one tap ends one showing. The _isOpen test below
            // keeps the pop-up from being opened, and counted, again each frame.
            if (std::exchange(_userAnswer, false)) {
                _currentState = RateMeState::SHOWINGCOMPLETED;
            } else if (!_isOpen) {
                OpenPopUp();
            }
            break;
        case RateMeState::SHOWINGCOMPLETED: Conclude(); break;
        case RateMeState::COMPLETED: break;
    }
}

RateMePanel::RateMeState RateMePanel::StateAtStart() const {
    // Tested before _postponed, because both flags are set for a player who rated after putting it
    // off earlier.
    if (_completed) return RateMeState::COMPLETED;
    if (_postponed) return RateMeState::POSTPONED;
    return IsFirstDay() ? RateMeState::FIRSTDAY : RateMeState::RESTDAYS;
}

void RateMePanel::PrepareIf(bool playedEnough) {
    if (playedEnough) {
        _currentState = RateMeState::PREPARESHOWING;
    } else {
        // An event that comes too early is thrown away, so the pop-up waits for a new one. Once in
        // PREPARESHOWING, an event is kept until the screen is calm.
        _eventHappened = false;
    }
}

bool RateMePanel::HasBeenCalm() {
    const GUIController& gui = *GUIController::Instance();
    const bool calm = (gui.IsPanelIni() || gui.IsPanelScore()) && !gui.IsPanelNews() && !gui.IsPanelReward();
    // The exchange gives the last frame's calm and stores this one's. The start time moves along
    // until the first calm frame and then stands still: calm from 10 seconds with a delay of 2
    // passes once the time is beyond 12. One frame that isn't calm starts the wait over.
    if (!std::exchange(_calmConditionsStart, calm)) _calmConditionsStartedTime = GameTime();
    return calm && GameTime() - _calmConditionsStartedTime > rules._calmConditionsDelay;
}

void RateMePanel::OpenPopUp() {
    // Counted and saved on opening, so a showing counts even if the game is closed before an
    // answer.
    _numberTimesPopUpShown = SaturatingAdd(_numberTimesPopUpShown, 1);
    Save();
    if (panelRateMe) panelRateMe->SetActive(true);
    Unfold(*MainPanel);
    _isOpen = true;
}

void RateMePanel::Conclude() {
    // Makes the next showing wait out the full calm delay again.
    _calmConditionsStart = false;
    // Rate has already saved _completed, so only the other branch needs to save.
    if (_completed) {
        _currentState = RateMeState::COMPLETED;
    } else {
        _postponed = true;
        _popUpLastShown = LocalNow();
        Save();
        _currentState = RateMeState::POSTPONED;
    }
    _isOpen = false;
    _eventHappened = false;
    StartRoutine(HidePopUp());
}

// A second tap on a closing panel must not answer the next showing.
Routine RateMePanel::HidePopUp() {
    co_await Seconds(kClosingSeconds);
    if (panelRateMe) panelRateMe->SetActive(false);
    _userAnswer = false;
}

void RateMePanel::CloseMainPanel() {
    Fold(*MainPanel);
}

void RateMePanel::OpenRatingPanel() {
    // Moving to the second panel is no answer yet: _userAnswer stays unset and the state stays
    // SHOWING until that panel is closed by one of its buttons.
    CloseMainPanel();
    Unfold(*RatingPanel);
}

void RateMePanel::OpenFeedbackPanel() {
    CloseMainPanel();
    Unfold(*FeedbackPanel);
}

void RateMePanel::Rate() {
    RateUs::OpenShop();
    // Set before the answer, since Conclude chooses between COMPLETED and POSTPONED by this flag.
    _completed = true;
    Save();
    Answer(*RatingPanel, "Yes_Yes");
}

void RateMePanel::CloseRatingPanel() {
    // The first word is the choice on the main panel and the second the one on the panel after it.
    // This ending leaves _completed unset, so the pop-up is postponed.
    Answer(*RatingPanel, "Yes_No");
}

void RateMePanel::Feedback() {
    GUICallbacks::Instance()->OnClickMail();
    Answer(*FeedbackPanel, "No_Yes");
}

void RateMePanel::CloseFeedbackPanel() {
    Answer(*FeedbackPanel, "No_No");
}

void RateMePanel::Answer(Object& panel, const std::string& action) {
    Fold(panel);
    _userAnswer = true;
    // The label joins the event, the number of showings and the hours: "LevelUp_2_5" is a second
    // showing after a level-up.
    Vantor::Bridge::logEventGoogleAnalytics(
        "PopUpRating", action,
        fmt::format("{}_{}_{}", _analyticsLabel, _numberTimesPopUpShown, GetHoursSinceInstall()));
}

void RateMePanel::RateFromSettings() {
    Vantor::Bridge::logEventGoogleAnalytics("RatingButton",
                                            std::to_string(Missions::Instance()->GetScoreMultiplyReward()), "Yes");
    RateUs::OpenShop();
}

void RateMePanel::Describe(Fields& fields) {
    FIELD(MainPanel);
    FIELD(FeedbackPanel);
    FIELD(RatingPanel);
    STATE(_currentState);
    STATE(_eventHappened);
    HANDLER(CloseMainPanel);
    HANDLER(OpenRatingPanel);
    HANDLER(OpenFeedbackPanel);
    HANDLER(Rate);
    HANDLER(CloseRatingPanel);
    HANDLER(Feedback);
    HANDLER(CloseFeedbackPanel);
    HANDLER(RateFromSettings);
}

}  // namespace game
