/*
 * Steers the car by reading the street as boxes, each reduced to a stretch across the road (x) and
 * one along it (z). IAInput is the entry point: it notes whether the car is on top of containers,
 * looks for a reason to leave the lane, and puts at most one move in directInput. A crossing of
 * two lanes keeps its second half in directInputNext until the first is done. ValidatePos uses the
 * same stretches to judge a spawning spot before the car is on the road.
 */
#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy_manager.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

constexpr int kRandomMovesPerThousandFrames = 5;
constexpr float kLookBeside = GameController::GetSizeLaneX() / 2 - 0.1f;  // to catch what stands between two lanes
constexpr float kContainerLookAhead = 5;
constexpr float kUnblockMargin = 3;

// A stretch along one axis, without its ends.
struct Span {
    float min;
    float max;

    // Both tests are strict, so stretches that merely touch do not count: 0 to 5 and 5 to 8 do not
    // overlap.
    bool Contains(float at) const { return min < at && at < max; }
    bool Overlaps(Span other) const { return min < other.max && other.min < max; }
    Span Widened(float before, float after) const { return {min - before, max + after}; }
};

template <class Boxed>
Span Across(const Boxed& thing) {
    return {thing.GetBoxMin().x, thing.GetBoxMax().x};
}

template <class Boxed>
Span Along(const Boxed& thing) {
    return {thing.GetBoxMin().z, thing.GetBoxMax().z};
}

std::vector<Object*> PoliceCars() {
    const EnemyManager& roster = *EnemyManager::Instance();
    std::vector<Object*> cars = roster.GetAllRandomEnemies();
    cars.push_back(roster.SpecialEnemyObject());
    return cars;
}

std::vector<const ObstacleType*> StreetObstacles() {
    std::vector<const ObstacleType*> obstacles;
    for (const ObstacleType* obstacle : PatternSystem::Instance()->GetActiveObstacles()) {
        // Drops empty entries, so that callers can use each pointer without a test.
        if (obstacle) obstacles.push_back(obstacle);
    }
    return obstacles;
}

std::vector<const ObstacleType*> StreetObstaclesAndPolice() {
    std::vector<const ObstacleType*> obstacles = StreetObstacles();
    for (const ObstacleType* car : EnemyManager::Instance()->GetPoliceObstacles()) obstacles.push_back(car);
    return obstacles;
}

// A police car is in the way only once it has stopped.
bool IsSolid(const Item& item) {
    const auto* car = item.Get<ControllerEnemyRandom>();
    return item.IsBlocking() && !(car && car->IsRunning());
}

// The stretch around an obstacle in which no car of that length may appear.
Span NoSpawnZone(const Item& obstacle, float carLength) {
    // With a car 4 long, such an obstacle keeps 80 free on both sides. An ordinary one from 100 to
    // 103 needs 40 before and 20 after, which rules out everything between 60 and 123.
    if (obstacle.HasObstacleFall()) return Along(obstacle).Widened(20 * carLength, 20 * carLength);
    if (obstacle.itemType == Item::TypeItem::Cross_Moving_Obstacle) {
        const GameController& run = *GameController::Instance();
        // Reaches 10 further on both sides than the distances at which WaitForPlayer starts to
        // hurry for a crossing.
        return Along(obstacle).Widened(run.nearCrossDistBefore + 10, run.nearCrossDistAfter + 10);
    }
    return Along(obstacle).Widened(10 * carLength, 5 * carLength);
}

}  // namespace

bool ControllerEnemyRandom::ValidatePos(Vec3 spot) const {
    const float length = GetBoxSize().z;
    const auto obstacleForbids = [&](const ObstacleType* obstacle) {
        return Across(*obstacle).Contains(spot.x) && NoSpawnZone(*obstacle, length).Contains(spot.z) &&
               IsSolid(*obstacle);
    };
    const auto carForbids = [&](const Object* object) {
        const Controller& car = *object->Get<Controller>();
        // The car itself is on the roster and must not forbid its own spot. Others forbid theirs
        // whether they run or not, with one car length to spare at both ends.
        return &car != this && Across(car).Contains(spot.x) && Along(car).Widened(length, length).Contains(spot.z);
    };
    return std::ranges::none_of(StreetObstacles(), obstacleForbids) && std::ranges::none_of(PoliceCars(), carForbids);
}

void ControllerEnemyRandom::IAInput() {
    if (GameAttribute::Instance()->life <= 0) return;
    // Refreshed before any look around, because the front and side checks below read it.
    overContainer = OverContainer();
    // Five chances in a thousand per frame: at 60 frames a second, a whim about every three
    // seconds.
    const bool restless = RandomInt(0, 1000) < kRandomMovesPerThousandFrames && randomMoves && reachingPlayer;
    // Cleared before the early return, so a move lasts one frame and is not repeated while the car
    // is still changing lane.
    directInput = DirectionInput::Null;
    if (IsChangingLane()) return;
    // The second half of a crossing goes ahead of any fresh decision, or the car could turn back
    // in the middle.
    if (directInputNext != DirectionInput::Null) {
        TakeSecondMove();
        return;
    }
    if (!CheckFrontObstacle(OriginOn(positionStand), true) && !FixPlayerBlocked() && !restless) return;

    if (positionStand == Position::Right) {
        LeaveSideLane(DirectionInput::Left, Position::Left);
    } else if (positionStand == Position::Left) {
        LeaveSideLane(DirectionInput::Right, Position::Right);
    } else {
        LeaveMiddleLane();
    }
}

