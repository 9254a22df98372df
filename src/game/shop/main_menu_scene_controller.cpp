/*
 * Builds the menu's stage around the selected vehicle and later plays it into the intro of a run.
 * On start the vehicle is created and placed, then the camera and the set pieces are posed around
 * it. From then on each frame drifts the camera and blinks the headlights, until StartAnimation
 * clears the two flags behind that and hands the camera to its clip. Functions that take an index
 * reach the vehicle through the catalogue, the others through the shop's current player. Two small
 * components besides free the shop models and choose a figure's menu pose.
 */
#include "game/shop/main_menu_scene_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/scene/fields.h"
#include "game/foundation/constants.h"
#include "game/foundation/purchases_manager.h"
#include "game/gui/gui_resolution.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/enemy_manager.h"
#include "game/run/animator_controller.h"
#include "game/run/camera_follow.h"
#include "game/run/character_particles_pool.h"
#include "game/run/game_controller.h"
#include "game/run/wheel_rotation.h"
#include "game/shop/shop_character.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// Added per frame, not per second, after division by the device's pixel size.
constexpr float kDriftPerFrame = 0.0005f;
constexpr float kDriftRestSeconds = 2;
constexpr float kAmbientEffectsTime = 3;  // seconds after launch
constexpr Vec3 kPursuerEntrance{0, 0, -5};

Purchases::PurchasesManager& Catalogue() {
    return *Purchases::PurchasesManager::Instance();
}

Object& VehicleAt(int index) {
    return *Catalogue().Vehicles().at(index).Vehicle();
}

Controller& SelectedVehicle() {
    return *ShopCharacter::Instance()->GetPlayer()->Get<Controller>();
}

Object& MainCamera() {
    return CameraFollow::Instance()->Owner();
}

// Only a vehicle tagged so has clips for both the menu and the race, and blends between them.
bool CrossFadeIfTagged(ClipAnimation& clips, const AnimationClip& clip) {
    if (!clips.Owner().HasTag("IdleAnimIni")) return false;
    // The state may be missing, hence the check. Its speed goes back to 1 so that the blend runs
    // at normal pace whatever was set before.
    if (ClipAnimation::State* state = clips.Find(clip.Name())) state->speed = 1;
    clips.CrossFade(clip.Name());
    return true;
}

void SetZ(Object& object, float z) {
    const Vec3 at = object.Position();
    object.SetPosition({at.x, at.y, z});
}

}  // namespace

REGISTER_COMPONENT(MainMenuSceneController);
REGISTER_COMPONENT(DestroyShopModelsOnDisable);
REGISTER_COMPONENT(PlayerMenuAnimations);

void MainMenuSceneController::OnCreate() {
    Register(this);
    // Keeps doors and police still until StartAnimation plays them.
    for (ClipAnimation* piece : SetPieces()) piece->Stop();
}

void MainMenuSceneController::OnStart() {
    StartRoutine(ShowAmbientEffects());
    // The vehicle has to come first: InitMainMenuScene places the camera by its position and
    // switches on the police lights that InitVehicle switches off.
    InitVehicle(ShopCharacter::Instance()->GetSelectedCar());
    InitMainMenuScene();
}

void MainMenuSceneController::OnFrame() {
    if (cameraSpring) CamSpring();
    if (lightsMainMenu) PlayerHeadLights();
    // Runs after the drift, so the effects follow the camera's position of this same frame. No
    // flag guards it, so it goes on during the intro.
    PlaceAmbientEffects();
}

std::vector<ClipAnimation*> MainMenuSceneController::SetPieces() const {
    std::vector<ClipAnimation*> pieces(bankDoors.begin(), bankDoors.end());
    pieces.insert(pieces.end(), bankPolices.begin(), bankPolices.end());
    return pieces;
}

void MainMenuSceneController::InitVehicle(int index) {
    CharacterParticlesPool::Instance()->ResetPool();
    auto& vehicles = Catalogue().Vehicles();
    // Each entry is told whether it is the chosen one. This has to be done before
    // VehicleAt(index), which dereferences the chosen vehicle's model.
    for (int i = 0; i < std::ssize(vehicles); ++i) vehicles[i].InstantiateVehicleIf(i == index);
    for (const std::string& material : vehicles.at(index).NecessaryMaterialsOnCurvedShader()) {
        SettingMaterial::Instance()->LoadTemporalMaterial(material);
    }

    Controller& vehicle = *VehicleAt(index).Get<Controller>();
    vehicle.TurnPoliceLightsOff();
    // The controller is disabled while the vehicle stands in the menu; lights and pilot are still
    // worked by calling its methods directly.
    vehicle.SetEnabled(false);
    AnimationIni(index);
    initPlayerPos(index);
}

