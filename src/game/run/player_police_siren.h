#pragma once

#include "game/run/siren_lights.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// A siren with a blue and a red flare that pulse in turn, for as long as its object is active.
class PlayerPoliceSiren final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    SirenLights lights;
    float distOn = 30;  // how far it is heard

    Ref<AudioSource> sirena;
    float shaderTime = 0;
};

}  // namespace game
