#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

// Runs each job on a thread of its own, as PendingWork. As it is destroyed, it asks them all to stop and waits.
class BackgroundJobs {
public:
    using Job = std::function<void(const std::stop_token&)>;

    // The result asks that job to stop. Safe on any thread.
    std::stop_source Start(Job job);

private:
    struct Worker {
        std::atomic<bool> finished = false;
        std::jthread thread;
    };

    std::mutex mutex;
    std::list<Worker> workers;
};

}  // namespace engine
