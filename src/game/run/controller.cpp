/*
 * Sets up a vehicle, runs its frame loop and keeps its looks in step with its state. OnCreate
 * collects the model's parts; StartRace puts the vehicle in its driving state and starts
 * WaitStart, which turns on updateAction once the game is initialised. From then on OnFrame calls
 * UpdateAction, which reads input and calls Drive, until life runs out and the Dead routine takes
 * over. Reset restores the starting values but leaves updateAction as it was, so it does not by
 * itself make a stopped vehicle drive again.
 */
#include "game/run/controller.h"

#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/police/enemy_particles_controller.h"
#include "game/run/animator_controller.h"
#include "game/run/character_particles_controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/run/wheel_rotation.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

constexpr float kRideHeight = 0.1f;
constexpr float kLostHeight = -5;
// Shared by the flashing renderers and the blinking headlights. A toggle waits for the first frame
// past this time, so with frames of 0.04 s a phase lasts 0.12 s.
constexpr float kBlinkSeconds = 0.1f;

// Searches direct children only and returns the first match. A null parent gives null, which lets
// GetShadow be called without a model.
Object* ChildTagged(const Object* parent, std::string_view tag) {
    if (!parent) return nullptr;
    for (Object* child : parent->Children()) {
        if (child->HasTag(tag)) return child;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(Controller);

EnumTable<Controller::Position> EnumNames(Controller::Position) {
    using enum Controller::Position;
    return {{"Middle", Middle}, {"Left", Left}, {"Right", Right}, {"Null", Null}};
}

void Controller::OnCreate() {
    InitModel();
    if (magnet) magnet->SetActive(false);
    currentGroundOffset = defaultGroundOffset;
    particles = Owner().GetInChildren<CharacterParticlesController>();
    enemyParticles = Get<EnemyParticlesController>();
    rigBody = Get<RigidBody>();
    animatorController = Get<AnimatorController>();
    TurnPoliceLightsOff();
    TurnHeadLightsOn();
}

void Controller::InitModel() {
    box = Get<BoxCollider>();
    model = GetModel();
    if (!model) return;
    anim = model->GetInChildren<ClipAnimation>();
    // Appends, so InitModel must run once per vehicle; a second call would list each wheel and
    // renderer twice. Inactive parts are included, so those hidden now still follow Animation and
    // ShowRenderers later.
    for (WheelRotation* wheel : model->GetAllInChildren<WheelRotation>(Inactive::Include)) wheels.push_back(wheel);
    for (Renderer* renderer : model->GetAllInChildren<Renderer>(Inactive::Include)) renderers.push_back(renderer);
    shadow = GetShadow();
    if (!shadow) return;
    // The pose relative to the model that ResetShadow goes back to after UpdateDeadShadow has
    // moved the shadow in world space.
    iniShadowPos = shadow->LocalPosition();
    iniShadowRot = shadow->LocalRotation();
}

Object* Controller::GetModel() const {
    return ChildTagged(&Owner(), "PlayerModel");
}

Object* Controller::GetShadow() const {
    return ChildTagged(model, "Shadow");
}

void Controller::InitPlayer() {
    // A police car is a subclass, so it leaves here unchanged.
    if (!IsPlayer()) return;
    SetEnabled(true);
    Owner().SetActive(true);
    StartRace();
    positionStand = Position::Middle;
    isJump = false;
    SetCharacterToGround();
}

void Controller::StartRace() {
    if (animatorController) {
        animatorController->Resume();
        animatorController->CharacterRun();
    }
    DisablePhysics();
    ResetShadow();
    UpdateSpeed();
    if (magnet) magnet->SetActive(false);
    SwitchEngine(true);
    TurnPoliceLightsOff();
    TurnHeadLightsOn();
    directInput = DirectionInput::Null;
    StartRoutine(WaitStart());
}

Routine Controller::WaitStart() {
    while (!GameController::Instance()->IsInitialized()) co_await NextFrame();
    EnableUpdateAction();
}

void Controller::Reset() {
    const Vec3 start = GameController::Instance()->posStartSaveMe;
    // Only x and z come from the save-me point; the height is the ride height whatever that
    // point's y is.
    Owner().SetPosition({start.x, kRideHeight, start.z});
    forceMag = forceMagDefault;
    torqueMag = torqueMagDefault;
    animationSpeed = 1;
    positionStand = Position::Middle;
    isJump = isDoubleJump = isMultiply = obstacleFall = isTunnel = false;
    if (magnet) magnet->SetActive(false);

    // The routines that would have run the times down and ended a flashing are stopped below.
    StopItems();
    jumpTime = 0;
    ShowRenderers(true);

    ResetPowerUps();
    ResetBoosters();
    RampReset();
    ResetShadow();
    StopAllRoutines();
    // The one-second limit of MatchHeadLightsToNight is skipped here, so the lights suit the time
    // of day at once.
    MatchHeadLightsToNightNow();
    if (animatorController) animatorController->CharacterRun();
}

void Controller::OnFrame() {
    // Does not depend on updateAction, so ground data stays current even while the vehicle is not
    // being driven.
    if (GameController::Instance()->PlayerIsRunning()) UpdateGroundInfo();
    if (updateAction) UpdateAction();
}

void Controller::EnableUpdateAction() {
    updateAction = true;
    SetHeight(kRideHeight);
}

void Controller::UpdateAction() {
    GameAttribute& run = *GameAttribute::Instance();
    // A fall to -5 or lower becomes an ordinary death: with life at 0, the next test starts Dead
    // in this same frame.
    if (Owner().Position().y <= kLostHeight) run.life = 0;
    if (run.life <= 0) {
        StartRoutine(Dead(), "Dead");
        // Without this, each later frame with no life left would start Dead again.
        updateAction = false;
        return;
    }
    if (!GameController::Instance()->PlayerIsOnGameplay()) return;

    UpdateHeadLights();
    // A direction lasts for one frame; otherwise the last one would still be set when no new input
    // arrives.
    directInput = DirectionInput::Null;
    if (keyInput) KeyInput();
    if (touchInput) TouchInput();
    Drive();
}

// MoveForward comes last so that it acts on the lane, ramp and fall state that the other three
// have just updated.
void Controller::Drive() {
    CheckLane();
    UpdateRamp();
    UpdateObstacleFall();
    MoveForward();
}

bool Controller::IsAudible() const {
    if (IsPlayer()) return true;
    const Vec3 listener = GameController::Instance()->player->Owner().Position();
    return glm::distance(Owner().Position(), listener) < SoundManager::Instance()->MaxAudibleEnemyDistance();
}

void Controller::PlaySound(std::string_view name) const {
    if (IsAudible()) SoundManager::Instance()->Play(name);
}

void Controller::SwitchEngine(bool on) {
    if (AudioSource* engine = Get<AudioSource>()) engine->SetEnabled(on);
}

void Controller::Animation(float speed) {
    if (!model) return;
    if (anim) {
        const std::string& race = MainMenuSceneController::Instance()->VehicleRaceAnimation().Name();
        // A model without a clip of that name keeps its clip speeds, and only its wheels respond.
        if (ClipAnimation::State* state = anim->Find(race)) state->speed = speed;
    }
    for (WheelRotation* wheel : wheels) {
        if (speed > 0) {
            wheel->EnableRotation(speed);
        } else {
            wheel->DisableRotation();
        }
    }
}

void Controller::UpdateAnimationSpeed(float speed) {
    animationSpeed = speed;
    Animation(speed);
}

void Controller::PlayRunAnimation() {
    if (!animatorController) return;
    animatorController->CharacterRun();
    UpdateAnimationSpeed(1);
}

void Controller::ShowRenderers(bool shown) {
    for (Renderer* renderer : renderers) renderer->SetEnabled(shown);
}

// Blinks the model for 1.3 s, beginning with a visible phase. The loop may end while the model is
// hidden, so the last line has to show it again.
Routine Controller::Flashing() {
    const float began = GameTime();
    float toggled = began;
    bool shown = true;
    while (GameTime() - began < 1.3f) {
        if (GameTime() - toggled > kBlinkSeconds) {
            shown = !shown;
            toggled = GameTime();
        }
        ShowRenderers(shown);
        co_await NextFrame();
    }
    ShowRenderers(true);
}

void Controller::ShowShadow(bool shown) {
    if (shadow) shadow->SetActive(shown);
}

void Controller::ResetShadow() {
    if (!shadow) return;
    shadow->SetLocalPosition(iniShadowPos);
    shadow->SetLocalRotation(iniShadowRot);
    shadow->SetActive(true);
}

// The shadow is a child of the model and would tumble with a wreck. This lays it flat under its
// present x and z, 0.05 above the ground, turned only by the model's yaw.
void Controller::UpdateDeadShadow() {
    if (!shadow) return;
    // An up vector at or below the horizontal means the car has tipped by 90 degrees or more.
    // Nothing here shows the shadow again; ResetShadow does.
    if (model->Up().y <= 0) {
        shadow->SetActive(false);
        return;
    }
    const Vec3 at = shadow->Position();
    shadow->SetPosition({at.x, groundHeight + 0.05f, at.z});
    shadow->SetEulerAngles({0, model->EulerAngles().y, 0});
}

void Controller::SwitchHeadLights(bool on) {
    if (!headLights.empty() && headLights.front()->IsActiveSelf() != on) SetAllActive(headLights, on);
}

// Blinks the lights while the run is slowed by a side hit or a sprint is active. isHeadLightsOn is
// the phase of that blink, not the real state of the lights, which MatchHeadLightsToNight may have
// set differently.
void Controller::UpdateHeadLights() {
    if (!GameAttribute::Instance()->IsSlowedBySideHit() && !IsSprintActive()) {
        MatchHeadLightsToNight();
        return;
    }
    if (GameTime() - headLightsTime > kBlinkSeconds) {
        isHeadLightsOn = !isHeadLightsOn;
        headLightsTime = GameTime();
    }
    SwitchHeadLights(isHeadLightsOn);
}

void Controller::MatchHeadLightsToNight() {
    // Blinking does not touch updateLightT, so after a blink of more than a second the night
    // setting returns at once.
    if (GameTime() - updateLightT > 1) MatchHeadLightsToNightNow();
}

void Controller::MatchHeadLightsToNightNow() {
    updateLightT = GameTime();
    SwitchHeadLights(SettingMaterial::IsNightNow());
}

void Controller::TurnPoliceLightsOn() {
    if (!policeLights) return;
    policeLights->Owner().SetActive(true);
    policeLights->Play();
}

void Controller::TurnPoliceLightsOff() {
    if (!policeLights) return;
    policeLights->Owner().SetActive(false);
    policeLights->Stop();
}

void Controller::EnablePilot() {
    SetAllActive(money, true);
}

void Controller::DisablePilot() {
    SetAllActive(money, false);
}

void Controller::Describe(Fields& fields) {
    FIELD(gravity);
    FIELD(jumpValue);
    FIELD(groundMask);
    FIELD(speedMove);
    FIELD(speedRotLane);
    FIELD(defaultGroundOffset);
    FIELD(doubleTapDuration);
    FIELD(doubleTapMagnitude);
    // forceMag and torqueMag are working values: Reset, and DisablePhysics after a crash,
    // overwrite them with their defaults, so a value given to either holds only until then.
    FIELD(forceMag);
    FIELD(forceMagDefault);
    FIELD(forceMagAir);
    FIELD(torqueMag);
    FIELD(torqueMagDefault);
    FIELD(torqueMagSkid);
    FIELD(headLights);
    FIELD(headLightsOn);
    FIELD(headLightsOff);
    FIELD(money);
    FIELD(policeLights);
    FIELD(magnet);
    // The entries from here on change during a run: lane, ramp phase, input switches and seconds
    // left.
    STATE(positionStand);
    STATE(isGrounded);
    STATE(isJump);
    STATE(rampIn);
    STATE(rampOut);
    STATE(rampPlatformOut);
    STATE(obstacleFall);
    STATE(isTunnel);
    STATE(keyInput);
    STATE(touchInput);
    STATE(isShield);
    STATE(isFullMultiply);
    STATE(sprintTime);
    STATE(magnetTime);
    STATE(scoreMultiplyTime);
    STATE(coinMultiplyTime);
    STATE(billMultiplyTime);
    STATE(shieldTime);
    STATE(boosterTime);
}

}  // namespace game
