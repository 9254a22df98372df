#pragma once

#include <optional>

#include "game/police/lane_position.h"

namespace game {

// Carries a boss along the street at a multiple of the run's speed, and from lane to lane, turning as it goes.
class MovementController : public Component {
public:
    MovementController() : MovementController({.sideSpeed = 9, .pickUp = 500, .leftTilt = -30, .tiltAxis = 1}) {}

    float SpeedMultiplier() const { return speedMultiplier; }
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }
    bool IsRunning() const { return running; }
    void SetIsRunning(bool value) { running = value; }
    // The lane it is in or is moving to.
    LanePosition CurrentLane() const { return currentLane; }

    // One lane at most. A request during a lane change is dropped.
    void MoveTo(std::optional<MovementDirection> direction);
    void MoveTo(LanePosition lane) { MoveTo(MovementDirection::From(currentLane).To(lane)); }
    void MoveTo(Controller::Position position) { MoveTo(MovementDirection::From(currentLane).To(position)); }
    void updateMovement(Vec3 dir);

    void Describe(Fields& fields) override;

protected:
    // How a lane change is flown or driven.
    struct Manner {
        float sideSpeed;
        float pickUp;    // rate at which that speed is reached
        float leftTilt;  // degrees, on the way to the left
        int tiltAxis;    // 1 turns, 2 rolls
    };

    explicit MovementController(Manner manner) : manner(manner) {}

    Vec3 forwardMovement() const;
    void centerOnLane();
    bool hasToMove() const;
    bool hasToRotate() const;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void OnFrame() override;

    Routine changeLane(LanePosition targetLane);
    bool IsShortOf(float mark, float threshold) const;
    void TiltToward(float degrees);

    float speedMultiplier = 1;
    float speedRotLane = 12;  // rate of tilting and of straightening

    Manner manner;
    bool running = false;
    LanePosition currentLane = LanePosition::Middle();
    Vec3 sideMovement{0};
    bool changingLane = false;
    bool centerRotation = true;
};

// Banks instead of turning, and drifts across half as fast.
class HelicopterMovementController final : public MovementController {
public:
    HelicopterMovementController()
        : MovementController({.sideSpeed = 4.5f, .pickUp = 200, .leftTilt = 30, .tiltAxis = 2}) {}
};

// Asks the mover beside it for a lane change now and then. It likes to stay over the player's lane.
class RandomMovementBehaviour final : public Component {
public:
    void InitBehaviour();
    void StopBehaviour();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { StopBehaviour(); }
    void OnStart() override;

    void ScheduleLaneChange();
    void changeLane();
    bool canChangeLane() const;
    bool isOnPlayersLane() const;
    LanePosition newTargetLane() const;

    float minimunTimeBetweenLaneChanges = 0;
    float maximunTimeBetweenLaneChanges = 0;
    float changeLaneProbabilityOnPlayersLane = 0;  // 0 to 1
    Ref<MovementController> movementController;
};

// Steers the mover beside it after the player's car. A boss starts before any car is in play, so this stays idle until
// OnStart is called again during a run.
class FollowPlayerBehaviour final : public Component {
public:
    void OnStart() override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void OnFrame() override;

    bool shouldChangeToPlayersLane() const;
    void startFollowinPlayer();
    void FollowPlayer();

    float copyMovementDelay = 0;  // seconds
    Ref<MovementController> movementController;
    Ref<Controller> player;
};

// Only marks an object.
class FollowPlayer final : public Component {};

}  // namespace game
