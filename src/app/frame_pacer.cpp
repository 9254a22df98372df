#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace app {
namespace {

// A display near 60 Hz is taken to be exactly that: running a little fast or slow can't be seen, but a doubled or
// dropped frame now and then can.
constexpr double kTolerance = 0.1;

}  // namespace

int FramePacer::FramesDue(double elapsed) {
    const double frames = elapsed / engine::kFrameSeconds;
    owed += std::abs(frames - 1) < kTolerance ? 1 : frames;
    const double due = std::floor(owed);
    owed -= due;
    return static_cast<int>(std::min<double>(due, kMostFrames));
}

double FramePacer::SecondsToNextFrame() const {
    return (1 - owed) * engine::kFrameSeconds;
}

}  // namespace app
