#pragma once

#include "game/prelude.h"

namespace game {

// The main camera. It glides into place at the end of the intro and then follows the player's car.
class CameraFollow final : public Component, public Singleton<CameraFollow> {
public:
    // Starts the glide toward that car.
    void Init(Object& player);
    void Reset();
    bool IsLookingForward() const;
    void ActiveShake();

    // The offset from the car along z, so negative.
    float TargetDistance() const { return distance; }
    void SetTargetDistance(float value) { distance = value; }
    float FieldOfView() const;
    void SetFieldOfView(float degrees);

    void Describe(Fields& fields) override;

    Ref<Object> target;
    float angle = 15;  // pitch
    float height = 2.5f;
    float distanceDefault = 0;
    float distanceSmall = 0;
    float sprintFOV = 70;
    float normalFOV = 60;

private:
    void OnCreate() override;
    void OnStart() override;
    void AfterFrame() override;

    void Glide(Vec3 desired);
    void Follow(Vec3 desired);

    float distance = 0;
    bool start = true;  // gliding
    float tx = 0;
    float ty = 0;
    Vec3 targetPosAnt{0};
    Vec3 posCamera{0};
    bool shake = false;
    float countShake = 0;
};

// Keeps its object turned toward the main camera.
class CameraFacingBillboard final : public Component {
private:
    void OnFrame() override;
};

}  // namespace game
