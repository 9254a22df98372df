#pragma once

// Scenery that runs by itself. Pooled objects are enabled anew each time they are laid, so what these components do
// when enabled, they do once per appearance.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/physics/collider.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class EnableWhenPlayerIsNear final : public Component {
public:
    float distanceToPlayerForThrowing = 0;
    std::vector<Ref<Object>> targetObjects;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnPhysicsStep() override;

    bool targetsShown = false;
};

// What the street shows high up, such as a sign over the road or a firework's burst, fades out as it comes near the
// counters at the top of the screen, where it would otherwise pass under them: wherever the lane and the street's
// bend take it on the screen. It comes back as it draws away from them, but once gone, it stays gone until it is
// enabled again. Its renderers need a blended material.
class FadeNearTheCounters final : public Component {
public:
    float fadeAcross = 80;  // phone pixels from the nearest counter, where it begins to fade

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Routine followTheScreen();
    // In phone pixels; 0 where it touches a counter, and none while a part of it lies behind the camera.
    std::optional<float> GapToTheCounters();
    void Show(float shown);

    float opacity = 1;
};

// Has one chance to go off, as the player comes near.
class FireWork final : public Component {
public:
    float minDistanceToPlayerForLaunching = 30;
    float launchingOdds = 0.4f;  // 0 to 1
    float minHeight = 0;         // at which the rocket burns out; it climbs for another second
    float maxHeight = 0;
    std::vector<Color> colors;
    float rocketSpeed = 0;
    Ref<ParticleSystem> rocket;
    Ref<ParticleSystem> explossion;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void OnFrame() override;
    Routine launchFirework(float height);
    void RaiseRocket();

    bool fireworkLaunched = false;
};

// Is kicked toward the road as the player comes near.
class SoccerBall final : public Component, public ContactListener {
public:
    float distanceToPlayerForThrowing = 0;
    Vec3 force{0};  // from the left-hand side
    Ref<Object> startPosition;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    // The driving car is a trigger, and the crashed one is solid.
    void OnContactBegin(BoxCollider& other) override { BounceOff(other); }
    void OnCollision(BoxCollider& other) override { BounceOff(other); }
    void BounceOff(const BoxCollider& other);

    bool throwed = false;
};

// Goes once the player has passed it, and at every run event. Not for pooled objects.
class RemoveWhenPlayerPasses : public Component {
private:
    virtual void Remove() = 0;
    void OnEnable() final;
    void OnStart() final { OnEnable(); }
    void OnDisable() final;
    void OnPhysicsStep() final;
};

class DestroyWhenPlayerPasses final : public RemoveWhenPlayerPasses {
    void Remove() override { Owner().Destroy(); }
};

class DisableWhenPlayerPasses final : public RemoveWhenPlayerPasses {
    void Remove() override { Owner().SetActive(false); }
};

// Shows one of its props, or none. Its very first appearance shows none, because the start hides them all.
class PropsRandomAppearance final : public Component {
public:
    float showNothingProbability = 0;  // 0 to 1
    std::vector<Ref<Object>> props;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    int activePropIndex = -1;
};

class PropRangedRandomRotationY final : public Component {
public:
    float minRotation = 0;
    float maxRotation = 0;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

class EnableDependingOnTheme final : public Component {
public:
    std::vector<Ref<Object>> targetObjects;
    std::vector<int> themesWhereTargetsWillBeEnabled;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

class RandomAnimationPhase final : public Component {
public:
    Ref<Animator> animator;
    std::string startingStateName;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

class InitAnimationRandom final : public Component {
public:
    // Does nothing to an object without an animator.
    static void PlayIdleFromRandomTime(const Object& object);

private:
    void OnStart() override { PlayIdleFromRandomTime(Owner()); }
};

class AutoRotate final : public Component {
public:
    enum class Axis { X, Y, Z };

    Axis rotationAxis = Axis::Y;
    float rotationSpeed = 1;  // degrees per second

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;
};

std::vector<std::pair<std::string_view, AutoRotate::Axis>> EnumNames(AutoRotate::Axis);

// Pulses between its own scale and a larger one.
class ScaleEffect final : public Component {
public:
    // The step of one frame, by the seconds since the last turn.
    Curve scaleUpFactor;
    Curve scaleDownFactor;
    Vec3 maximunScale{0};

    void Describe(Fields& fields) override;

private:
    void OnStart() override { minimunScale = Owner().LocalScale(); }
    void OnFrame() override;

    Vec3 minimunScale{0};
    float timeScaling = 0;
    bool scalingUp = true;
};

// Fades to one of its clips, drawn at random, every two seconds.
class BattleDinos final : public Component {
public:
    std::vector<std::string> animations;

    void Describe(Fields& fields) override;

private:
    void OnFrame() override;

    float elapsedTime = 0;
};

// Animates at a pace of its own: faster during a run, and faster at night.
class RandomSpeedAnimator final : public Component {
    void OnStart() override;
    void OnFrame() override;

    float speed = 1;
};

// Slides its texture while the object moves, as a caterpillar track does.
class TrackAnimator final : public Component {
public:
    float speed = 10;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    Vec3 texOffset{0};
    Vec3 lastPosition{0};
};

}  // namespace game
