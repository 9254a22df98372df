/*
 * Derives game time from the frame count in the shared GameClock, and calendar time from the
 * system clock or a pinned start. These functions only read the clocks; none advances them.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/shared.h"

namespace engine {
namespace {

constexpr std::int64_t kFramesPerSecond = 60;

// Counted from whole frames, so that no error piles up over a long game.
float FramesToSeconds(std::int64_t frames) {
    // A double holds the frame count exactly, where a float would start to lose single frames
    // above 16,777,216.
    return static_cast<float>(static_cast<double>(frames) / kFramesPerSecond);
}

Ticks SystemNow() {
    using TickLength = std::chrono::duration<Ticks, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<TickLength>(sinceEpoch).count();
}

}  // namespace

std::int64_t FrameCount() {
    return Shared<GameClock>().frame;
}

float GameTime() {
    return FramesToSeconds(FrameCount());
}

float TimeSinceSceneLoad() {
    return FramesToSeconds(FrameCount() - Shared<GameClock>().sceneLoadFrame);
}

float FrameTime() {
    return Shared<GameClock>().inPhysicsStep ? kPhysicsStepSeconds : kFrameSeconds;
}

float PictureTime() {
    return Shared<GameClock>().pictureSeconds;
}

Ticks UtcNow() {
    const WallClock& clock = Shared<WallClock>();
    // Multiplying before dividing keeps the ticks exact: 90 frames give 900,000,000 / 60 =
    // 15,000,000 ticks, or 1.5 seconds.
    const Ticks now =
        clock.pinnedStart ? *clock.pinnedStart + FrameCount() * kTicksPerSecond / kFramesPerSecond : SystemNow();
    return std::clamp<Ticks>(now + clock.offset, 0, kMaxTicks);
}

Ticks LocalNow() {
    return ToLocal(UtcNow());
}

Ticks ToLocal(Ticks utc) {
    const std::time_t seconds = (utc - kUnixEpochTicks) / kTicksPerSecond;
    std::tm local{};
    // A time that the C library can't convert comes back unchanged, as UTC.
    if (!localtime_r(&seconds, &local)) return utc;
    return utc + local.tm_gmtoff * kTicksPerSecond;
}

}  // namespace engine
