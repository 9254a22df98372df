#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "game/prelude.h"
#include "game/track/item.h"

namespace engine {
class ClipAnimation;
class Renderer;
class RigidBody;
}  // namespace engine

namespace game {

class AnimatorController;
class CharacterParticlesController;
class ControllerEnemyRandom;
class EnemyParticlesController;
class ObstacleFall;
class ObstacleType;
class Ramp;
class WheelRotation;

// Drives one vehicle along the three lanes. The player's car is exactly this class; a police car is a subclass that
// writes `directInput` itself and then calls Drive.
//
// A driving vehicle is a kinematic trigger moved by its transform: along the world's axes on the ground, along its own
// on a ramp and in the air, so that it flies where its nose points. A crashed one is a solid, simulated body.
class Controller : public Component, public ContactListener {
public:
    enum class Position { Middle, Left, Right, Null };
    enum class DirectionInput { Null, Left, Right, Up, Down };

    using PlayerDeadEventHandler = Event<>;
    using EnterTunnelEventHandler = Event<>;
    using FinishCoinMultiplyEventHandler = Event<>;

    // What `groundHeight` holds when there is no ground.
    static constexpr float nullFloat = -1'000'000;

    PlayerDeadEventHandler OnPlayerDead;
    // Raised in every physics step spent inside a tunnel.
    EnterTunnelEventHandler OnEnterTunnel;
    static FinishCoinMultiplyEventHandler& OnCoinMultiplierFinish();

    bool IsPlayer() const { return typeid(*this) == typeid(Controller); }
    // Within earshot of the player's car.
    bool IsAudible() const;

    // What a police car replaces.
    virtual void GetItem(Item& it);
    virtual void EnableUpdateAction();
    virtual void UpdateAction();
    virtual void UpdateSpeed();
    virtual void EnemyHit(Object& other);
    virtual void UpdateHeadLights();

    // Set-up.
    void InitPlayer();
    void StartRace();
    void Reset();
    void DisableUpdateAction() { updateAction = false; }
    Routine WaitStart();
    Object* GetModel() const;
    AnimatorController* GetAnimatorController() const { return animatorController; }

    // Input.
    void EnableInput() { keyInput = touchInput = true; }
    void BlockInput() { keyInput = touchInput = false; }
    bool IsInputBlocked() const { return !keyInput && !touchInput; }
    void KeyInput();
    void TouchInput();
    void PerformImpulse();
    void ResetTap();
    bool TouchBegan() const;
    bool Touching() const;
    bool FingerChanged() const;
    bool TouchEnded() const;
    // The pursuer repeats what is sent.
    void SendInput();
    void RemoveInput();

    // Lanes.
    static float LaneX(Position lane);
    Position GetPositionStand() const { return positionStand; }
    void SetPositionStand(Position value) { positionStand = value; }
    float GetCurrentLaneX() const { return LaneX(positionStand); }
    bool IsChangingLane() const { return changeLane1Half || changeLane2Half || changeLaneDetected; }
    bool IsCenteredOnLane() const { return centerOnLane == Position::Null; }
    bool IsSideCollision() const { return sideHit; }
    void CheckLane();
    void CheckSideCollision();

    // Looking ahead.
    Object* CheckFrontObstacle(Vec3 origin, float maxD, float minD) const;
    bool FrontObstacleCondition(Vec3 origin, Vec3 myMin, Vec3 myMax, ObstacleType& it) const;
    bool IsTutorialObstacleNear() const;
    bool IsTutorialObstacleNearCondition(Vec3 myMin, Vec3 myMax, Item& it) const;
    bool IsInTutorialNitroStep() const;

    // The box. Centre and size are scaled but local; the corners are those of its bounds in the world.
    BoxCollider* GetBoxCollider() const;
    Vec3 GetBoxCenter() const;
    Vec3 GetBoxSize() const;
    Vec3 GetBoxHalfSize() const { return GetBoxSize() * 0.5f; }
    Vec3 GetBoxMin() const;
    Vec3 GetBoxMax() const;
    // The height of the pivot when the box stands on ground of height 0.
    float RestingHeight() const { return GetBoxHalfSize().y - GetBoxCenter().y; }
    bool InsideBounds(Vec3 pos) const;
    Item* ObstacleInsideBounds() const;

    // Ground and jumps.
    void UpdateGroundInfo();
    bool IsGrounded() const { return isGrounded; }
    Object* GetGround() const { return ground; }
    float GetGroundHeight() const { return groundHeight; }
    bool IsOnFloor() const;
    bool IsTunnel() const { return isTunnel; }
    void MoveForward();
    void Move(Vec3 dir);
    void CheckJump();
    void JumpStart();
    void JumpEnd();
    void SetCharacterToGround();
    void Jump() { moveDir.y += jumpValue; }
    void JumpSeccond() { moveDir.y += 1.15f * jumpValue; }
    void QuickGround() { moveDir.y -= 3 * jumpValue; }