void MainMenuSceneController::AnimationIni(int carIndex) {
    const Object& vehicle = VehicleAt(carIndex);
    auto* clips = vehicle.GetInChildren<ClipAnimation>();
    // A tagged vehicle blends into its menu clip, and one without the tag just stops.
    // AnimationRace is the counterpart, where the untagged one plays.
    if (clips && !CrossFadeIfTagged(*clips, *vehicleMainMenuAnimation)) clips->Stop();
    if (auto* driver = vehicle.GetInChildren<AnimatorController>()) driver->PlayerIdle();
    for (WheelRotation* wheel : vehicle.GetAllInChildren<WheelRotation>()) wheel->DisableRotation();
}

void MainMenuSceneController::initPlayerPos(int i) {
    VehicleAt(i).SetPosition({0, 0, vehicleInitialPositionZ});
    VehicleAt(i).SetLocalRotation(Constants::RotationZero);
}

void MainMenuSceneController::InitMainMenuScene() {
    cameraSpring = lightsMainMenu = true;
    // Off with the clock at now, so the blinking begins with one full dark phase.
    headLightsOn = false;
    headLightsTime = GameTime();
    TurnSelectedVehicleLightsOn();

    // CamPos reads the distance, the z offset and the camera's forward direction, so all three are
    // set before the position is worked out.
    cameraCurrentDistanceToVehicle = cameraInitialDistanceToVehicles;
    cameraCurrentZ = cameraInitialZ;
    MainCamera().SetLocalEulerAngles(cameraRotation);
    MainCamera().SetLocalPosition(CamPos(MainCamera().Forward()));

    // Leaves each piece posed on its first frame.
    for (ClipAnimation* piece : SetPieces()) {
        piece->Rewind();
        piece->Play();
        piece->Sample();
        piece->Stop();
    }
}

void MainMenuSceneController::TurnSelectedVehicleLightsOn() {
    SelectedVehicle().TurnPoliceLightsOn();
}

void MainMenuSceneController::EnablePilot() {
    SelectedVehicle().EnablePilot();
}

void MainMenuSceneController::DisablePilot() {
    SelectedVehicle().DisablePilot();
}

Vec3 MainMenuSceneController::CamPos(Vec3 forward) const {
    const Vec3 vehicle = SelectedVehicle().Owner().Position();
    // Takes a point at camera height over the vehicle, shifted by the z offset, and backs away
    // from it along the view. With the vehicle at the origin, height 2, offset 1, distance 5 and a
    // view along z, (0, 2, 1) becomes (0, 2, -4).
    return Vec3(vehicle.x, cameraHeight, vehicle.z + cameraCurrentZ) - forward * cameraCurrentDistanceToVehicle;
}

void MainMenuSceneController::CamSpring() {
    // Only the limit in the direction of travel counts. With limits 4 and 5, the camera moves out
    // to 5, rests, turns, and is then free to move in, because 5 is not yet at or below 4.
    const bool atTheEnd = cameraIsGettingCloser ? cameraCurrentDistanceToVehicle <= cameraMinDistanceToVehicles
                                                : cameraCurrentDistanceToVehicle >= cameraMaxDistanceToVehicles;
    if (!atTheEnd) {
        const float step = kDriftPerFrame / GUIResolution::Instance()->GetDevice().pixelSize;
        cameraCurrentDistanceToVehicle += cameraIsGettingCloser ? -step : step;
        // Stamped on each moving frame, so once the camera stops the difference from now is the
        // length of its rest.
        cameraUpdateTime = GameTime();
    } else if (GameTime() - cameraUpdateTime > kDriftRestSeconds) {
        cameraIsGettingCloser = !cameraIsGettingCloser;
    }
    MainCamera().SetPosition(CamPos(MainCamera().Forward()));
}

void MainMenuSceneController::PlayerHeadLights() {
    Controller& vehicle = SelectedVehicle();
    // The length of each phase comes from the vehicle itself, so the rhythm can differ between
    // vehicles.
    if (GameTime() - headLightsTime > (headLightsOn ? vehicle.headLightsOn : vehicle.headLightsOff)) {
        headLightsOn = !headLightsOn;
        headLightsTime = GameTime();
    }
    // Written every frame, not just on a change, so a vehicle selected in mid-phase takes on the
    // current state at once.
    vehicle.SwitchHeadLights(headLightsOn);
}

