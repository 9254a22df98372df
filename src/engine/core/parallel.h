#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs job(0) to job(count - 1) on a few threads, and returns when all are done. What a job throws is thrown here.
// For the heavy arithmetic of loading: a job must touch nothing of the world.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace engine
