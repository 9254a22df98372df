/*
 * Gives scenery along the road its small behaviours, each in a component that keeps its own state.
 * Many draw or reset that state when enabled, so a pooled object starts afresh each time it is
 * laid. The ones that react to the car then poll its distance in a frame or physics step and latch
 * a flag, so they act once per appearance. Longer effects run as routines that end when the
 * component is disabled. Objects meant to vanish also listen to the run's events.
 */
#include "game/track/props.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/widgets/keep_clear.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// Leaves out what is level with the player or behind: with a distance of 30, a prop 30 ahead
// counts, one at 0 or -2 does not.
bool IsAheadOfPlayerWithin(const Object& prop, float distance) {
    const float ahead = current_run::DistanceAhead(prop);
    return ahead > 0 && ahead <= distance;
}

// The list must not be empty. RandomInt has to leave out its upper bound here: three entries give
// index 0, 1 or 2.
template <class T>
const T& DrawFrom(const std::vector<T>& list) {
    return list[RandomInt(0, static_cast<int>(list.size()))];
}

// Empty without a controller, so that loops over it do nothing. The pointers lead into the
// controller, so they are fetched for each use and not kept.
std::vector<Event<>*> RunEvents() {
    GameController* game = GameController::Instance();
    if (!game) return {};
    return {&game->OnPlayerUsedSaveMe, &game->OnPlay, &game->OnGameFinished};
}

}  // namespace

REGISTER_COMPONENT(EnableWhenPlayerIsNear);
REGISTER_COMPONENT(FadeNearTheCounters);
REGISTER_COMPONENT(FireWork);
REGISTER_COMPONENT(SoccerBall);
REGISTER_COMPONENT(DestroyWhenPlayerPasses);
REGISTER_COMPONENT(DisableWhenPlayerPasses);
REGISTER_COMPONENT(PropsRandomAppearance);
REGISTER_COMPONENT(PropRangedRandomRotationY);
REGISTER_COMPONENT(EnableDependingOnTheme);
REGISTER_COMPONENT(RandomAnimationPhase);
REGISTER_COMPONENT(InitAnimationRandom);
REGISTER_COMPONENT(AutoRotate);
REGISTER_COMPONENT(ScaleEffect);
REGISTER_COMPONENT(BattleDinos);
REGISTER_COMPONENT(RandomSpeedAnimator);
REGISTER_COMPONENT(TrackAnimator);

void EnableWhenPlayerIsNear::Describe(Fields& fields) {
    FIELD(distanceToPlayerForThrowing);
    FIELD(targetObjects);
}

// Clearing the flag arms the trigger again, and hiding the targets undoes the previous appearance.
void EnableWhenPlayerIsNear::OnEnable() {
    targetsShown = false;
    SetAllActive(targetObjects, false);
}

void EnableWhenPlayerIsNear::OnPhysicsStep() {
    if (targetsShown || !IsAheadOfPlayerWithin(Owner(), distanceToPlayerForThrowing)) return;
    targetsShown = true;
    SetAllActive(targetObjects, true);
}

void FadeNearTheCounters::Describe(Fields& fields) {
    FIELD(fadeAcross);
}

// Show(1) also switches the renderers back on, which an earlier fade to 0 has disabled.
void FadeNearTheCounters::OnEnable() {
    Show(1);
    StartRoutine(followTheScreen());
}

Routine FadeNearTheCounters::followTheScreen() {
    bool seen = false;
    // The first opacity of 0 ends the loop, and only OnEnable starts another.
    while (opacity > 0) {
        // Once the camera has followed the car, so that what is drawn is what was measured.
        co_await EndOfFrame();
        const std::optional<float> gap = GapToTheCounters();
        // By the time the camera reaches a sign, the sign has long left the top of the picture. Before it is first
        // seen, it may still lie where it was parked.
        seen = seen || gap;
        // Without a gap, a sign not yet seen keeps its full opacity, while one seen before goes to
        // 0 at once.
        if (seen) Show(gap ? Clamp01(*gap / fadeAcross) : 0);
    }
}

