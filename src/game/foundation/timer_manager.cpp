/*
 * Counts timers forward by the frame time while the player is running, and calls back those that
 * reach their time. A timer that has run out stays in the list until AfterFrame, which drops it
 * together with those whose owner is gone.
 */
#include "game/foundation/timer_manager.h"

#include "game/run/game_controller.h"

namespace game::Vantor::Timer {

Timer::Timer(float timeOut, TimeOutEventHandler timeOutCallback, bool isPeriodic)
    : timeOutCallback(std::move(timeOutCallback)), timeOut(timeOut), isPeriodic(isPeriodic) {}

void Timer::UpdateTimer(float deltaTime) {
    if (TimerOutOfDate()) return;
    timePassedSinceTimerStart += deltaTime;
    if (TimerOutOfDate()) onTimeOut();
}

void Timer::onTimeOut() {
    timeOutCallback();
    // Subtracting keeps the overshoot, so the beat does not drift: a 2 second timer that fires at
    // 2.2 begins its next period at 0.2.
    if (isPeriodic) timePassedSinceTimerStart -= timeOut;
}

REGISTER_COMPONENT(TimerManager);

void TimerManager::OnCreate() {
    Register(this);
}

void TimerManager::AddTimer(float timeOut, TimeOutEventHandler timeOutCallback, Component* timerOwner, bool periodic) {
    timers.push_back({timerOwner, std::make_shared<Timer>(timeOut, std::move(timeOutCallback), periodic)});
}

void TimerManager::RemoveAllTimersFrom(const Component* owner) {
    std::erase_if(timers, [owner](const OwnedTimer& each) { return each.owner.Get() == owner; });
}

void TimerManager::OnFrame() {
    if (GameController::Instance()->PlayerIsRunning()) updateAllTimers();
}

// By position, because callbacks add and remove timers.
void TimerManager::updateAllTimers() {
    for (std::size_t i = 0; i < timers.size(); ++i) {
        // A copy, since a callback that adds a timer may move the vector's storage.
        const OwnedTimer each = timers[i];
        if (each.owner) each.timer->UpdateTimer(FrameTime());
    }
}

void TimerManager::AfterFrame() {
    std::erase_if(timers, [](const OwnedTimer& each) { return !each.owner || each.timer->TimerOutOfDate(); });
}

}  // namespace game::Vantor::Timer
