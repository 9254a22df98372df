#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Stands for a job handed to another thread, from the moment it is queued until its result is ready for the main
// thread. A game never waits for one; a tool that wants runs to repeat waits between frames. Copies are one job.
class PendingWork {
public:
    PendingWork();

    // Waits for the jobs begun since the last call. One that outlasts the limit is not waited for again.
    static void WaitForAll(std::chrono::milliseconds limit);

private:
    struct Job;
    std::shared_ptr<Job> job;
};

}  // namespace engine