std::optional<float> FadeNearTheCounters::GapToTheCounters() {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Vec2 low(1e9f);
    Vec2 high(-1e9f);
    // All eight corners of each box are projected, because perspective and the bend can make any
    // of them the outermost on the screen.
    for (const Renderer* renderer : Owner().GetAllInChildren<Renderer>()) {
        const Bounds box = renderer->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point =
                camera->WorldToScreenBent({corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                           corner & 4 ? box.max.z : box.min.z});
            if (point.z <= camera->nearClip) return std::nullopt;
            low = glm::min(low, Vec2(point));
            high = glm::max(high, Vec2(point));
        }
    }
    // Stays this large when no counter is shown, which Show then receives as full opacity.
    float gap = 1e9f;
    for (const Rect& counter : KeepClear::Shown()) {
        // On each axis, the distance between the two rectangles, or 0 where they overlap. For a
        // counter from (0, 0) to (100, 50) and a sign from (130, 90) to (200, 150) this is (30,
        // 40), so the gap is 50; with a fadeAcross of 80 the opacity becomes 0.625.
        const Vec2 apart =
            glm::max(Vec2(0), glm::max(Vec2(counter.x, counter.y) - high,
                                       low - Vec2(counter.x + counter.width, counter.y + counter.height)));
        gap = std::min(gap, glm::length(apart));
    }
    return gap;
}

void FadeNearTheCounters::Show(float shown) {
    opacity = shown;
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>()) {
        renderer->color.a = opacity;
        renderer->SetEnabled(opacity > 0);
    }
}

void FireWork::Describe(Fields& fields) {
    FIELD(minDistanceToPlayerForLaunching);
    FIELD(launchingOdds);
    FIELD(minHeight);
    FIELD(maxHeight);
    FIELD(colors);
    FIELD(rocketSpeed);
    FIELD(rocket);
    FIELD(explossion);
    // The methods below use all three without testing them.
    fields.AddCheck([this](const Data& where) {
        if (!rocket || !explossion || colors.empty()) where.Fail("a firework needs a rocket, an explossion and colors");
    });
}

// The last flight left the rocket up in the air, so it returns to its parent's origin. One draw
// colors both rocket and burst.
void FireWork::OnEnable() {
    fireworkLaunched = false;
    rocket->Owner().SetLocalPosition(Vec3(0));
    explossion->Owner().SetActive(false);
    rocket->emission = false;
    rocket->startColor = explossion->startColor = DrawFrom(colors);
}

void FireWork::OnFrame() {
    if (fireworkLaunched || !IsAheadOfPlayerWithin(Owner(), minDistanceToPlayerForLaunching)) return;
    // Set before the draw, so that a failed draw uses up the chance too.
    fireworkLaunched = true;
    if (RandomValue() < launchingOdds) StartRoutine(launchFirework(RandomFloat(minHeight, maxHeight)));
}

void FireWork::RaiseRocket() {
    rocket->Owner().SetLocalPosition(rocket->Owner().LocalPosition() + kUp * (rocketSpeed * FrameTime()));
}

// Climbs to the height, then coasts for about a second with the rocket stopped. At a speed of 10
// and a height of 20, it climbs for two seconds and bursts near 30. The climb ends only if
// rocketSpeed is positive.
Routine FireWork::launchFirework(float height) {
    rocket->emission = true;
    while (rocket->Owner().LocalPosition().y < height) {
        RaiseRocket();
        co_await NextFrame();
    }
    rocket->Stop();
    for (float fuse = 1 - FrameTime(); fuse > 0; fuse -= FrameTime()) {
        RaiseRocket();
        co_await NextFrame();
    }
    rocket->emission = false;
    // Placed before it is activated, so that the burst appears where the rocket ended. Copying a
    // local position requires that both have the same parent.
    explossion->Owner().SetLocalPosition(rocket->Owner().LocalPosition());
    explossion->Owner().SetActive(true);
}

void SoccerBall::Describe(Fields& fields) {
    FIELD(distanceToPlayerForThrowing);
    FIELD(force);
    FIELD(startPosition);
    fields.AddCheck([this](const Data& where) {
        if (!startPosition || !Get<RigidBody>()) where.Fail("a ball needs a startPosition and a RigidBody");
    });
}

