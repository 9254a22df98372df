#pragma once

#include <functional>

#include "game/prelude.h"

namespace game {

// Carries actions from other threads into the frame loop. Once Initialize has run on the main thread, the queueing
// operations are safe on any.
class VantorMediationEvents final : public Component {
public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 8;

    static void Initialize();
    // Null before Initialize, and once the dispatcher has been disabled.
    static VantorMediationEvents* Current();
    // Runs the action in the dispatcher's next frame, or once that many seconds of game time have passed.
    static void QueueOnMainThread(Action action, float time = 0);
    // Runs the action on another thread, first waiting until fewer than maxThreads are at work. What it throws is
    // logged, and goes no further.
    static void RunAsync(Action action);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace game
