#pragma once

#include <array>

namespace engine {

// Picks the share of the window's size at which the 3D scene is drawn, from how long pictures take: it comes down
// while they take too long to leave the game its time in a frame, and goes back up once they leave plenty, with room
// between the two so that it settles.
class ResolutionGovernor {
public:
    // Milliseconds. From the one to the next is more than a step's worth of pixels.
    static constexpr double kStrained = 11;
    static constexpr double kRelaxed = 7;
    // Of the window's width and height.
    static constexpr float kStep = 0.1f;
    // The 3D scene keeps at least half the window's size, and at least so many pixels across, which is what it is
    // made to look right at.
    static constexpr int kFewestPixelsAcross = 540;

    // How long drawing a picture took, in milliseconds, into a window that wide.
    void Record(double milliseconds, int windowWidth);
    float Scale() const { return scale; }

private:
    // It is judged on the typical picture of each group, which a single late one doesn't move.
    static constexpr int kPicturesJudged = 15;

    std::array<double, kPicturesJudged> times{};
    int recorded = 0;
    float scale = 1;
};

}  // namespace engine
