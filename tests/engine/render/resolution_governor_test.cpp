/*
 * Feeds invented picture times to a ResolutionGovernor in groups of fifteen and reads back the
 * scale it chooses. Slow groups lower the scale by a tenth each and quick ones raise it again,
 * between a floor that depends on the window's width and a ceiling of 1. No clock or window is
 * involved, so the results depend on the recorded numbers alone.
 */
#include "engine/render/resolution_governor.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// Records a group's worth of pictures, all of that many milliseconds but the first.
void RecordGroup(ResolutionGovernor& governor, double milliseconds, int windowWidth, double first) {
    governor.Record(first, windowWidth);
    for (int i = 1; i < 15; ++i) governor.Record(milliseconds, windowWidth);
}
void RecordGroup(ResolutionGovernor& governor, double milliseconds, int windowWidth = 1080) {
    RecordGroup(governor, milliseconds, windowWidth, milliseconds);
}

TEST(ResolutionGovernor, StepsDownWhilePicturesTakeTooLongButNoFurtherThanItsFloor) {
    struct Case {
        int windowWidth;
        float floor;
    };
    // The floors keep the picture 540 wide: 540 / 720 = 0.75, and windows of 540 or less are never
    // scaled. Seven groups are more than the five steps from 1 to 0.5, and at 720 the last step is
    // cut short at 0.75.
    for (const auto& [windowWidth, floor] : {Case{1080, 0.5f}, Case{720, 0.75f}, Case{540, 1}, Case{300, 1}}) {
        ResolutionGovernor governor;
        std::vector<float> scales;
        for (int group = 0; group < 7; ++group) {
            RecordGroup(governor, 30, windowWidth);
            scales.push_back(governor.Scale());
        }
        EXPECT_THAT(scales, testing::Each(testing::Ge(floor))) << windowWidth;
        EXPECT_FLOAT_EQ(scales.back(), floor) << windowWidth;
        if (floor < 1) EXPECT_FLOAT_EQ(scales.front(), 0.9f) << "one step a group";
    }
}

TEST(ResolutionGovernor, HoldsBetweenItsBoundsAndClimbsBackWhenThereIsTimeToSpare) {
    ResolutionGovernor governor;
    RecordGroup(governor, 20);
    RecordGroup(governor, 20);
    ASSERT_FLOAT_EQ(governor.Scale(), 0.8f);

    RecordGroup(governor, 9);
    // The mean of this group is (80 + 14 * 5) / 15 = 10 ms, above the 9 that was just held, so a
    // governor that went by the mean would not climb.
    RecordGroup(governor, 5, 1080, 80);
    EXPECT_FLOAT_EQ(governor.Scale(), 0.9f) << "held once, then one late picture among quick ones did not stop it";
    for (int group = 0; group < 3; ++group) RecordGroup(governor, 5);
    EXPECT_FLOAT_EQ(governor.Scale(), 1);

    RecordGroup(governor, 9, 1080, 80);
    EXPECT_FLOAT_EQ(governor.Scale(), 1) << "nor did one slow picture among the rest bring it down";
}

}  // namespace
}  // namespace engine