    // Ramps and falls.
    bool IsRamp() const { return rampIn || rampOut; }
    void RampIn();
    void RampOut();
    void TriggerRampIn(Ramp* r);
    void TriggerRampOut(Ramp* r);
    void RampCancel() { rampCancel = true; }
    void RampReset();
    void UpdateRamp();
    void ObstacleFall(const game::ObstacleFall& obs);
    void UpdateObstacleFall();
    void ObstacleFallReset();

    // The speed of the race clip and the wheels.
    void Animation(float speed);
    void UpdateAnimationSpeed(float speed);
    float GetAnimationSpeed() const { return animationSpeed; }

    // Crashes.
    void AddEnemyScoreAndCoins(float scoreAdd, int coinsAdd, ControllerEnemyRandom* enemy);
    void EnablePhysics();
    void DisablePhysics();
    bool PhysicsEnabled() const;
    void SetForceMag(float value) { forceMag = value; }
    float GetForceMagAir() const { return forceMagAir; }
    void SetTorqueMag(Vec3 value) { torqueMag = value; }
    Vec3 GetTorqueMagSkid() const { return torqueMagSkid; }
    // Runs under the name "Dead".
    Routine Dead();
    Routine MoveBack();
    Routine Flashing();

    // Shadow, lights and props.
    Object* GetShadow() const;
    void ResetShadow();
    void UpdateDeadShadow();
    // The first headlight alone tells whether they are on.
    void SwitchHeadLights(bool on);
    void TurnHeadLightsOn() { SwitchHeadLights(true); }
    void TurnHeadLightsOff() { SwitchHeadLights(false); }
    void TurnPoliceLightsOn();
    void TurnPoliceLightsOff();
    void EnablePilot();
    void DisablePilot();

    // Nitro.
    void Sprint(float speed, float time);
    bool IsSprintActive() const { return sprintTime > 0; }
    void ResetImpulses();

    // Timed boosters. Starting one that runs restarts its time.
    void Magnet(float time);
    void Multiply(float time);
    void CoinMultiply(float time);
    void BillMultiply(float time);
    void JumpDouble(float time);
    bool IsMagnetActive() const { return magnetTime > 0; }
    bool IsMultiplyActive() const { return isMultiply; }
    bool IsCoinMultiplyActive() const { return isCoinMultiply; }
    bool IsBillMultiplyActive() const { return isBillMultiply; }
    int NumItemsWithTimeBarActive() const;
    void ResetCoinMultiply();
    void ResetBillMultiply();
    void ResetBoosters();
    void StopItems();

    // Shields and the full multiply.
    void StartShield();
    void CancelShield();
    void StartTemporaryShield(float time);
    void DecreaseShieldHits();
    void ResetShields();
    bool IsShieldActive() const { return isShield; }
    bool IsTemporaryShieldActive() const { return isShield && shieldTime > 0; }
    void FullMultiply();
    void EndFullMultiply();
    bool IsFullMultiplyActive() const { return isFullMultiply; }
    void ResetPowerUps();

    void Describe(Fields& fields) override;

    // Tuning. Lengths are in world units (a lane is 1.8 wide), times in seconds; the crash impulses act on a rigid
    // body of mass 1, so an impulse is the speed it gives.
    float gravity = 0;    // units/s² by which an airborne car falls faster
    float jumpValue = 0;  // take-off speed, units/s upward
    LayerMask groundMask;
    float speedRotLane = 12;  // per second: each frame turns this × the frame time of the way to the lane's tilt
    float defaultGroundOffset = 0.1f;   // units between the car and the ground once it has landed
    float doubleTapDuration = 0.3f;     // seconds
    float doubleTapMagnitude = 50;      // pixels
    float forceMagDefault = 0.5f;       // the crash throw's impulse, units/s, on a hit at road level
    float forceMagAir = 3;              // the same when a police car comes down on what it hits
    Vec3 torqueMagDefault{2.5f, 0, 1};  // the crash throw's angular impulse about x, y and z, units²/s
    Vec3 torqueMagSkid{0};              // the same when a skidding police car tumbles
    float headLightsOn = 1;             // seconds of each phase of the menu's blink
    float headLightsOff = 0;

    // Parts.
    std::vector<Ref<Object>> headLights;
    std::vector<Ref<Object>> money;
    Ref<ClipAnimation> policeLights;
    Ref<Object> magnet;
    Ref<AnimatorController> animatorController;
    Ref<CharacterParticlesController> particles;
    Ref<EnemyParticlesController> enemyParticles;

    // State that others read or write.
    Position positionStand = Position::Middle;  // the lane it stands in or is heading for
    float speedMove = 5;
    bool isJump = false;
    bool isGrounded = false;
    float groundHeight = 0;
    bool sideHit = false;  // bounces the vehicle back in its next move
    Vec3 hitDir{0};        // toward what it last hit
    Ref<Object> obstacleHit;
    std::string enemyHit;  // the name of the last vehicle touched
    float enemyHitTime = 0;

    // Seconds left.
    float sprintTime = 0;
    float magnetTime = 0;
    float scoreMultiplyTime = 0;
    float coinMultiplyTime = 0;
    float billMultiplyTime = 0;
    float jumpTime = 0;
    float shieldTime = 0;
    float boosterTime = 0;  // of the latest booster, for the HUD's bar

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnContactBegin(BoxCollider& other) override;
    void OnContactStay(BoxCollider& other) override;
    void OnContactEnd(BoxCollider& other) override;

