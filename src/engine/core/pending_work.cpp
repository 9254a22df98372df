/*
 * Keeps one process-wide count of unfinished jobs, which WaitForAll watches until it reaches zero.
 * A new PendingWork builds a Job that adds one; copies share it, and the count drops when the last
 * of them is destroyed.
 */
#include "engine/core/pending_work.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {
namespace {

// Only the jobs of the current round are counted; a wait that runs out begins a new round.
struct Tally {
    std::mutex mutex;
    std::condition_variable finished;
    std::uint64_t round = 0;
    int open = 0;
};

Tally& TheTally() {
    static Tally tally;
    return tally;
}

}  // namespace

struct PendingWork::Job {
    Job() {
        Tally& tally = TheTally();
        const std::scoped_lock lock(tally.mutex);
        round = tally.round;
        ++tally.open;
    }
    ~Job() {
        Tally& tally = TheTally();
        const std::scoped_lock lock(tally.mutex);
        // A job from an abandoned round must not lower the count of the new one, which started
        // again from 0.
        if (round == tally.round && --tally.open == 0) tally.finished.notify_all();
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    std::uint64_t round;
};

PendingWork::PendingWork() : job(std::make_shared<Job>()) {}

void PendingWork::WaitForAll(std::chrono::milliseconds limit) {
    Tally& tally = TheTally();
    std::unique_lock lock(tally.mutex);
    if (tally.open == 0 || tally.finished.wait_for(lock, limit, [&tally] { return tally.open == 0; })) return;
    ++tally.round;
    tally.open = 0;
}

}  // namespace engine