void ControllerEnemyRandom::TakeSecondMove() {
    const Position lane = directInputNext == DirectionInput::Right ? Position::Right : Position::Left;
    // The far lane may have filled up since the crossing was planned. The move is then dropped and
    // the car stays in the middle.
    if (IsClearAlongside(lane)) directInput = directInputNext;
    directInputNext = DirectionInput::Null;
}

// When the middle lane is blocked too, but only further on, it crosses it to the far lane.
void ControllerEnemyRandom::LeaveSideLane(DirectionInput inward, Position farLane) {
    if (!IsClearAlongside(Position::Middle)) return;
    if (const Object* blocker = CheckFrontObstacle(OriginOn(Position::Middle), false)) {
        const float gap = blocker->Get<ObstacleType>()->GetBoxMin().z - GetBoxMax().z;
        // With visibleDist 5, the blocker must be more than 3.3 away for the car to slip through
        // in front of it, or more than 5 when it is pressed, since visibleDistDual is 7.5.
        const float gapNeeded = (reachingPlayerBlocked ? visibleDistDual : visibleDist) / 1.5f;
        if (gap <= gapNeeded || CheckCharacter(farLane, distCheckCharacter)) return;
        if (CheckFrontObstacle(OriginOn(farLane), false)) return;
        // The same direction twice: TakeMove below leads to the middle, and TakeSecondMove goes on
        // from there.
        directInputNext = inward;
    }
    TakeMove(inward);
}

void ControllerEnemyRandom::LeaveMiddleLane() {
    const Position first = midCheckLeft ? Position::Right : Position::Left;
    const Position second = midCheckLeft ? Position::Left : Position::Right;
    // Flipped even when neither side turns out to be open, so the next attempt starts with the
    // other lane.
    midCheckLeft = !midCheckLeft;
    for (const Position lane : {first, second}) {
        if (!IsOpen(lane)) continue;
        TakeMove(lane == Position::Left ? DirectionInput::Left : DirectionInput::Right);
        return;
    }
}

void ControllerEnemyRandom::TakeMove(DirectionInput move) {
    // Moving out of the way settles the pressure. If the car is not yet fast enough to give way,
    // the flag stays up.
    if (FixPlayerBlocked()) reachingPlayerBlocked = false;
    directInput = move;
}

// Whether it should give way: it is pressed from behind and has got up to the player's speed.
bool ControllerEnemyRandom::FixPlayerBlocked() {
    // Besides answering, this lowers the flag. Pressure begins with a vehicle within 5 behind and
    // ends when none is within 8, so a vehicle hovering around 5 does not make it flicker.
    if (!CheckBackCharacter(positionStand, distCheckBackCharacter + kUnblockMargin)) reachingPlayerBlocked = false;
    // One speedAdd below the player's speed is enough, so the car need not match it exactly.
    const float fastEnough = GameAttribute::Instance()->GetSpeedWithoutEffects() - GameController::Instance()->speedAdd;
    return reachingPlayerBlocked && speedMove > fastEnough && !IsRamp();
}

Vec3 ControllerEnemyRandom::OriginOn(Position lane) const {
    const Vec3 here = Owner().Position();
    return {LaneX(lane), here.y, here.z};
}

bool ControllerEnemyRandom::IsClearAlongside(Position lane) const {
    return !CheckSideObstacle(OriginOn(lane)) && !CheckCharacter(lane, distCheckCharacter);
}

bool ControllerEnemyRandom::IsOpen(Position lane) const {
    return IsClearAlongside(lane) && !CheckFrontObstacle(OriginOn(lane), false);
}

// On top of containers, a lane without one ahead counts as blocked, by whichever obstacle is looked at first.
Object* ControllerEnemyRandom::CheckFrontObstacle(Vec3 origin, bool isCurrentLane) const {
    const bool dropAhead = overContainer && CheckFrontEmptyContainer(origin, kContainerLookAhead);
    // Police cars count in the car's own lane alone; for other lanes, IsClearAlongside checks for
    // those that are level with it.
    for (const ObstacleType* obstacle : isCurrentLane ? StreetObstaclesAndPolice() : StreetObstacles()) {
        if (dropAhead || BlocksAhead(*obstacle, origin.x, isCurrentLane)) return &obstacle->Owner();
    }
    return nullptr;
}

