#pragma once

#include "game/prelude.h"

namespace engine {
class AudioSource;
class LensFlare;
}  // namespace engine

namespace game {

// A siren with a blue and a red flare that pulse in turn, for as long as its object is active.
class PlayerPoliceSiren final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    void Pulse(float& brightness);

    Ref<Object> blueLight;
    Ref<Object> redLight;
    float distOn = 30;  // how far it is heard
    float maxBrightness = 1;
    float deltaBrightness = 1;  // per frame

    Ref<AudioSource> sirena;
    Ref<LensFlare> blueFlare;
    Ref<LensFlare> redFlare;
    float minBrightness = 0;
    float blueBrightness = 0;
    float redBrightness = 0;
    bool blueOn = true;
    bool lightUp = true;
    float shaderTime = 0;
};

}  // namespace game
