/*
 * Alternates two lens flares: Pulse moves one brightness up to the maximum and back to zero, then
 * hands over to the other. Init must run first, because Pulse writes to the flares it looks up.
 */
#include "game/run/siren_lights.h"

#include "engine/render/lens_flare.h"
#include "engine/scene/fields.h"

namespace game {

void SirenLights::Init() {
    blueFlare = blueLight->Get<LensFlare>();
    redFlare = redLight->Get<LensFlare>();
    blueFlare->fadeSpeed = redFlare->fadeSpeed = 10;
}

void SirenLights::Pulse() {
    float& brightness = blueOn ? blueBrightness : redBrightness;
    if (lightUp ? brightness < maxBrightness : brightness > minBrightness) {
        brightness += lightUp ? deltaBrightness : -deltaBrightness;
    } else {
        // Colours swap only at the bottom. With maximum and step both 1, blue goes 1, holds a
        // frame, goes 0, holds a frame, then red starts.
        if (!lightUp) blueOn = !blueOn;
        lightUp = !lightUp;
    }
    blueFlare->brightness = blueBrightness;
    redFlare->brightness = redBrightness;
}

void SirenLights::Describe(Fields& fields) {
    FIELD(blueLight);
    FIELD(redLight);
    FIELD(maxBrightness);
    FIELD(deltaBrightness);
}

}  // namespace game