bool ControllerEnemyRandom::BlocksAhead(const ObstacleType& obstacle, float x, bool isCurrentLane) const {
    const float front = GetBoxMax().z;
    // Looks 5 ahead in its own lane and 7.5 in others. With the front at 100 in its own lane, an
    // obstacle from 101 to 103 counts, one from 99 to 103 does not, and one from 98 to 110 does
    // because it spans the window's far end.
    const Span window{front, front + (isCurrentLane ? visibleDist : visibleDistDual)};
    const Span along = Along(obstacle);
    // In its own lane, what it has already reached is too late to dodge.
    const bool inWindow = along.Overlaps(window) && (!isCurrentLane || along.min > front || along.Contains(window.max));
    if (!inWindow) return false;

    const Span across = Across(obstacle);
    const bool inLane = across.Contains(x) || across.Contains(x - kLookBeside) || across.Contains(x + kLookBeside);
    if (!inLane || !IsSolid(obstacle)) return false;
    // A ramp in its own lane is there to be driven up. In another lane it blocks when it begins
    // less than 5 ahead and is ignored from 5 on.
    if (obstacle.IsRamp() && (isCurrentLane || along.min - front >= visibleDist)) return false;
    const bool drivesOnTop = overContainer || (isCurrentLane && IsRamp());
    // A car already on top, or on the ramp leading up, drives over containers instead of into
    // them.
    return !(obstacle.HasObstacleFall() && drivesOnTop);
}

Object* ControllerEnemyRandom::CheckFrontRamp(Vec3 origin) const {
    const float front = GetBoxMax().z;
    // Looks 10 ahead with the default visibleDist, twice as far as for obstacles in its own lane,
    // so that WaitForPlayer can pick up speed before the ramp.
    const Span window{front, front + 2 * visibleDist};
    for (const ObstacleType* obstacle : StreetObstacles()) {
        if (obstacle->IsRamp() && Across(*obstacle).Contains(origin.x) && Along(*obstacle).Overlaps(window)) {
            return &obstacle->Owner();
        }
    }
    return nullptr;
}

bool ControllerEnemyRandom::CheckSideObstacle(Vec3 origin) const {
    // From the top of a container, a lane without one level with the car's front would mean a
    // drop, so it counts as taken.
    if (overContainer && CheckFrontEmptyContainer(origin, 0)) return true;
    return std::ranges::any_of(StreetObstaclesAndPolice(), [&](const ObstacleType* obstacle) {
        return Across(*obstacle).Contains(origin.x) && Along(*obstacle).Overlaps(Along(*this)) && IsSolid(*obstacle) &&
               !(overContainer && obstacle->HasObstacleFall());
    });
}

bool ControllerEnemyRandom::CheckCharacter(Position originStand, float dist) const {
    // Widens the car's own stretch: with the car from 100 to 104 and a dist of 1, a vehicle
    // reaching into 99 to 105 is in the way.
    const Span room = Along(*this).Widened(dist, dist);
    return std::ranges::any_of(OtherVehiclesIn(originStand),
                               [&](const Controller* vehicle) { return Along(*vehicle).Overlaps(room); });
}

bool ControllerEnemyRandom::CheckBackCharacter(Position originStand, float dist) const {
    const float rear = Owner().Position().z + GetBoxCenter().z - GetBoxHalfSize().z;
    const Span behind{rear - dist, rear};
    return std::ranges::any_of(OtherVehiclesIn(originStand), [&](const Controller* vehicle) {
        // Tests the other vehicle's position, not its box. With the rear at 100 and a dist of 5, a
        // vehicle at 97 presses and one at 94 does not.
        return behind.Contains(vehicle->Owner().Position().z);
    });
}

std::vector<const Controller*> ControllerEnemyRandom::OtherVehiclesIn(Position lane) const {
    const GameController& run = *GameController::Instance();
    std::vector<const Controller*> vehicles{run.GetPlayerController()};
    for (const Controller* car : run.GetActiveEnemies()) vehicles.push_back(car);
    // Vehicles are sorted by the lane they report, not by where their boxes are. The car itself
    // has to go, or it would find itself alongside.
    std::erase_if(vehicles, [&](const Controller* each) { return each == this || each->GetPositionStand() != lane; });
    return vehicles;
}

bool ControllerEnemyRandom::OverContainer() const {
    return std::ranges::any_of(StreetObstacles(), [this](const ObstacleType* obstacle) {
        // Goes by lane and by overlap along the road; height is not compared.
        return obstacle->itemType == Item::TypeItem::Obstacle && obstacle->HasObstacleFall() &&
               Across(*obstacle).Contains(GetCurrentLaneX()) && Along(*obstacle).Overlaps(Along(*this));
    });
}

bool ControllerEnemyRandom::CheckFrontEmptyContainer(Vec3 origin, float distAtFront) const {
    // Tests a single point, distAtFront beyond the front. With the front at 100 and a distance of
    // 5, a container from 90 to 104 leaves 105 bare and the answer is true; one reaching to 110
    // covers it.
    const float z = GetBoxMax().z + distAtFront;
    return std::ranges::none_of(StreetObstacles(), [&](const ObstacleType* obstacle) {
        return obstacle->HasObstacleFall() && Across(*obstacle).Contains(origin.x) && Along(*obstacle).Contains(z);
    });
}

}  // namespace game
