/*
 * Feeds the pacer the time between pictures and checks how many game frames it asks for.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FramePacer, RunsSixtyFramesASecondOnAnyDisplay) {
    for (const int rate : {20, 30, 50, 60, 75, 144, 240}) {
        FramePacer pacer;
        int frames = 0;
        // Ten seconds of pictures: at 144 Hz, 1440 calls must add up to 600 frames, give or take
        // one.
        for (int picture = 0; picture < 10 * rate; ++picture) frames += pacer.FramesDue(1.0 / rate);
        EXPECT_NEAR(frames, 600, 1) << rate << " Hz";
    }
}

TEST(FramePacer, IgnoresJitterAndDoesNotCatchUpOnAStall) {
    FramePacer pacer;
    for (const double elapsed : {0.0160, 0.0173, 0.0158, 0.0161}) EXPECT_EQ(pacer.FramesDue(elapsed), 1);
    // Thirty seconds would owe 1800 frames; past the cap they are forgotten, so the next picture
    // asks for one again.
    EXPECT_EQ(pacer.FramesDue(30), FramePacer::kMostFrames);
    EXPECT_EQ(pacer.FramesDue(1.0 / 60), 1);
}

}  // namespace
}  // namespace app
