#pragma once

#include "game/run/controller.h"

namespace game {

// What the pursuer and the random police cars share.
class PoliceController : public Controller {
public:
    bool IsRunning() const { return running; }
    void UpdateHeadLights() override { MatchHeadLightsToNight(); }

    void Describe(Fields& fields) override;

    bool running = false;  // on the road

protected:
    void ProbeGround();
    // One frame of swerving toward the middle of the road, by a whole angle drawn once from min to max - 1.
    void SkidTowardMiddle(int minAngle, int maxAngle, float rate);

    bool reachingPlayer = false;  // has yet to take its place by the player's car
    float speedAdd = 0;           // gained or lost per frame
    float angleSkid = 0;          // 0 until a skid begins
};

}  // namespace game
