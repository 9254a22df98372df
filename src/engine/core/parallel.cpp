/*
 * Spreads numbered jobs over short-lived std::async threads and brings an exception from a job
 * back to the caller. In RunInParallel the threads and the caller draw indexes from one atomic
 * counter. In MakeInParallel the caller makes nothing: workers queue the indexes they have made,
 * the caller takes each one and gives its weight back, and one mutex with one condition variable
 * guards what both sides share. The last two functions tune glibc's allocator and do nothing
 * elsewhere.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

constexpr std::size_t kMostThreads = 6;

// hardware_concurrency may answer 0, hence the 1U. With 8 hardware threads, 20 jobs get 6 threads,
// 3 jobs get 3 and no jobs get none.
std::size_t ThreadsFor(std::size_t count) {
    return std::min({count, kMostThreads, std::size_t{std::max(1U, std::thread::hardware_concurrency())}});
}

}  // namespace

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) job(index);
    };
    std::vector<std::future<void>> others;
    for (std::size_t i = 1; i < ThreadsFor(count); ++i) others.push_back(std::async(std::launch::async, work));
    work();
    // If work() above throws, this is skipped, but the destructors of the async futures still
    // wait, so `next` and `job` outlive the threads that use them.
    for (auto& other : others) other.get();
}

void MakeInParallel(std::size_t count, std::size_t budget, const std::function<std::size_t(std::size_t)>& weight,
                    const std::function<void(std::size_t)>& make, const std::function<void(std::size_t)>& take) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> begun(count, false);
    std::size_t inHand = 0;     // the weight of the jobs begun and not yet taken
    std::size_t beginning = 0;  // no job before this one is still to begin
    std::deque<std::size_t> made;
    std::exception_ptr failure;

    // The earliest job that is still to begin and fits; count when none does yet.
    const auto nextThatFits = [&] {
        for (std::size_t i = beginning; i < count; ++i) {
            // With budget 10 and weights 6, 8, 3, job 0 begins, job 1 would make 14 and is passed
            // over, and job 2 makes 9 and begins. Job 1 follows once enough weight is given back.
            if (!begun[i] && (inHand == 0 || inHand + weight(i) <= budget)) return i;
        }
        return count;
    };
    const auto work = [&] {
        std::unique_lock lock(mutex);
        while (!failure) {
            while (beginning < count && begun[beginning]) ++beginning;
            if (beginning == count) return;
            const std::size_t index = nextThatFits();
            if (index == count) {
                changed.wait(lock);
                continue;
            }
            begun[index] = true;
            inHand += weight(index);
            lock.unlock();
            try {
                make(index);
                lock.lock();
                made.push_back(index);
            } catch (...) {
                lock.lock();
                if (!failure) failure = std::current_exception();
            }
            changed.notify_all();
        }
    };

    std::vector<std::future<void>> workers;
    for (std::size_t i = 0; i < ThreadsFor(count); ++i) workers.push_back(std::async(std::launch::async, work));
    for (std::size_t taken = 0; taken < count; ++taken) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !made.empty() || failure; });
        if (failure) break;
        const std::size_t index = made.front();
        made.pop_front();
        lock.unlock();
        try {
            take(index);
        } catch (...) {
            // Workers waiting for room must wake and see the failure, or the get() calls below
            // would never return. Leaving the loop body releases the lock before they are joined.
            lock.lock();
            if (!failure) failure = std::current_exception();
            changed.notify_all();
            break;
        }
        lock.lock();
        inHand -= weight(index);
        changed.notify_all();
    }
    for (auto& worker : workers) worker.get();
    if (failure) std::rethrow_exception(failure);
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void ReturnLargeBlocksAtOnce() {
#ifdef __GLIBC__
    // Setting the bar also keeps the one for trimming where it is.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

}  // namespace engine