// Once per launch: the first run puts them away for good.
Routine MainMenuSceneController::ShowAmbientEffects() {
    while (GameTime() < kAmbientEffectsTime) co_await NextFrame();
    // Places the effects before they are switched on, so they do not show up first at an old
    // position.
    PlaceAmbientEffects();
    const GameController& game = *GameController::Instance();
    for (Object* effect : {game.billParticles, game.roadParticles, game.newspaperParticles, game.dustParticles}) {
        effect->SetActive(true);
    }
}

void MainMenuSceneController::PlaceAmbientEffects() {
    const float cameraZ = MainCamera().Position().z;
    SetZ(*GameController::Instance()->billParticles, cameraZ - 2.5f);
    SetZ(*GameController::Instance()->dustParticles, cameraZ);
}

void MainMenuSceneController::StartAnimation() {
    // Has to be cleared for the intro: the drift would overwrite the position the camera's clip
    // gives, and the blinking would undo the fixed headlights set below.
    cameraSpring = lightsMainMenu = false;
    anim = true;
    // Also ends ShowAmbientEffects if it is still waiting, so the effects do not appear in the
    // middle of the intro.
    StopAllRoutines();

    const bool night = SettingMaterial::Instance()->IsNight();
    SelectedVehicle().TurnPoliceLightsOff();
    // From here the headlights follow the time of day, on at night and off otherwise, for the
    // player and the pursuer alike.
    SelectedVehicle().SwitchHeadLights(night);
    EnemyManager::Instance()->FollowerEnemy()->SwitchHeadLights(night);

    MainCamera().Get<ClipAnimation>()->Play("Ini");
    for (ClipAnimation* piece : SetPieces()) piece->Play();
    // There may be no player controller yet, so this one is checked.
    if (Controller* player = GameController::Instance()->GetPlayerController()) player->DisablePilot();
}

void MainMenuSceneController::StartEnemyAnimation() {
    // Kept apart from anim: EndEnemyAnimation clears this flag and EndAnimation the other, so the
    // pursuer's part can end on its own.
    enemyAnim = true;
    Object& pursuer = EnemyManager::Instance()->FollowerEnemy()->Owner();
    pursuer.SetActive(true);
    pursuer.SetLocalPosition(kPursuerEntrance);
    pursuer.SetLocalRotation(Constants::RotationZero);
}

void MainMenuSceneController::AnimationRace(int carIndex) {
    const Object& vehicle = VehicleAt(carIndex);
    auto* clips = vehicle.GetInChildren<ClipAnimation>();
    if (clips && !CrossFadeIfTagged(*clips, *vehicleRaceAnimation)) clips->Play();
    for (WheelRotation* wheel : vehicle.GetAllInChildren<WheelRotation>()) wheel->EnableRotation(1);
}

void MainMenuSceneController::EndAnimation() {
    // Drift and blinking stay off after this, until InitMainMenuScene sets their flags again.
    anim = false;
    MainCamera().Get<ClipAnimation>()->Stop();
}

void MainMenuSceneController::Describe(Fields& fields) {
    FIELD(vehicleInitialPositionZ);
    FIELD(cameraRotation);
    FIELD(cameraInitialZ);
    FIELD(cameraInitialDistanceToVehicles);
    FIELD(cameraMinDistanceToVehicles);
    FIELD(cameraMaxDistanceToVehicles);
    FIELD(cameraHeight);
    FIELD(vehicleMainMenuAnimation);
    FIELD(vehicleRaceAnimation);
    FIELD(bankDoors);
    FIELD(bankPolices);
    STATE(anim);
    STATE(enemyAnim);
    STATE(cameraCurrentDistanceToVehicle);
}

void DestroyShopModelsOnDisable::OnDisable() {
    for (auto& vehicle : Catalogue().Vehicles()) vehicle.ShopInfo().DestroyModelIfInstantiated();
    for (auto& character : Catalogue().Characters()) character.ShopInfo().DestroyModelIfInstantiated();
}

void PlayerMenuAnimations::OnEnable() {
    // Sent on each enabling, so the pose is asked for again whenever the figure is shown.
    Get<Animator>()->SetInteger("animation", animation);
}

void PlayerMenuAnimations::Describe(Fields& fields) {
    FIELD(animation);
}

}  // namespace game