// Kinematic and without gravity, the ball rests at its mark until it is kicked, even if it was
// flying when last disabled.
void SoccerBall::OnEnable() {
    RigidBody& body = *Get<RigidBody>();
    body.useGravity = false;
    body.SetKinematic(true);
    Owner().SetLocalPosition(startPosition->LocalPosition());
    throwed = false;
}

void SoccerBall::OnStart() {
    Owner().SetPosition(startPosition->Position());
}

void SoccerBall::OnFrame() {
    if (throwed || !IsAheadOfPlayerWithin(Owner(), distanceToPlayerForThrowing)) return;
    throwed = true;
    RigidBody& body = *Get<RigidBody>();
    // A kinematic body does not answer to impulses, so it is released first.
    body.SetKinematic(false);
    body.useGravity = true;
    // Mirrored by side: a force of (5, 2, 0) stays so at x = -3 and becomes (-5, 2, 0) at x = 3.
    body.AddImpulse({Owner().Position().x > 0 ? -force.x : force.x, force.y, force.z});
}

void SoccerBall::BounceOff(const BoxCollider& other) {
    if (other.Owner().HasTag("Player")) Get<RigidBody>()->AddImpulse({RandomValue() > 0.5f ? -20 : 20, 20, 20});
}

// Repeated at the start, for an object that is created before the run controller.
void RemoveWhenPlayerPasses::OnEnable() {
    // OnStart calls this a second time, so earlier subscriptions are dropped before new ones are
    // added; otherwise one event would call Remove twice.
    OnDisable();
    for (Event<>* event : RunEvents()) event->Add(this, &RemoveWhenPlayerPasses::Remove);
}

void RemoveWhenPlayerPasses::OnDisable() {
    for (Event<>* event : RunEvents()) event->RemoveAll(this);
}

void RemoveWhenPlayerPasses::OnPhysicsStep() {
    if (current_run::DistanceAhead(Owner()) < -5) Remove();
}

void PropsRandomAppearance::Describe(Fields& fields) {
    FIELD(showNothingProbability);
    FIELD(props);
}

void PropsRandomAppearance::OnEnable() {
    activePropIndex = -1;
    // With a probability of 0.25, about three appearances in four show a prop.
    if (props.empty() || RandomValue() <= showNothingProbability) return;
    activePropIndex = RandomInt(0, static_cast<int>(props.size()));
    props[activePropIndex]->SetActive(true);
}

void PropsRandomAppearance::OnStart() {
    SetAllActive(props, false);
}

// Only the drawn prop can be showing, so the others need no change.
void PropsRandomAppearance::OnDisable() {
    if (activePropIndex >= 0 && props[activePropIndex]) props[activePropIndex]->SetActive(false);
}

void PropRangedRandomRotationY::Describe(Fields& fields) {
    FIELD(minRotation);
    FIELD(maxRotation);
}

// Sets the angle instead of adding to it, so repeated appearances do not build up a turn. The x
// and z angles stay.
void PropRangedRandomRotationY::OnEnable() {
    Vec3 angles = Owner().EulerAngles();
    angles.y = RandomFloat(minRotation, maxRotation);
    Owner().SetEulerAngles(angles);
}

void EnableDependingOnTheme::Describe(Fields& fields) {
    FIELD(targetObjects);
    FIELD(themesWhereTargetsWillBeEnabled);
}

// The theme is read only here, so a later change takes effect at the next appearance. Targets are
// also switched off when the theme does not match.
void EnableDependingOnTheme::OnEnable() {
    const PatternSystem* street = PatternSystem::Instance();
    if (!street) return;
    SetAllActive(targetObjects, std::ranges::count(themesWhereTargetsWillBeEnabled, street->CurrentThemeId()) > 0);
}

void RandomAnimationPhase::Describe(Fields& fields) {
    FIELD(animator);
    FIELD(startingStateName);
}

void RandomAnimationPhase::OnEnable() {
    // A fade of length 0 jumps straight to a random point of the state.
    if (animator) animator->CrossFade(startingStateName, 0, RandomValue());
}

