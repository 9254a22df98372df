#include "game/run/camera_follow.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "game/run/game_attribute.h"

namespace game {
namespace {

constexpr float kNormalFieldOfView = 60;
constexpr float kForwardCosine = 0.85f;
// Both per frame: how much the glide gains on the car, and how fast its x and y tighten.
constexpr float kGlideGain = 0.051f;
constexpr float kGlideTightening = 0.017f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeReach = 0.05f;

}  // namespace

REGISTER_COMPONENT(CameraFollow);
REGISTER_COMPONENT(CameraFacingBillboard);

void CameraFollow::OnCreate() {
    Register(this);
}

void CameraFollow::OnStart() {
    normalFOV = kNormalFieldOfView;
    SetFieldOfView(normalFOV);
    distance = distanceDefault;
    if (ClipAnimation* clips = Get<ClipAnimation>()) clips->Stop();
}

void CameraFollow::Init(Object& player) {
    tx = ty = 0;
    start = true;
    target = &player;
    targetPosAnt = player.Position();
    posCamera = Owner().Position();
    normalFOV = kNormalFieldOfView;
    SetFieldOfView(normalFOV);
}

void CameraFollow::Reset() {
    start = shake = false;
    SetFieldOfView(normalFOV);
}

bool CameraFollow::IsLookingForward() const {
    return Owner().Forward().z >= kForwardCosine;
}

void CameraFollow::ActiveShake() {
    if (shake) return;
    shake = true;
    countShake = 0;
}

float CameraFollow::FieldOfView() const {
    return Get<Camera>()->fieldOfView;
}

void CameraFollow::SetFieldOfView(float degrees) {
    Get<Camera>()->fieldOfView = degrees;
}

void CameraFollow::AfterFrame() {
    if (!target) return;
    const GameAttribute& run = *GameAttribute::Instance();
    if (!run.pause && (run.isPlaying || start)) {
        const Vec3 desired = target->Position() + Vec3(0, height, distance);
        if (start) {
            Glide(desired);
        } else {
            Follow(desired);
        }
        Owner().SetPosition(posCamera);
        Owner().SetRotation(Lerp(Owner().Rotation(), Euler({angle, 0, 0}), 3 * FrameTime()));
    }
    targetPosAnt = target->Position();
}

void CameraFollow::Glide(Vec3 desired) {
    const float step = target->Position().z - targetPosAnt.z + kGlideGain;
    if (desired.z > posCamera.z + step) {
        posCamera = {Lerp(posCamera.x, desired.x, tx), Lerp(posCamera.y, desired.y, ty), posCamera.z + step};
        tx += kGlideTightening;
        ty += kGlideTightening;
    } else if (IsLookingForward()) {
        start = false;
        posCamera = desired;
    }
}

void CameraFollow::Follow(Vec3 desired) {
    const float easing = 5 * FrameTime();
    // Along the street the camera is rigid, unless the car has all but stopped.
    posCamera = {Lerp(posCamera.x, desired.x, easing), Lerp(posCamera.y, desired.y, easing),
                 Lerp(posCamera.z, desired.z, GameAttribute::Instance()->speed)};

    shake = shake && countShake <= kShakeSeconds;
    if (!shake) return;
    countShake += FrameTime();
    posCamera.x += RandomFloat(-kShakeReach, kShakeReach);
}

void CameraFollow::Describe(Fields& fields) {
    FIELD(target);
    FIELD(angle);
    FIELD(height);
    FIELD(distanceDefault);
    FIELD(distanceSmall);
    FIELD(sprintFOV);
    FIELD(normalFOV);
    STATE(distance);
    STATE(shake);
    fields.AddCheck([this](const Data& where) {
        if (std::cos(glm::radians(angle)) <= kForwardCosine) where.Fail("at this angle the intro would never end");
    });
}

void CameraFacingBillboard::OnFrame() {
    if (const CameraFollow* camera = CameraFollow::Instance()) Owner().LookAt(camera->Owner().Position());
}

}  // namespace game
