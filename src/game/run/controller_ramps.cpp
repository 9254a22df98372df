// A ramp passage is: climbing (rampIn), then (rampOut) rolling off the top and a flight. The flight ends on the road,
// or on the platform behind the ramp, which is driven along and left in a second flight. In a flight the nose turns
// from the slope to its mirror image while parabDir pulls the vehicle down.

#include "game/police/enemy_particles_controller.h"
#include "game/run/animator_controller.h"
#include "game/run/character_particles_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/shop/missions.h"
#include "game/track/obstacle_type.h"
#include "game/track/ramp.h"

namespace game {
namespace {

// These two are factors for the flight clock, and a higher one makes the flight shorter. The nose
// turns at 0.7 times the factor per second, so it takes about 1.4 seconds with 1 and 0.7 with 2.
constexpr float kLongFlight = 1;
constexpr float kShortFlight = 2;
constexpr float kRayReach = 10;
constexpr float kRoadHeight = 0.1f;  // ground above this is a platform

}  // namespace

void Controller::TouchRamp(Ramp& touched) {
    // Compares positions, not pointers, since two Ramp objects can belong to the same ramp. The
    // field is kept after the passage, so touching the same start again does nothing.
    const bool isNew = !ramp || ramp->GetRamp()->Position() != touched.GetRamp()->Position();
    if (touched.ini) {
        if (isNew) TriggerRampIn(&touched);
    } else if (touched.fin && (isNew || !rampOut)) {
        TriggerRampOut(&touched);
    }
}

void Controller::TriggerRampIn(Ramp* r) {
    ramp = r;
    RampIn();
}

void Controller::TriggerRampOut(Ramp* r) {
    ramp = r;
    RampOut();
}

void Controller::RampIn() {
    // When IsRamp already holds, the vehicle takes the new slope at once: currRot then equals
    // newRot and the turn has nothing to do.
    if (IsRamp()) {
        Owner().SetLocalRotation(ramp->GetRampRot());
        parabDir = Vec3(0);
    }
    rampIn = true;
    rampOut = false;
    currRot = Owner().LocalRotation();
    newRot = ramp->GetRampRot();
    t = 0;
}

void Controller::RampOut() {
    rampIn = false;
    rampOut = true;
    rampPlatformIn = ramp && ramp->PlatformAfterRamp();
    rampPlatformOut = jumpedOffRamp = passedPlatform = jumpedPlatform = false;
    StartFlight(ramp ? ramp->GetRampRot() : kNoRotation, ramp ? ramp->GetRampInvRot() : kNoRotation);
}

// Both clocks restart: t drives the turn and tParab the fall. A leftover tParab would begin the
// flight at an advanced falling speed.
void Controller::StartFlight(Quat from, Quat to) {
    currRot = from;
    newRot = to;
    parabDir = Vec3(0);
    t = tParab = 0;
}

void Controller::UpdateRamp() {
    if (rampIn) UpdateRampIn();
    if (rampOut) UpdateRampOut();
}

void Controller::UpdateRampIn() {
    if (changeLane1Half || changeLaneDetected || PassedGroundRamp()) RampOut();
    TurnTowardNewRot(GameAttribute::Instance()->speed * 1.25f);
}

// The turn is seen through to its end: at speed it takes two or three frames, and a car left short of a ramp's slope
// would sink into the deck.
void Controller::TurnTowardNewRot(float rate) {
    Owner().SetLocalRotation(Slerp(currRot, newRot, t));
    t += rate * FrameTime();
}

// Only the far end and the sides count as passed, and so does having no ramp; a position before
// the start does not.
bool Controller::PassedGroundRamp() const {
    if (!ramp) return true;
    const Vec3 at = Owner().Position();
    const Vec3 max = ramp->GetGroundRampMax();
    return at.z > max.z || at.x > max.x || at.x < ramp->GetGroundRampMin().x;
}

void Controller::UpdateRampOut() {
    if (!jumpedOffRamp && WaitForJumpOffRamp()) {
        HoldOnRamp();
        return;
    }

    const GameController& game = *GameController::Instance();
    if (rampPlatformOut) {
        if (!jumpedPlatform && WaitForJumpOffPlatform()) return;
        if (isGrounded) {
            LandFromRamp(game.scoreAddRampBus, "RAMP BUS\n+");
        } else {
            Plummet();
        }
    } else if (!rampPlatformIn || rampCancel) {
        // Reached with no platform behind the ramp, or after a lane change on the ramp set
        // rampCancel, which gives the platform up.
        if (isGrounded) {
            LandFromRamp(game.scoreAddRamp, "RAMP\n+");
        } else {
            ParabJump(kLongFlight);
        }
    } else if (!isGrounded) {
        ParabJump(kShortFlight);
        PlayRunAnimation();
    } else if (groundHeight > kRoadHeight) {
        LandedOnPlatform();
        PlayRunAnimation();
    } else {
        // Ground at 0.1 or lower is the road, so the platform was missed; the score is the same as
        // for a platform passage.
        LandFromRamp(game.scoreAddRampBus, "RAMP BUS\n+");
    }
}

bool Controller::WaitForJumpOffRamp() {
    Owner().SetLocalRotation(currRot);
    if (!PassedGroundRamp() || isGrounded) return true;
    jumpedOffRamp = true;
    // UpdateRampIn may already have advanced t in the frame of the exit, so the turn starts afresh
    // here.
    t = 0;
    return false;
}

void Controller::HoldOnRamp() {
    if (!ramp) return;
    Object& car = Owner();
    const auto hit = Raycast({car.Position(), -car.Up()}, kRayReach, *ramp->GetRamp()->Get<BoxCollider>());
    if (!hit) return;
    // From the vehicle's underside to the deck: sunk in by 0.3, it is pushed up by 0.3. A deck
    // more than 0.1 below the underside leaves it alone.
    const Vec3 toSurface = hit->point - (car.Position() - car.Up() * RestingHeight());
    if (toSurface.y > -0.1f) car.MoveInWorld(car.Up() * glm::length(toSurface));
}

// Works in two stages: the ray looks for the end of the platform, where finding nothing also
// counts, and from the next frame on the vehicle waits to lose the ground.
bool Controller::WaitForJumpOffPlatform() {
    if (passedPlatform) {
        jumpedPlatform = !isGrounded;
        return isGrounded;
    }
    const auto hit = Raycast({Owner().Position(), -Owner().Up()}, kRayReach, groundMask);
    const Ramp* below = hit ? hit->collider->Get<Ramp>() : nullptr;
    passedPlatform = !below || !below->groundPlatform;
    return true;
}

void Controller::LandedOnPlatform() {
    Owner().SetLocalRotation(kNoRotation);
    // The clocks stand still while the platform is driven along, since they advance only in
    // ParabJump; the nose therefore stays level until the edge.
    StartFlight(kNoRotation, ramp->GetRampInvRot());
    rampPlatformIn = false;
    rampPlatformOut = true;
    ShowShadow(true);
}

void Controller::ParabJump(float speedJump) {
    ShowShadow(false);
    ParabolicMove(speedJump);
    TurnTowardNewRot(0.7f * speedJump);
}

void Controller::ParabolicMove(float factor) {
    constexpr float kSineOfTenDegrees = 0.1736482f;
    // This is a velocity, since MoveForward multiplies it by the frame time. It is 0 at tParab 0,
    // slightly positive until about 0.035, and at 1 it is 0.17 - 4.9 = -4.73.
    parabDir.y = kSineOfTenDegrees * tParab - 4.9f * tParab * tParab;
    parabDir.z = 0;
    tParab += FrameTime() * factor;
}

void Controller::Plummet() {
    ParabJump(kShortFlight);
    if (animatorController) animatorController->CharacterFall();
}

void Controller::Land(float score, const std::string& label) {
    if (IsPlayer()) GameAttribute::Instance()->ScoreAdd(score, label);
    if (particles) {
        particles->EnableFallRamp();
        particles->EnableBillFall();
    } else if (enemyParticles) {
        enemyParticles->EnableFallRamp();
    }
    PlaySound("FallRamp");
    PlayRunAnimation();
}

void Controller::LandFromRamp(float score, const std::string& label) {
    Land(score, label);
    if (IsPlayer()) Missions::Instance()->OnPlayerJumpsRamp();
    RampReset();
}

void Controller::LevelOut() {
    Owner().SetLocalRotation(kNoRotation);
    if (groundHeight != nullFloat) SetHeight(groundHeight + RestingHeight());
    currRot = newRot = kNoRotation;
    // Hands the fall back to gravity, which MoveForward skips while parabDir is not zero.
    parabDir = Vec3(0);
    ShowShadow(true);
}

void Controller::RampReset() {
    LevelOut();
    rampIn = rampOut = rampPlatformIn = rampPlatformOut = false;
    jumpedOffRamp = passedPlatform = jumpedPlatform = rampCancel = false;
}

// The parameter type needs its namespace because the method of the same name hides it inside the
// class.
void Controller::ObstacleFall(const game::ObstacleFall& obs) {
    obstacleFall = true;
    StartFlight(kNoRotation, Euler(obs.fallRot));
}

void Controller::UpdateObstacleFall() {
    if (!obstacleFall) return;
    if (!isGrounded) {
        Plummet();
        return;
    }
    // StartFlight set t to 0 and Plummet advances it, so a vehicle that never left the ground gets
    // no landing and no score.
    const bool hasFlown = t > 0;
    if (hasFlown) Land(GameController::Instance()->scoreAddFall, "FALL\n+");
    ObstacleFallReset();
}

void Controller::ObstacleFallReset() {
    LevelOut();
    obstacleFall = false;
}

}  // namespace game
