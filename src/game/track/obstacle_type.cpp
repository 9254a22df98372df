/*
 * Does an obstacle's work between hits: setup, lights, drive animation and the flight of a thrown
 * copy. A throw clones the obstacle or its model, sets the clone flying and parks the original.
 * The original stays enabled, and its frame update goes on steering a clone that has no rigid
 * body. Subclasses that replace the update have to keep calling that step.
 */
#include "game/track/obstacle_type.h"

#include "engine/animation/clip_animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "game/run/camera_follow.h"
#include "game/run/game_controller.h"
#include "game/run/wheel_rotation.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

constexpr float kSinTenDegrees = 0.1736482f;
// Farther from the player than this, nobody sees wheels turn.
constexpr float kAnimationDistance = 30;

// The last tagged object in the active subtree wins, and without one the obstacle itself is the
// model.
Object& ThrowModelOf(Object& obstacle) {
    Object* model = &obstacle;
    for (Object* each : obstacle.Subtree(Inactive::Skip)) {
        if (each->HasTag("ThrowModel")) model = each;
    }
    return *model;
}

ClipAnimation::State* DriveState(ClipAnimation& animation) {
    const GameController& game = *GameController::Instance();
    for (const auto& clip : {game.itemBwClip, game.itemFwClip}) {
        if (auto* state = clip ? animation.Find(clip->Name()) : nullptr) return state;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(ObstacleType);

void ObstacleType::Describe(Fields& fields) {
    Item::Describe(fields);
    FIELD(decreaseLife);
    FIELD(speedMove);
    FIELD(speedMoveAnim);
    FIELD(hitObstacleHide);
    FIELD(lights);
    FIELD(analyticsName);
}

void ObstacleType::InitItem() {
    Item::InitItem();
    anim = Owner().GetInChildren<ClipAnimation>();
    const std::vector<WheelRotation*> found = Owner().GetAllInChildren<WheelRotation>(Inactive::Include);
    wheels.assign(found.begin(), found.end());
    SetIsRamp();
    // Taken before SetItemType, so an empty name falls back to the kind held until then.
    SetAnalyticsName();
    SetItemType();
}

void ObstacleType::SetAnalyticsName() {
    if (analyticsName.empty()) analyticsName = EnumName(itemType);
}

void ObstacleType::Enable() {
    Item::Enable();
    LightsOff();
}

void ObstacleType::JoinActiveObstacles() {
    if (auto* street = PatternSystem::Instance()) street->AddActiveObstacle(Owner());
}

void ObstacleType::LeaveActiveObstacles() {
    if (auto* street = PatternSystem::Instance()) street->RemoveActiveObstacle(Owner());
}

void ObstacleType::UpdateItem() {
    ThrowingClon();
    UpdateLights();
}

void ObstacleType::UpdateLights() {
    SettingMaterial::MatchLightsToNight(lights, updateLightT);
}

void ObstacleType::ThrowTowardCamera() {
    const Vec3 camera = GameController::Instance()->cameraFol->Owner().Position();
    ThrowClon(*this, camera - Owner().Position(), 50, 0, 2, false);
}

void ObstacleType::ThrowClon(Item& it, Vec3 dir, float magnitude, float torque, float timeDestroy, bool clonPhysics) {
    Vec3 direction = Normalized(dir);
    // Clamped after normalising, which keeps the flight close to the lane: {3, 0, 4} becomes {0.6,
    // 0, 0.8} and then {0.1, 0, 0.8}.
    direction.x = std::clamp(direction.x, -0.1f, 0.1f);

    const Object& source = clonPhysics ? it.Owner() : ThrowModelOf(it.Owner());
    clon = &Instantiate(source, source.Position(), source.Rotation());
    throwTime = GameTime();
    // A copy of the whole obstacle is an obstacle too, and the shared time stamp makes it ignore
    // touches for the first second.
    if (auto* copy = clon->Get<ObstacleType>()) copy->throwTime = throwTime;
    clon->SetLayer(LayerNamed("Throw"));
    if (timeDestroy != -1) clon->Destroy(timeDestroy);

    if (auto* body = clon->Get<RigidBody>()) {
        body->SetKinematic(false);
        body->useGravity = true;
        body->AddImpulse(direction * magnitude);
        body->AddImpulseTorque(Owner().Right() * torque);
    } else {
        throwDir = direction;
        throwTorque = torque;
        // This path moves the copy by a fixed step per frame, so a magnitude of 50 becomes 0.625
        // units.
        throwMag = magnitude / 80;
        tParab = 0;
    }
    if (auto* animation = clon->Get<ClipAnimation>()) animation->SetEnabled(false);
    // Comes last because the copy takes its position from the source, which this call may send to
    // the parking place.
    HideObj();
}

void ObstacleType::ThrowingClon() {
    if (!clon) return;
    if (clon->Get<RigidBody>()) {
        // By now it is clear of whatever threw it, and can land.
        auto* box = clon->Get<BoxCollider>();
        if (box && IsThrowOver()) box->isTrigger = false;
        return;
    }
    // This is the step added in one frame, not a height. It is positive until tParab reaches about
    // 0.35 seconds and negative from then on, so the copy rises and then falls faster and faster.
    const float rise = tParab * kSinTenDegrees - 0.5f * tParab * tParab;
    clon->MoveInWorld(throwDir * throwMag + kUp * rise);
    clon->TurnInWorld(Owner().Right(), throwTorque);
    tParab += FrameTime();
}

void ObstacleType::StartAnimation() {
    if (std::abs(current_run::DistanceAhead(Owner())) >= kAnimationDistance) return;
    // Comparing speeds first keeps a clip that already runs at the right speed from being
    // restarted each frame.
    if (anim && GetAnimationSpeed() != speedMoveAnim) {
        anim->Play();
        if (auto* state = DriveState(*anim)) state->speed = speedMoveAnim;
    }
    // Wheels turn backward for a negative speedMove: a playback speed of 1 is passed as -1.
    for (WheelRotation* wheel : wheels) wheel->EnableRotation(speedMove >= 0 ? speedMoveAnim : -speedMoveAnim);
}

void ObstacleType::StopAnimation() {
    if (anim) anim->Stop();
    for (WheelRotation* wheel : wheels) wheel->DisableRotation();
}

float ObstacleType::GetAnimationSpeed() const {
    // Without a clip, the first wheel stands for them all, and its sign is dropped to match
    // speedMoveAnim.
    if (!anim) return wheels.empty() ? 0 : std::abs(wheels.front()->GetSpeed());
    // A stopped clip counts as standing, so that StartAnimation plays it again.
    const auto* state = DriveState(*anim);
    return state && state->playing ? state->speed : 0;
}

}  // namespace game
