#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs job(0) to job(count - 1) on a few threads, and returns when all are done. What a job throws is thrown here.
// For the heavy arithmetic of loading: a job must touch nothing of the world.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job);

// Runs make(0) to make(count - 1) on a few other threads, and take(i) on this one as soon as make(i) is done, in the
// order they finish. So that what is made and not yet taken stays small, a job is begun only while the weight of those
// begun and not yet taken stays within `budget`; the earliest of those that fit goes first, and one heavier than the
// budget waits until it can go alone. What make or take throws is thrown here, once the jobs begun are done.
void MakeInParallel(std::size_t count, std::size_t budget, const std::function<std::size_t(std::size_t)>& weight,
                    const std::function<void(std::size_t)>& make, const std::function<void(std::size_t)>& take);

// The allocator keeps what jobs on other threads have freed for those threads; this gives it back to the system. It
// takes a few milliseconds, so it is for the end of a large batch, such as what a new scene first loads and draws.
void ReturnFreedMemory();
// Large blocks, such as decoded pictures, then go back to the system as soon as they are freed, and what other threads
// free is given back too, rather than kept in their arenas for good. For the start of the process: left to itself, the
// allocator raises that bar each time a large block is freed, until nearly everything stays.
void ReturnLargeBlocksAtOnce();

}  // namespace engine
