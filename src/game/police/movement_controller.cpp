/*
 * Moves a boss down the street and across its lanes, and decides when it changes lane. The mover
 * adds a sideways velocity, set by the changeLane routine, to the forward one and applies both in
 * OnFrame. The two behaviours beside it only make requests through MoveTo: one at random
 * intervals, the other when the player's car is off the boss's lane. Their delays run on
 * TimerManager, with the behaviour itself as owner so that they can be cancelled.
 */
#include "game/police/movement_controller.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/timer_manager.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"

namespace game {

REGISTER_COMPONENT(MovementController);
REGISTER_COMPONENT(HelicopterMovementController);
REGISTER_COMPONENT(RandomMovementBehaviour);
REGISTER_COMPONENT(FollowPlayerBehaviour);
REGISTER_COMPONENT(FollowPlayer);

namespace {

using Vantor::Timer::TimerManager;

Vec3 PlayerPosition() {
    return GameController::Instance()->GetPlayerController()->Owner().Position();
}

void RemoveTimersOf(const Component& owner) {
    // The manager may be absent, and then there is nothing to remove.
    if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(&owner);
}

}  // namespace

void MovementController::Describe(Fields& fields) {
    FIELD(speedMultiplier);
    FIELD(speedRotLane);
    STATE(running);
}

void MovementController::OnEnable() {
    // OnDisable can stop a lane change halfway with changingLane still set; left so, MoveTo would
    // drop every later request. As running is cleared too, the mover stands still after each
    // enable until SetIsRunning(true).
    running = changingLane = false;
    sideMovement = Vec3(0);
    currentLane = LanePosition::Middle();
    centerRotation = true;
}

void MovementController::OnFrame() {
    if (!running || !GameController::Instance()->PlayerIsOnGameplay()) return;
    updateMovement(sideMovement + forwardMovement());
    // A lane change does its own tilting and holds centerRotation false meanwhile, so the two
    // don't pull against each other.
    if (centerRotation) TiltToward(0);
}

void MovementController::updateMovement(Vec3 dir) {
    Owner().MoveInWorld(dir * FrameTime());
}

Vec3 MovementController::forwardMovement() const {
    return kForward * GameAttribute::Instance()->speed * speedMultiplier;
}

void MovementController::MoveTo(std::optional<MovementDirection> direction) {
    const LanePosition target = currentLane.LaneOn(direction);
    if (target != currentLane && !changingLane && Owner().IsActive()) StartRoutine(changeLane(target));
}

Routine MovementController::changeLane(LanePosition targetLane) {
    centerRotation = false;
    // Set before the loop, since hasToMove and hasToRotate measure against currentLane.
    currentLane = targetLane;
    changingLane = true;
    SoundManager& sounds = *SoundManager::Instance();
    if (glm::distance(Owner().Position(), PlayerPosition()) < sounds.MaxAudibleEnemyDistance()) sounds.Play("Swap");

    const float targetX = targetLane.centralLanePosition();
    // The loop sets velocity and tilt while OnFrame does the moving, so a lane change waits when
    // the mover isn't running.
    while (hasToMove()) {
        const float x = Owner().Position().x;
        const Vec3 direction = x > targetX ? -kRight : kRight;
        sideMovement = Lerp(sideMovement, direction * manner.sideSpeed, manner.pickUp * FrameTime());
        const float tilt = x > targetX / 2 ? manner.leftTilt : -manner.leftTilt;
        TiltToward(hasToRotate() ? tilt : 0);
        co_await NextFrame();
    }

    sideMovement = Vec3(0);
    centerOnLane();
    changingLane = false;
}

void MovementController::centerOnLane() {
    const Vec3 here = Owner().Position();
    // A move ends at or past an outer lane, or up to 0.25 short of the middle, so x is put exactly
    // on the lane. At side speed 9, a frame of 1/60 s can carry it 0.15 too far.
    Owner().SetPosition({currentLane.centralLanePosition(), here.y, here.z});
    centerRotation = true;
}

bool MovementController::hasToMove() const {
    return IsShortOf(currentLane.centralLanePosition(), currentLane.movementThreshold());
}

bool MovementController::hasToRotate() const {
    // On the way out the tilt is dropped halfway, at 0.9 of 1.8. Toward the middle its limit is
    // 0.15, but the move itself ends at 0.25, so the tilt lasts until then.
    return IsShortOf(currentLane.centralLanePosition() / 2, currentLane.rotationThreshold());
}

// A move goes inward to the middle lane, and outward to the others.
bool MovementController::IsShortOf(float mark, float threshold) const {
    const float offMiddle = std::abs(Owner().Position().x);
    const float limit = std::abs(mark) + threshold;
    return currentLane == LanePosition::Middle() ? offMiddle > limit : offMiddle < limit;
}

void MovementController::TiltToward(float degrees) {
    Vec3 angles = Owner().LocalEulerAngles();
    angles[manner.tiltAxis] = degrees;
    // Covers a fraction of the remaining turn each frame: a rate of 12 at 1/60 s gives a fifth.
    Owner().SetLocalRotation(Slerp(Owner().LocalRotation(), Euler(angles), speedRotLane * FrameTime()));
}

void RandomMovementBehaviour::Describe(Fields& fields) {
    FIELD(minimunTimeBetweenLaneChanges);
    FIELD(maximunTimeBetweenLaneChanges);
    FIELD(changeLaneProbabilityOnPlayersLane);
}

void RandomMovementBehaviour::OnStart() {
    movementController = Get<MovementController>();
}

void RandomMovementBehaviour::InitBehaviour() {
    // Drops a pending timer first, or two chains of lane changes would run side by side.
    StopBehaviour();
    ScheduleLaneChange();
}

void RandomMovementBehaviour::StopBehaviour() {
    RemoveTimersOf(*this);
}

void RandomMovementBehaviour::ScheduleLaneChange() {
    const float wait = RandomFloat(minimunTimeBetweenLaneChanges, maximunTimeBetweenLaneChanges);
    TimerManager::Instance()->AddTimer(
        wait, [this] { changeLane(); }, this);
}

void RandomMovementBehaviour::changeLane() {
    if (canChangeLane()) movementController->MoveTo(newTargetLane());
    // Runs after a refusal as well, or the chain of timers would end there.
    ScheduleLaneChange();
}

bool RandomMovementBehaviour::canChangeLane() const {
    return !isOnPlayersLane() || RandomValue() <= changeLaneProbabilityOnPlayersLane;
}

bool RandomMovementBehaviour::isOnPlayersLane() const {
    return std::abs(movementController->CurrentLane().centralLanePosition() - PlayerPosition().x) < 0.3f;
}

// MoveTo goes one lane at most, so from an outer lane either choice ends in the middle.
LanePosition RandomMovementBehaviour::newTargetLane() const {
    constexpr auto kLanes = LanePosition::Lanes();
    LanePosition lane = movementController->CurrentLane();
    while (lane == movementController->CurrentLane()) lane = kLanes[RandomInt(0, kLanes.size())];
    return lane;
}

void FollowPlayerBehaviour::Describe(Fields& fields) {
    FIELD(copyMovementDelay);
}

void FollowPlayerBehaviour::OnStart() {
    movementController = Get<MovementController>();
    player = GameController::Instance()->GetPlayerController();
}

void FollowPlayerBehaviour::OnDisable() {
    RemoveTimersOf(*this);
}

void FollowPlayerBehaviour::OnFrame() {
    if (shouldChangeToPlayersLane()) startFollowinPlayer();
}

bool FollowPlayerBehaviour::shouldChangeToPlayersLane() const {
    if (!player) return false;
    return std::abs(movementController->CurrentLane().centralLanePosition() - player->Owner().Position().x) > 0.25f;
}

void FollowPlayerBehaviour::startFollowinPlayer() {
    if (copyMovementDelay > 0) {
        TimerManager::Instance()->AddTimer(
            copyMovementDelay, [this] { FollowPlayer(); }, this);
    } else {
        FollowPlayer();
    }
}

void FollowPlayerBehaviour::FollowPlayer() {
    // Checked again, because timers queued in earlier frames can fire after the boss has taken the
    // lane.
    if (shouldChangeToPlayersLane()) movementController->MoveTo(player->GetPositionStand());
}

}  // namespace game
