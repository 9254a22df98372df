#pragma once

// The phone's side of the running application: a UI thread beside the game's main thread, and a queue each way.
//
// Both queues move only between frames. What a frame posts reaches the UI thread when that frame ends, and the answers
// are there as the next begins (later on a busy machine, unless a tool waits for the PendingWork).

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/pending_work.h"
#include "engine/core/shared.h"

namespace phone {

class Activity : public engine::Referable {
public:
    using Task = std::function<void()>;

    Activity();
    static Activity& Current() { return engine::Shared<Activity>(); }

    // From the main thread. Tasks run in the order they were posted.
    void runOnUiThread(Task task);
    // From the UI thread. The task runs as a frame begins.
    void RunOnMainThread(Task task);
    // From the main thread: runs the task there as the frame after this one begins.
    void RunNextFrame(Task task);
    // Ends the UI thread, once it has run what was handed over to it.
    void Finish() { uiThread = {}; }

private:
    struct Batch {
        std::vector<Task> tasks;
        engine::PendingWork pending;
    };

    void HandOver();
    void Serve(const std::stop_token& stop);
    void RunDue();

    // Until the frame ends.
    std::vector<Task> posted;
    std::vector<Task> deferred;

    std::mutex mutex;  // guards the two queues
    std::deque<Batch> forUiThread;
    std::vector<Task> forMainThread;
    std::condition_variable_any handedOver;
    std::jthread uiThread;
};

}  // namespace phone
