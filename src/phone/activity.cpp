/*
 * Gathers tasks in plain vectors during a frame, which HandOver empties under the lock at its end:
 * posted ones become one batch for Serve, and deferred ones join the queue that RunDue takes.
 */
#include "phone/activity.h"

#include <utility>

#include "engine/scene/world.h"

namespace phone {

// uiThread is declared last, so the mutex and the queues exist before it starts.
Activity::Activity() : uiThread([this](const std::stop_token& stop) { Serve(stop); }) {
    engine::FrameEvents& events = engine::Shared<engine::FrameEvents>();
    events.OnBegin.Add(this, &Activity::RunDue);
    events.OnEnd.Add(this, &Activity::HandOver);
}

void Activity::runOnUiThread(Task task) {
    posted.push_back(std::move(task));
}

void Activity::RunNextFrame(Task task) {
    deferred.push_back(std::move(task));
}

void Activity::RunOnMainThread(Task task) {
    const std::scoped_lock lock(mutex);
    forMainThread.push_back(std::move(task));
}

void Activity::HandOver() {
    for (Task& task : std::exchange(deferred, {})) RunOnMainThread(std::move(task));
    if (posted.empty()) return;
    const std::scoped_lock lock(mutex);
    forUiThread.push_back({std::exchange(posted, {}), engine::PendingWork()});
    handedOver.notify_one();
}

void Activity::Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (handedOver.wait(lock, stop, [this] { return !forUiThread.empty(); })) {
        const Batch batch = std::move(forUiThread.front());
        forUiThread.pop_front();
        // Unlocked while the tasks run, so that they can call RunOnMainThread, which takes the
        // same mutex.
        lock.unlock();
        for (const Task& task : batch.tasks) task();
        lock.lock();
    }
}

void Activity::RunDue() {
    std::vector<Task> due;
    {
        const std::scoped_lock lock(mutex);
        due.swap(forMainThread);
    }
    // The queue was swapped out first, so a task added meanwhile waits for the next frame.
    for (const Task& task : due) task();
}

}  // namespace phone
