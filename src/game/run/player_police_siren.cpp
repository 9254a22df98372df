/*
 * Loops a siren sound and drives the two flares of its SirenLights, one step per frame. OnStart
 * must come first, since OnFrame uses the audio source and flares it fetches.
 */
#include "game/run/player_police_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "game/track/setting_material.h"

namespace game {

REGISTER_COMPONENT(PlayerPoliceSiren);

void PlayerPoliceSiren::OnStart() {
    sirena = Get<AudioSource>();
    sirena->maxDistance = distOn;
    lights.Init();
}

void PlayerPoliceSiren::OnFrame() {
    SettingMaterial::RefreshFlares(shaderTime);
    // Restarts the clip whenever it has ended, which makes it loop.
    if (!sirena->IsPlaying()) {
        sirena->pitch = 1;
        sirena->Play();
    }
    lights.Pulse();
}

void PlayerPoliceSiren::Describe(Fields& fields) {
    lights.Describe(fields);
    FIELD(distOn);
}

}  // namespace game
