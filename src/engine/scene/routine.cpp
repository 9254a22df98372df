/*
 * Runs coroutines a step at a time. Each entry in the scheduler's list notes what it waits for and
 * the count at which it is due, and Resume steps those whose moment and count have come. Within a
 * step, the innermost nested routine goes first. Ended entries stay in the list until Sweep, so
 * stopping is possible in the middle of a pass.
 */
#include "engine/scene/routine.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/routine_scheduler.h"

namespace engine {
namespace {

// The result is at least 1, so a wait cannot end in the frame it began. 2.0 frames give
// ceil(1.999) = 2, 2.5 give 3 and 0 gives 1. The cap keeps the cast in range.
std::int64_t FramesToWait(float seconds) {
    // The slack keeps a wait of a whole number of frames from being rounded up to one more.
    const double frames = std::ceil(static_cast<double>(seconds) / kFrameSeconds - 1e-3);
    return frames > 1 ? static_cast<std::int64_t>(std::min(frames, 1e15)) : 1;
}

}  // namespace

bool Routine::Step() {
    promise_type& promise = coroutine.promise();
    if (promise.isMember && !promise.self) return false;
    if (promise.inner && promise.inner->Step()) return true;
    // Cleared before resuming, because resuming destroys the awaiter that owns the inner routine,
    // and may set a new one.
    promise.inner = nullptr;
    coroutine.resume();
    return !coroutine.done();
}

Wait Routine::Awaited() const {
    const promise_type& promise = coroutine.promise();
    return promise.inner ? promise.inner->Awaited() : promise.wait;
}

bool RoutineHandle::IsRunning() const {
    return Shared<RoutineScheduler>().IsRunning(id);
}

void RoutineHandle::Stop() const {
    Shared<RoutineScheduler>().Stop(id);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    Running& entry = running.emplace_back(Running{++lastId, &owner, std::move(name), std::move(routine)});
    // This step may start further routines; a std::list keeps `entry` valid meanwhile.
    Step(entry);
    return RoutineHandle(entry.id);
}

void RoutineScheduler::Stop(const Component& owner, std::optional<std::string_view> name) {
    for (Running& entry : running) {
        if (entry.owner == &owner && (!name || entry.name == *name)) entry.ended = true;
    }
}

void RoutineScheduler::Stop(std::uint64_t id) {
    const auto found = std::ranges::find(running, id, &Running::id);
    if (found != running.end()) found->ended = true;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const auto found = std::ranges::find(running, id, &Running::id);
    return found != running.end() && !found->ended;
}

void RoutineScheduler::Resume(Wait::For moment) {
    const GameClock& clock = Shared<GameClock>();
    // A routine that waits again during this pass gets a due above `now`, so it is not stepped
    // twice: at frame end 5 it is put off to 6.
    const std::int64_t now = moment == Wait::For::Frame         ? clock.frame
                             : moment == Wait::For::PhysicsStep ? clock.physicsStep
                                                                : ++frameEnds;
    for (Running& entry : running) {
        if (!entry.ended && entry.awaited == moment && entry.due <= now) Step(entry);
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(running, [](const Running& entry) { return entry.ended; });
}

void RoutineScheduler::Step(Running& entry) {
    if (!entry.owner || !entry.routine.Step()) {
        entry.ended = true;
        return;
    }
    const GameClock& clock = Shared<GameClock>();
    const Wait wait = entry.routine.Awaited();
    entry.awaited = wait.what;
    switch (wait.what) {
        case Wait::For::Frame: entry.due = clock.frame + FramesToWait(wait.seconds); break;
        case Wait::For::PhysicsStep: entry.due = clock.physicsStep + 1; break;
        case Wait::For::EndOfFrame: entry.due = frameEnds + 1; break;
    }
}

}  // namespace engine
