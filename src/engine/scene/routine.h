#pragma once

// A routine is a function that runs over several frames:
//
//     Routine Door::open(float seconds) {
//         for (float t = 0; t < seconds; t += FrameTime()) co_await NextFrame();
//     }
//     StartRoutine(open(2));
//
// Its first step runs inside the start call. It belongs to the component it was started on: it outlives that
// component's disabling and dies with its object's deactivation. A member function also dies with its own component.
// Take arguments by value, and make no routine of a capturing lambda.

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

struct Wait {
    enum class For { Frame, PhysicsStep, EndOfFrame };
    For what = For::Frame;
    float seconds = 0;
};

inline Wait NextFrame() {
    return {Wait::For::Frame};
}
inline Wait NextPhysicsStep() {
    return {Wait::For::PhysicsStep};
}
inline Wait EndOfFrame() {
    return {Wait::For::EndOfFrame};
}
// Resumes in the first later frame by which that much game time has passed.
inline Wait Seconds(float seconds) {
    return {Wait::For::Frame, seconds};
}

class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(coroutine, other.coroutine);
        return *this;
    }
    ~Routine() {
        if (coroutine) coroutine.destroy();
    }

    // Runs to the next wait. False once the routine has ended.
    bool Step();
    Wait Awaited() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

    std::coroutine_handle<promise_type> coroutine;
};

struct Routine::promise_type {
    promise_type() = default;
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Referable>
    explicit promise_type(const Self& self, const Args&...) : self(&self), isMember(true) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(Wait next) {
        wait = next;
        return {};
    }

    // `co_await other()` runs another routine as a part of this one.
    struct Nested {
        promise_type& outer;
        Routine routine;

        bool await_ready() { return !routine.Step(); }
        void await_suspend(std::coroutine_handle<>) { outer.inner = &routine; }
        void await_resume() {}
    };
    Nested await_transform(Routine routine) { return {*this, std::move(routine)}; }

    Wait wait;
    Routine* inner = nullptr;
    Ref<const Referable> self;
    bool isMember = false;
};

// Names one started routine. It reads as not running once that has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // From inside the routine itself, the running step finishes first.
    void Stop() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id(id) {}

    std::uint64_t id = 0;
};

}  // namespace engine
