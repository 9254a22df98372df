/*
 * Carries actions between threads: work queued from elsewhere runs in OnFrame, and RunAsync sends
 * work to a limited number of background threads. The queues, the clock copy and the thread count
 * live in one shared Dispatch, while the component empties the queues each frame. Each queue and
 * the count has its own mutex, held just long enough to change the data and not while an action
 * runs. Initialize must have created the component before queued actions can run.
 */
#include "game/services/vantor_mediation_events.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "engine/core/background_jobs.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace game {
namespace {

using Action = VantorMediationEvents::Action;

struct DelayedQueueItem {
    float time;
    Action action;
};

struct Dispatch : Referable {
    Dispatch() {
        Shared<FrameEvents>().OnBegin.Add(this, [this] { now = GameTime(); });
    }

    // Swaps the list out under the lock, so the actions run unlocked. One that queues another
    // without delay does not deadlock, and the new one waits for the next frame.
    std::vector<Action> TakeActions() {
        const std::scoped_lock lock(actionsMutex);
        return std::exchange(_actions, {});
    }

    std::vector<Action> TakeDue() {
        const std::scoped_lock lock(delayedMutex);
        std::vector<Action> due;
        // Splits the list and keeps the order in both parts. With now at 10, an item timed 9.5 is
        // returned and one timed 12 goes back.
        for (DelayedQueueItem& item : std::exchange(_delayed, {})) {
            if (item.time <= now) {
                due.push_back(std::move(item.action));
            } else {
                _delayed.push_back(std::move(item));
            }
        }
        return due;
    }

    // Waits, on the caller's thread, until fewer than maxThreads actions are at work.
    void TakeThread() {
        std::unique_lock lock(threadsMutex);
        threadFreed.wait(lock, [this] { return numThreads < VantorMediationEvents::maxThreads; });
        ++numThreads;
    }

    void GiveBackThread() {
        {
            const std::scoped_lock lock(threadsMutex);
            --numThreads;
        }
        // One wake-up is enough, because each finished action frees one place.
        threadFreed.notify_one();
    }

    bool initialized = false;
    Ref<VantorMediationEvents> _current;

    std::atomic<float> now = GameTime();  // the game's clock, for threads that may not read it
    std::mutex actionsMutex;
    std::vector<Action> _actions;
    std::mutex delayedMutex;
    std::vector<DelayedQueueItem> _delayed;
    std::mutex threadsMutex;
    std::condition_variable threadFreed;
    int numThreads = 0;   // background actions at work
    BackgroundJobs jobs;  // last, so that its threads end before what they use
};

}  // namespace

REGISTER_COMPONENT(VantorMediationEvents);

void VantorMediationEvents::Initialize() {
    if (!Shared<Dispatch>().initialized) Object::Create("VantorMediationEvents").Add<VantorMediationEvents>();
}

VantorMediationEvents* VantorMediationEvents::Current() {
    return Shared<Dispatch>()._current;
}

void VantorMediationEvents::QueueOnMainThread(Action action, float time) {
    auto& dispatch = Shared<Dispatch>();
    if (time == 0) {
        const std::scoped_lock lock(dispatch.actionsMutex);
        dispatch._actions.push_back(std::move(action));
    } else {
        const std::scoped_lock lock(dispatch.delayedMutex);
        // The delay counts from the clock copy taken at the start of the frame: with now at 10 and
        // a time of 2.5, the action is due once now reaches 12.5.
        dispatch._delayed.push_back({dispatch.now + time, std::move(action)});
    }
}

void VantorMediationEvents::RunAsync(Action action) {
    auto& dispatch = Shared<Dispatch>();
    // The place is taken before the job starts, so a call from the main thread holds up the frame
    // while all places are busy.
    dispatch.TakeThread();
    dispatch.jobs.Start([&dispatch, action = std::move(action)](const std::stop_token&) {
        // Both handlers let control reach GiveBackThread. An exception that skipped it would lose
        // a place for good, and after maxThreads of those RunAsync would wait forever.
        try {
            action();
        } catch (const std::exception& error) {
            LogWarning("A background action failed: {}", error.what());
        } catch (...) {
            LogWarning("A background action failed with something that is not an exception");
        }
        dispatch.GiveBackThread();
    });
}

void VantorMediationEvents::OnCreate() {
    auto& dispatch = Shared<Dispatch>();
    dispatch._current = this;
    dispatch.initialized = true;
    Owner().KeepAcrossScenes();
}

void VantorMediationEvents::OnDisable() {
    // The test keeps an older component from clearing the pointer to a newer one.
    if (Current() == this) Shared<Dispatch>()._current = nullptr;
}

void VantorMediationEvents::OnFrame() {
    auto& dispatch = Shared<Dispatch>();
    for (const Action& action : dispatch.TakeActions()) action();
    for (const Action& action : dispatch.TakeDue()) action();
}

}  // namespace game
