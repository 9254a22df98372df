#pragma once

#include <memory>
#include <vector>

#include "game/prelude.h"

namespace engine {
class ClipAnimation;
class AnimationClip;
}  // namespace engine

namespace game {

class Controller;

// Stages the menu's picture, the selected vehicle waiting at the bank, and sets it in motion for the intro of a run.
class MainMenuSceneController final : public Component, public Singleton<MainMenuSceneController> {
public:
    // Shows that vehicle of the catalogue, and destroys the models of the others.
    void InitVehicle(int index);
    void InitMainMenuScene();
    void TurnSelectedVehicleLightsOn();
    void EnablePilot();
    void DisablePilot();

    // The steps of the intro, in order.
    void StartAnimation();
    void StartEnemyAnimation();
    void DisableSkinDommy() {}
    void AnimationRace(int carIndex);
    void EndEnemyAnimation() { enemyAnim = false; }
    void EndAnimation();
    bool IsAnimation() const { return anim; }
    bool IsEnemyAnimation() const { return enemyAnim; }

    // Vehicles find their own clips by the names of these.
    const AnimationClip& VehicleRaceAnimation() const { return *vehicleRaceAnimation; }
    const AnimationClip& VehicleMainMenuAnimation() const { return *vehicleMainMenuAnimation; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void AnimationIni(int carIndex);
    void initPlayerPos(int i);
    std::vector<ClipAnimation*> SetPieces() const;
    Vec3 CamPos(Vec3 forward) const;
    void CamSpring();
    void PlayerHeadLights();
    Routine ShowAmbientEffects();
    void PlaceAmbientEffects();

    float vehicleInitialPositionZ = 0;
    Vec3 cameraRotation{0};
    float cameraInitialZ = 0;
    float cameraInitialDistanceToVehicles = 0;
    float cameraMinDistanceToVehicles = 0;
    float cameraMaxDistanceToVehicles = 0;
    float cameraHeight = 0;
    std::shared_ptr<AnimationClip> vehicleMainMenuAnimation;
    std::shared_ptr<AnimationClip> vehicleRaceAnimation;
    std::vector<Ref<ClipAnimation>> bankDoors;
    std::vector<Ref<ClipAnimation>> bankPolices;

    bool anim = false;
    bool enemyAnim = false;
    bool cameraSpring = true;
    bool cameraIsGettingCloser = false;
    float cameraCurrentDistanceToVehicle = 0;
    float cameraCurrentZ = 0;
    float cameraUpdateTime = 0;
    bool lightsMainMenu = true;
    bool headLightsOn = false;
    float headLightsTime = 0;
};

// Frees the shop's display models when its object is switched off.
class DestroyShopModelsOnDisable final : public Component {
private:
    void OnDisable() override;
};

// Picks the menu pose of the animated figure it sits on.
class PlayerMenuAnimations final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    int animation = 0;
};

}  // namespace game
