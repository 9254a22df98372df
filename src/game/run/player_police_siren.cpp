#include "game/run/player_police_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/render/lens_flare.h"
#include "engine/scene/fields.h"
#include "game/track/setting_material.h"

namespace game {

REGISTER_COMPONENT(PlayerPoliceSiren);

void PlayerPoliceSiren::OnStart() {
    sirena = Get<AudioSource>();
    sirena->maxDistance = distOn;
    blueFlare = blueLight->Get<LensFlare>();
    redFlare = redLight->Get<LensFlare>();
    blueFlare->fadeSpeed = redFlare->fadeSpeed = 10;
}

void PlayerPoliceSiren::OnFrame() {
    SettingMaterial::RefreshFlares(shaderTime);
    if (!sirena->IsPlaying()) {
        sirena->pitch = 1;
        sirena->Play();
    }
    Pulse(blueOn ? blueBrightness : redBrightness);
    blueFlare->brightness = blueBrightness;
    redFlare->brightness = redBrightness;
}

void PlayerPoliceSiren::Pulse(float& brightness) {
    if (lightUp) {
        lightUp = brightness < maxBrightness;
        if (lightUp) brightness += deltaBrightness;
    } else if (brightness > minBrightness) {
        brightness -= deltaBrightness;
    } else {
        blueOn = !blueOn;
        lightUp = true;
    }
}

void PlayerPoliceSiren::Describe(Fields& fields) {
    FIELD(blueLight);
    FIELD(redLight);
    FIELD(distOn);
    FIELD(maxBrightness);
    FIELD(deltaBrightness);
}

}  // namespace game