void InitAnimationRandom::PlayIdleFromRandomTime(const Object& object) {
    // Starts at one of ten points, 0 to 0.9. The cast comes before the division, since whole
    // numbers would give 0 each time.
    if (auto* animator = object.Get<Animator>()) animator->Play("Idle", static_cast<float>(RandomInt(0, 10)) / 10);
}

EnumTable<AutoRotate::Axis> EnumNames(AutoRotate::Axis) {
    return {{"X", AutoRotate::Axis::X}, {"Y", AutoRotate::Axis::Y}, {"Z", AutoRotate::Axis::Z}};
}

void AutoRotate::Describe(Fields& fields) {
    FIELD(rotationAxis);
    FIELD(rotationSpeed);
}

void AutoRotate::OnFrame() {
    Vec3 turn(0);
    // The enum's value serves as the vector's index, so X, Y and Z must keep their order. At a
    // speed of 90, a frame of 0.02 seconds turns 1.8 degrees.
    turn[static_cast<int>(rotationAxis)] = rotationSpeed * FrameTime();
    Owner().TurnInOwnAxes(turn);
}

void ScaleEffect::Describe(Fields& fields) {
    FIELD(scaleUpFactor);
    FIELD(scaleDownFactor);
    FIELD(maximunScale);
}

void ScaleEffect::OnFrame() {
    timeScaling += FrameTime();
    const Vec3 scale = Owner().LocalScale();
    // Only x decides when to turn. From 1 to a maximum of 1.5 in steps of 0.25, the scale goes 1,
    // 1.25, 1.5; the next frame only reverses and restarts the curve's clock.
    if (scalingUp ? scale.x >= maximunScale.x : scale.x <= minimunScale.x) {
        scalingUp = !scalingUp;
        timeScaling = 0;
        return;
    }
    const float step = scalingUp ? scaleUpFactor.Evaluate(timeScaling) : -scaleDownFactor.Evaluate(timeScaling);
    Owner().SetLocalScale(scale + step);
}

void BattleDinos::Describe(Fields& fields) {
    FIELD(animations);
    fields.AddCheck([this](const Data& where) {
        if (animations.empty() || !Get<ClipAnimation>()) where.Fail("expected animations and a ClipAnimation");
    });
}

void BattleDinos::OnFrame() {
    if (elapsedTime <= 2) {
        elapsedTime += FrameTime();
        return;
    }
    // The draw does not remember the last clip, so the same one may come twice in a row.
    Get<ClipAnimation>()->CrossFade(DrawFrom(animations));
    elapsedTime = 0;
}

void RandomSpeedAnimator::OnStart() {
    speed = RandomFloat(0.8f, 1.2f);
}

void RandomSpeedAnimator::OnFrame() {
    const bool playing = GameController::Instance() && GameController::Instance()->IsPlaying();
    // Worked out each frame, as both conditions can change. An own speed of 1.1 gives 0.55 outside
    // a run by day, and 2.2 during a run at night.
    const float pace = (playing ? 1 : 0.5f) * (SettingMaterial::IsNightNow() ? 2.0f : 1.0f);
    if (auto* animator = Get<Animator>()) animator->speed = speed * pace;
}

void TrackAnimator::Describe(Fields& fields) {
    FIELD(speed);
    fields.AddCheck([this](const Data& where) {
        if (!Get<Renderer>()) where.Fail("there is no renderer whose texture could slide");
    });
}

void TrackAnimator::OnCreate() {
    // Begins at the material's own offset, so y and z are kept when the vector is written back.
    texOffset = Vec3(Get<Renderer>()->OwnMaterial().GetVector("_TexOffset"));
    lastPosition = Owner().Position();
}

void TrackAnimator::OnPhysicsStep() {
    if (Owner().Position() == lastPosition) return;
    lastPosition = Owner().Position();
    // Each physics step with any movement adds the same amount, whatever the distance: 0.1 at a
    // speed of 10.
    texOffset.x += speed * 0.01f;
    Get<Renderer>()->OwnMaterial().SetVector("_TexOffset", Vec4(texOffset, 0));
}

}  // namespace game
