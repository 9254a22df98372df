/*
 * Runs jobs on their own threads and drops finished workers whenever another job starts.
 */
#include "engine/core/background_jobs.h"

#include <optional>

#include "engine/core/pending_work.h"

namespace engine {

std::stop_source BackgroundJobs::Start(Job job) {
    const std::scoped_lock lock(mutex);
    workers.remove_if([](const Worker& worker) { return worker.finished.load(); });
    Worker& worker = workers.emplace_back();
    worker.thread = std::jthread(
        [&worker, job = std::move(job), pending = std::optional(PendingWork())](const std::stop_token& stop) mutable {
            job(stop);
            pending.reset();
            // Last touch of the worker: a later Start may now join and destroy it.
            worker.finished = true;
        });
    return worker.thread.get_stop_source();
}

}  // namespace engine
