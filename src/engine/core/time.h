#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// A game frame and a physics step have these lengths on any display, because much of a game counts per frame.
inline constexpr float kFrameSeconds = 1.0f / 60;
inline constexpr float kPhysicsStepSeconds = 0.02f;

struct GameClock {
    std::int64_t frame = 0;        // frames begun; the first frame is 1
    std::int64_t physicsStep = 0;  // steps begun
    std::int64_t sceneLoadFrame = 0;
    bool inPhysicsStep = false;
    float pictureSeconds = kFrameSeconds;
};

std::int64_t FrameCount();
// Seconds of game time since the application started.
float GameTime();
float TimeSinceSceneLoad();
// The length of this frame, or of this step inside a physics callback.
float FrameTime();
// The real time between the last two drawn pictures: what a frame-rate meter measures.
float PictureTime();

// Calendar time in ticks of 100 ns since 1 January of year 1.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
inline constexpr Ticks kUnixEpochTicks = 719'162 * kTicksPerDay;
// The last tick of the year 9999.
inline constexpr Ticks kMaxTicks = 3'652'059 * kTicksPerDay - 1;

// The system's clock, unless it is pinned: then it starts at that instant and moves with game time.
struct WallClock {
    std::optional<Ticks> pinnedStart;
    Ticks offset = 0;
};

Ticks UtcNow();
// What a clock on the wall reads in the zone that TZ names, daylight saving included.
Ticks LocalNow();
Ticks ToLocal(Ticks utc);

}  // namespace engine