    // One frame of motion on `directInput`: CheckLane, UpdateRamp, UpdateObstacleFall and MoveForward.
    void Drive();
    // Once a second, switches the headlights on by night and off by day.
    void MatchHeadLightsToNight();
    void MatchHeadLightsToNightNow();
    // Eases the yaw toward that angle, keeping pitch and roll.
    void TurnToYaw(float degrees, float rate);
    void SetHeight(float y);
    // Switches the sound of the vehicle's own audio source, if it has one.
    void SwitchEngine(bool on);

    bool updateAction = false;
    DirectionInput directInput = DirectionInput::Null;
    bool rampIn = false;   // climbing
    bool rampOut = false;  // from the top of the ramp until the wheels are back on the road
    float animationSpeed = 1;
    float forceMag = 1;       // the next crash throw's impulse, units/s
    Vec3 torqueMag{5, 0, 2};  // and its angular impulse, units²/s
    float updateLightT = 0;

private:
    void InitModel();
    void PlaySound(std::string_view name) const;
    void PlayRunAnimation();
    void ShowShadow(bool shown);
    void ShowRenderers(bool shown);

    void ReadTap(Vec2 position);
    void ReadSwipe(Vec2 position);
    bool MayJump() const;

    void StartLaneChange(Position lane);
    void SteerToward(Position lane);
    void ArriveOn(Position lane);
    void TiltToward(Position lane);
    Position LaneToBounceTo() const;

    void TouchRamp(Ramp& touched);
    void UpdateRampIn();
    void UpdateRampOut();
    bool PassedGroundRamp() const;
    bool WaitForJumpOffRamp();
    bool WaitForJumpOffPlatform();
    void HoldOnRamp();
    void LandedOnPlatform();
    void LandFromRamp(float score, const std::string& label);
    void Land(float score, const std::string& label);
    void StartFlight(Quat from, Quat to);
    void TurnTowardNewRot(float rate);
    void ParabJump(float speedJump);
    void ParabolicMove(float factor);
    void Plummet();
    void LevelOut();

    void HitVehicle(Object& other);

    Routine CancelSprint();
    void PutOutNitro();
    Routine CancelMagnet();
    Routine CancleMultiply();
    Routine CancelCoinMultiply();
    Routine CancelBillMultiply();
    Routine CancleJumpDouble();
    Routine UpdateTemporaryShieldTime();
    Routine CountDown(float Controller::*time, bool hasBar = true);
    void RestartRoutine(Routine routine, const std::string& name);

    Ref<Object> model;
    Ref<Object> shadow;
    Ref<BoxCollider> box;
    Ref<RigidBody> rigBody;
    Ref<ClipAnimation> anim;
    std::vector<Ref<WheelRotation>> wheels;
    std::vector<Ref<Renderer>> renderers;
    Vec3 iniShadowPos{0};
    Quat iniShadowRot = kNoRotation;

    static constexpr Vec2 tapPosReset{-10000, -10000};
    bool keyInput = false;
    bool touchInput = true;
    bool activeInput = false;  // armed: the next swipe or key counts
    int fingerID = 0;
    Vec2 currentPos{0};
    Vec2 tapPos{0};
    Vec2 tapPosAnt{0};
    float tapTime = 0;

    Position centerOnLane = Position::Null;  // the lane that the next move snaps to
    bool changeLaneDetected = false;         // a change began in this frame
    bool changeLane1Half = false;            // before the lane border
    bool changeLane2Half = false;
    bool checkSideCollision = false;  // bouncing back from a side hit, deaf to input
    float countDeleyInput = 0;

    // The velocity is the sum of these: forward and jump, lane change, and the drop of a flight.
    Vec3 moveDir{0};
    Vec3 direction{0};
    Vec3 parabDir{0};
    Ref<Object> ground;
    float currentGroundOffset = 0;

    Ref<Ramp> ramp;
    bool jumpedOffRamp = false;
    bool rampPlatformIn = false;   // flying toward the platform behind the ramp
    bool rampPlatformOut = false;  // on it, or flying off it
    bool passedPlatform = false;
    bool jumpedPlatform = false;
    bool rampCancel = false;  // changed lane on the way, so the platform is no longer the goal
    bool obstacleFall = false;
    Quat currRot = kNoRotation;
    Quat newRot = kNoRotation;
    float t = 0;  // from currRot to newRot
    float tParab = 0;

    bool isTunnel = false;
    Item::TypeItem tunnelType = Item::TypeItem::Null;
    bool isHeadLightsOn = true;
    float headLightsTime = 0;

    bool isMultiply = false;
    bool isCoinMultiply = false;
    bool isBillMultiply = false;
    bool isShield = false;
    bool isFullMultiply = false;
    bool isDoubleJump = false;
    RoutineHandle sprintDuration;
};

std::vector<std::pair<std::string_view, Controller::Position>> EnumNames(Controller::Position);

}  // namespace game
