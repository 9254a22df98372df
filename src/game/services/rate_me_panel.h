#pragma once

#include <string>

#include "game/prelude.h"

namespace game {

// Opens the game's page in the store.
class RateUs final : public Component {
public:
    int appID = 0;  // in the iPhone store

    static void OpenShop();
    // Looks appID up at the setting store.lookup.
    Routine getAppInfo();
    // The same, and then opens the review page.
    Routine OpenAppUrl();

    void Describe(Fields& fields) override;

private:
    Routine LookUp(bool thenReview);
};

// Asks whether the player likes the game, and then for a rating or for feedback. It waits until they have played
// enough, then for something pleasant to happen, then for a calm moment. Its object's first child is the pop-up.
class RateMePanel final : public Component {
public:
    enum class RateMeState {
        INIT,
        FIRSTDAY,
        RESTDAYS,
        POSTPONED,
        PREPARESHOWING,
        SHOWING,
        SHOWINGCOMPLETED,
        COMPLETED
    };

    // Each carries a scale tween and an alpha tween, which open it.
    Ref<Object> MainPanel, FeedbackPanel, RatingPanel;

    // Pleasant events. One that comes before the player has played enough is forgotten.
    void OnNewHighScoreAchieved();
    void OnPlayerOpenedMagicBox() { EventHappened("MagicBox"); }
    void OnPlayerLeveledUp();
    void EventHappened(std::string label);
    void EventHappened() { _eventHappened = true; }

    void OnDataReceived() { rules = {}; }
    bool CheckFirstDayShowConditions() const;
    // The hours of the clock, 0 to 23: whole days are left out.
    int GetHoursSinceInstall() const;

    // Buttons.
    void CloseMainPanel();
    void OpenRatingPanel();
    void OpenFeedbackPanel();
    void Rate();
    void CloseRatingPanel();
    void Feedback();
    void CloseFeedbackPanel();
    void RateFromSettings();

    void Describe(Fields& fields) override;

private:
    struct Rules {
        int _numSessionsFirstDay = 2;
        int _numSecondsFirstDay = 240;
        int _secondsAfterFirstDay = 0;
        int _secondsfterFirstDayPopUpShown = 172800;
        float _calmConditionsDelay = 0.3f;  // seconds
        int _minPlayerLevel = 4;
        int _minScore = 15000;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Save() const;
    bool IsFirstDay() const;
    RateMeState StateAtStart() const;
    void PrepareIf(bool playedEnough);
    bool HasBeenCalm();
    void OpenPopUp();
    void Answer(Object& panel, const std::string& action);
    void Conclude();
    Routine HidePopUp();

    Rules rules;
    Ref<Object> panelRateMe;

    // Stored. The dates are local time.
    Ticks _firstPlayDate = 0;
    Ticks _popUpLastShown = 0;
    int _currentNumSessionsFirstDay = 0;
    int _numberTimesPopUpShown = 0;
    bool _postponed = false;
    bool _completed = false;

    RateMeState _currentState = RateMeState::INIT;
    Ticks applicationStart = 0;  // UTC
    bool _calmConditionsStart = false;
    float _calmConditionsStartedTime = 0;
    bool _eventHappened = false;
    bool _userAnswer = false;
    bool _isOpen = false;
    std::string _analyticsLabel = "TEST";
};

}  // namespace game
