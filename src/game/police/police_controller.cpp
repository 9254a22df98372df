/*
 * Gives police cars a ground probe that works only while both the car and the player are running,
 * and a skid that keeps one angle across frames.
 */
#include "game/police/police_controller.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/run/game_controller.h"

namespace game {

void PoliceController::Describe(Fields& fields) {
    Controller::Describe(fields);
    STATE(running);
    STATE(reachingPlayer);
}

void PoliceController::ProbeGround() {
    if (running && GameController::Instance()->PlayerIsRunning()) UpdateGroundInfo();
}

void PoliceController::SkidTowardMiddle(int minAngle, int maxAngle, float rate) {
    // Zero means that no angle is drawn yet, so the range must not contain 0. With 10 and 20, a
    // car on the left gets 10 to 19 and one on the right -10 to -19; in the middle the sign is a
    // coin toss.
    if (angleSkid == 0) {
        const int angle = RandomInt(minAngle, maxAngle);
        const bool rightward =
            positionStand == Position::Middle ? RandomInt(0, 2) == 1 : positionStand == Position::Left;
        angleSkid = static_cast<float>(rightward ? angle : -angle);
    }
    TurnToYaw(angleSkid, rate);
}

}  // namespace game
