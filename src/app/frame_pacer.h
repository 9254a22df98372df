#pragma once

namespace app {

// Says how many game frames to run before each picture, so that the game keeps real time on any display.
class FramePacer {
public:
    // Beyond this many frames per picture the game slows down instead of leaping ahead.
    static constexpr int kMostFrames = 5;

    // `elapsed` is the real time since the last call. 0 when no frame is due yet.
    int FramesDue(double elapsed);
    double SecondsToNextFrame() const;

private:
    double owed = 0;  // in frames
};

}  // namespace app
