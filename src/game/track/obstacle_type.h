#pragma once

// The obstacle, not the vehicle, decides what a contact was (a smash, a head-on or side hit, a save by the shield) and
// calls back into the vehicle, the run record and the effects.

#include <functional>
#include <string>
#include <vector>

#include "game/track/item.h"

namespace engine {
class ClipAnimation;
}

namespace game {

class ControllerEnemyFollow;
class ControllerEnemyRandom;
class Ramp;
class WheelRotation;

class ObstacleType : public Item {
public:
    // The damage that a hit does when no shield saves the player.
    using PlayerDamagedCallback = std::function<void()>;

    int decreaseLife = 0;         // taken from the run's life, or from its side-hit points
    float speedMove = 0;          // drive speed, or extra fall speed
    float speedMoveAnim = 1;      // playback speed of the drive animation and the wheels
    bool hitObstacleHide = true;  // a smash or a shield knocks it off the street
    std::vector<Ref<Object>> lights;
    std::string analyticsName;
    float throwTime = 0;  // game time of the last throw

    void ItemGet(Controller& controller) override;
    void Enable() override;

    virtual void UpdateItem();
    // True when the car took the hit unshielded.
    virtual bool HitObstaclePlayer(Controller& player);
    virtual bool SetIsRamp() { return false; }
    virtual void EnableRampGround() {}
    virtual void DisableRampGround() {}

    bool IsRamp() const { return isRamp; }
    void HitObstacleEnemyF(ControllerEnemyFollow& enemy);
    void HitObstacleEnemyR(ControllerEnemyRandom& enemy);

    // Hit geometry.
    Vec3 GetHitDir(Controller& controller) const;
    Vec3 GetBackObs(Controller& controller) const;
    bool FrontHit(Controller& player, float dot) const;
    bool AboveHit(Controller& player) const;
    bool enemyIsNotFlyingOverPlayer(Controller& player) const;
    bool enemyRVulnerable(ControllerEnemyRandom& enemy, Controller& player) const;

    // Sends a copy of `it` flying and hides this obstacle. A `timeDestroy` of -1 keeps the copy.
    void ThrowClon(Item& it, Vec3 dir, float magnitude, float torque, float timeDestroy, bool clonPhysics);

    void LightsOn() { SetAllActive(lights, true); }
    void LightsOff() { SetAllActive(lights, false); }
    void StartAnimation();
    void StopAnimation();
    float GetAnimationSpeed() const;

    void Describe(Fields& fields) override;

protected:
    // A random police car crashes only while it is less than this far ahead of the player.
    static constexpr float distEnemyCrash = 40;

    // Also writes the subclass's kind.
    void InitItem() override;

    // The steps of a hit.
    bool IsHeadOn(Controller& controller) const;
    // Starts the climb when this is a ramp and the vehicle is within its width.
    bool TryRampIn(Controller& controller);
    void ShowCrash(Controller& player, bool front, bool sideWithCar, bool nitro) const;
    void ThrowTowardCamera();
    // A car that dies high up on the obstacle is thrown harder.
    void UseAirForceIfKilledAbove(Controller& player) const;
    void checkIfPlayerCollisionIsSavedByShield(Controller& player, const PlayerDamagedCallback& playerDamagedCallback);
    void playerDeathByFrontHit();
    void playerDamagedBySideHit();
    void SetDeathParameters(const std::string& logDeadHit);
    void logDead(const std::string& hitType);
    std::string getDeadEventLabel() const;

    void ThrowingClon();
    void UpdateLights();
    // After a throw, touches are ignored for a second.
    bool IsThrowOver() const { return GameTime() - throwTime > 1; }

    // Enters and leaves the list that vehicles scan for obstacles ahead.
    void JoinActiveObstacles();
    void LeaveActiveObstacles();

    bool isRamp = false;
    Ref<Ramp> ramp;

private:
    void OnFrame() final { UpdateItem(); }

    void SetAnalyticsName();
    bool IsWithinWidth(float x) const;
    void SmashInSprint(Controller& player);
    void TakeHit(Controller& player);

    std::vector<Ref<WheelRotation>> wheels;
    Ref<ClipAnimation> anim;
    float updateLightT = 0;

    // The flying copy. One without a rigid body is moved from here.
    Ref<Object> clon;
    Vec3 throwDir{0};
    float throwMag = 0;     // units per frame
    float throwTorque = 0;  // degrees per frame
    float tParab = 0;
};

}  // namespace game
