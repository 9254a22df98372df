#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/background_jobs.h"
#include "engine/core/shared.h"
#include "engine/core/time.h"

namespace engine {

// A value that another thread is working out, for a routine to poll. It ends in one of three ways: with a result,
// cancelled, or faulted by an exception. Nothing here waits, and destroying a task cancels it. Main thread only.
template <class T>
class Task {
public:
    explicit Task(std::function<T(const std::stop_token&)> job) {
        stop = Shared<BackgroundJobs>().Start([outcome = outcome, job = std::move(job)](const std::stop_token& token) {
            try {
                outcome->result = job(token);
            } catch (const std::exception& error) {
                outcome->canceled = token.stop_requested();
                if (!outcome->canceled) outcome->exception = error.what();
            }
            outcome->finished = true;
        });
    }
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) = delete;
    ~Task() { Cancel(); }

    // Never in the frame in which the task was made, however quick the job is.
    bool IsCompleted() const { return FrameCount() > startFrame && outcome->finished; }
    bool IsCanceled() const { return IsCompleted() && outcome->canceled; }
    bool IsFaulted() const { return IsCompleted() && !outcome->canceled && !outcome->result; }
    // What the exception of a faulted task said.
    std::string Exception() const { return IsFaulted() ? outcome->exception : std::string(); }
    // Null until it has completed, and when it was cancelled or faulted.
    T* Result() const { return IsCompleted() && outcome->result ? &*outcome->result : nullptr; }

    // Asks the job to give up, which it does by throwing. One that finishes all the same keeps its result.
    void Cancel() { stop.request_stop(); }

private:
    // The worker's until `finished`.
    struct Outcome {
        std::optional<T> result;
        std::string exception;
        bool canceled = false;
        std::atomic<bool> finished = false;
    };

    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    std::stop_source stop{std::nostopstate};
    std::int64_t startFrame = FrameCount();
};

}  // namespace engine
