#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/prelude.h"

namespace game::Vantor::Timer {

using TimeOutEventHandler = std::function<void()>;

class Timer {
public:
    Timer(float timeOut, TimeOutEventHandler timeOutCallback, bool isPeriodic);

    // Calls back at most once, however long the step.
    void UpdateTimer(float deltaTime);
    bool TimerOutOfDate() const { return timeOut <= timePassedSinceTimerStart; }

private:
    void onTimeOut();

    TimeOutEventHandler timeOutCallback;
    float timeOut;
    float timePassedSinceTimerStart = 0;
    bool isPeriodic;
};

// Countdowns that advance only while the player is running, so that a pause or a crash freezes them.
class TimerManager final : public Component, public Singleton<TimerManager> {
public:
    // A timer ends with its owner. One of 0 seconds or less never calls back.
    void AddTimer(float timeOut, TimeOutEventHandler timeOutCallback, Component* timerOwner, bool periodic = false);
    void RemoveAllTimersFrom(const Component* owner);

private:
    struct OwnedTimer {
        Ref<Component> owner;
        std::shared_ptr<Timer> timer;  // shared with the walk, since a callback may remove its own timer
    };

    void OnCreate() override;
    void OnFrame() override;
    void AfterFrame() override;

    void updateAllTimers();

    std::vector<OwnedTimer> timers;
};

}  // namespace game::Vantor::Timer
