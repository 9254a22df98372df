#pragma once

// A random police car appears far ahead, dawdles until the player draws level ("reaching"), rides along for a while and
// stops dead, usually tumbling, at the first thing that touches it. Once it lies behind the camera it is free again.
//
// controller_enemy_random.cpp holds that life cycle, and controller_enemy_random_lanes.cpp how it sees and steers.

#include <vector>

#include "game/police/police_controller.h"

namespace game {

class Building;

class ControllerEnemyRandom final : public PoliceController {
public:
    ControllerEnemyRandom() { reachingPlayer = true; }

    // Switches it on, parked.
    void EnableAt(Vec3 position);
    // Sends it onto the road. False when it is in use, or the spot it drew is not free.
    bool Run();
    // `otherMax` is the top corner of what it ran into.
    void Stop(Vec3 otherMax);
    void Disable();
    // The coins that it carries fly to the player. They are only for show.
    void GiveCoin();
    void SetCrossRoad(Building* crossing);

    bool isAvailable() const { return !running && !PhysicsEnabled(); }
    bool IsReachingPlayer() const { return reachingPlayer; }
    bool StopByPlayer() const { return stopByPlayer; }
    bool ValidatePos(Vec3 spot) const;

    void GetItem(Item& it) override;
    void EnableUpdateAction() override;
    void UpdateAction() override;
    void UpdateSpeed() override;
    void EnemyHit(Object& other) override;

    void Describe(Fields& fields) override;

    bool isEnemyRandomXL = false;
    bool randomMoves = false;  // changes lane for no reason while it waits
    std::vector<Ref<Object>> giveCoin;

private:
    void OnFrame() override;

    // Life cycle.
    float ChooseLane();
    void ResetForSpawn(float playerZ);
    void ResetCoins();
    void ReachingPlayer();
    void FixHeight();
    void CheckLeftOut();
    bool AboveHit(Vec3 otherMax) const;
    void Dead();
    Routine UseAbsorb(std::size_t index);

    // Speed.
    void BrakeAfterPlayerCrash();
    void WaitForPlayer();
    void RideAlong();
    void Skid() { SkidTowardMiddle(30, 60, 10); }
    bool IsNearCrossRoad(float beforeDistZ, float afterDistZ) const;

    // Steering.
    void IAInput();
    void TakeSecondMove();
    void LeaveSideLane(DirectionInput inward, Position farLane);
    void LeaveMiddleLane();
    void TakeMove(DirectionInput move);
    bool FixPlayerBlocked();

    // Seeing. An origin is a point on the lane to look along.
    Vec3 OriginOn(Position lane) const;
    bool IsClearAlongside(Position lane) const;
    bool IsOpen(Position lane) const;
    Object* CheckFrontObstacle(Vec3 origin, bool isCurrentLane) const;
    bool BlocksAhead(const ObstacleType& obstacle, float x, bool isCurrentLane) const;
    Object* CheckFrontRamp(Vec3 origin) const;
    bool CheckSideObstacle(Vec3 origin) const;
    bool CheckCharacter(Position originStand, float dist) const;
    bool CheckBackCharacter(Position originStand, float dist) const;
    std::vector<const Controller*> OtherVehiclesIn(Position lane) const;
    bool OverContainer() const;
    bool CheckFrontEmptyContainer(Vec3 origin, float distAtFront) const;

    float visibleDist = 5;             // how far it looks along its own lane
    float visibleDistDual = 0;         // and along the others
    float distCheckCharacter = 1;      // room it needs before and behind to move in beside a vehicle
    float distCheckBackCharacter = 5;  // a vehicle this close behind presses it

    bool midCheckLeft = false;                              // from the middle it tries the right lane first; alternates
    DirectionInput directInputNext = DirectionInput::Null;  // the second move of two
    bool overContainer = false;

    bool reachingPlayerBlocked = false;  // pressed from behind
    float reachedPlayerTime = 0;         // race time
    float zReach = 0;                    // the player has caught up when the car is back at this mark
    float zPlayer = 0;
    Ref<Building> crossRoad;

    bool deadPhysics = true;  // stopping makes it tumble
    bool stopByPlayer = false;
    float speedEnd = -1;  // when the skid began
    float skidTime = -1;  // game time at which it saw the player crash
    float skidWait = 0;

    std::vector<Vec3> coinPosIni;
    std::vector<Vec3> coinScaleIni;
    bool coinInitialized = false;
};

}  // namespace game
