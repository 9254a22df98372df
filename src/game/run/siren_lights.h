#pragma once

#include "game/prelude.h"

namespace engine {
class LensFlare;
}

namespace game {

// A blue and a red flare that swell and fade in turn.
class SirenLights {
public:
    // Takes the flares of the two lights.
    void Init();
    // One frame.
    void Pulse();

    // As fields of the component that holds it.
    void Describe(Fields& fields);

    float deltaBrightness = 1;  // per frame

private:
    static constexpr float minBrightness = 0;

    Ref<Object> blueLight;
    Ref<Object> redLight;
    float maxBrightness = 1;

    Ref<LensFlare> blueFlare;
    Ref<LensFlare> redFlare;
    float blueBrightness = 0;
    float redBrightness = 0;
    bool blueOn = true;
    bool lightUp = true;
};

}  // namespace game
