/*
 * Collects picture times and, once a group is full, lets its median move the scale by up to one
 * step.
 */
#include "engine/render/resolution_governor.h"

#include <algorithm>

namespace engine {

void ResolutionGovernor::Record(double milliseconds, int windowWidth) {
    // A window 720 wide gives 0.75; one 400 wide gives 1.35, held to 1.
    const float least = std::min(1.0f, std::max(0.5f, static_cast<float>(kFewestPixelsAcross) / windowWidth));
    scale = std::max(scale, least);
    times[recorded++] = milliseconds;
    if (recorded < kPicturesJudged) return;
    recorded = 0;
    std::ranges::nth_element(times, times.begin() + kPicturesJudged / 2);
    const double typical = times[kPicturesJudged / 2];
    if (typical > kStrained) {
        scale = std::max(scale - kStep, least);
    } else if (typical < kRelaxed) {
        scale = std::min(scale + kStep, 1.0f);
    }
}

}  // namespace engine
