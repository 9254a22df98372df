#include "game/police/police_props.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/lens_flare.h"
#include "engine/scene/fields.h"
#include "game/foundation/game_data.h"
#include "game/foundation/sound_manager.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/run/pickups.h"

namespace game {

REGISTER_COMPONENT(PoliceSiren);
REGISTER_COMPONENT(ChaseSound);
REGISTER_COMPONENT(PoliceCoin);
REGISTER_COMPONENT(PoliceStopSoundController);

void PoliceSiren::Describe(Fields& fields) {
    FIELD(blueLight);
    FIELD(redLight);
}

void PoliceSiren::OnStart() {
    blueFlare = blueLight->Get<LensFlare>();
    redFlare = redLight->Get<LensFlare>();
    blueFlare->fadeSpeed = redFlare->fadeSpeed = 10;
}

// Its wait dies when a crash switches the lights off, so it starts over whenever they come back on.
void PoliceSiren::OnEnable() {
    if (!shouldTurnOnLights) StartRoutine(WaitRandomAmountOfSeconds());
}

Routine PoliceSiren::WaitRandomAmountOfSeconds() {
    co_await Seconds(RandomFloat(0, 0.6f));
    shouldTurnOnLights = true;
}

void PoliceSiren::OnFrame() {
    if (!shouldTurnOnLights) return;
    Pulse(blueOn ? blueBrightness : redBrightness);
    blueFlare->brightness = blueBrightness;
    redFlare->brightness = redBrightness;
}

void PoliceSiren::Pulse(float& brightness) {
    if (lightUp ? brightness < maxBrightness : brightness > minBrightness) {
        brightness += lightUp ? deltaBrightness : -deltaBrightness;
        return;
    }
    if (!lightUp) blueOn = !blueOn;
    lightUp = !lightUp;
}

void ChaseSound::OnCreate() {
    source = Get<AudioSource>();
    fullVolume = source->volume;
}

void ChaseSound::OnFrame() {
    constexpr float kFadeSeconds = 0.4f;
    const GameAttribute& record = *GameAttribute::Instance();
    const bool standsStill = record.pause || (GameController::Instance()->IsPlaying() && record.life <= 0);
    const float step = fullVolume * FrameTime() / kFadeSeconds;
    source->volume = std::clamp(source->volume + (standsStill ? -step : step), 0.0f, fullVolume);
}

void PoliceCoin::Describe(Fields& fields) {
    FIELD(standardCoin);
    FIELD(multiplierCoin);
}

void PoliceCoin::OnStart() {
    GameController& run = *GameController::Instance();
    ShowModel(run.coinMultiplyValue >= 2);
    CoinMultiplier::OnCoinMultiplierActive().Add(this, &PoliceCoin::ChangeIconModelToMultiplier);
    Controller::OnCoinMultiplierFinish().Add(this, &PoliceCoin::ChangeIconModelToStandard);
    run.OnPlay.Add(this, &PoliceCoin::ChangeIconModelToStandard);
}

void PoliceCoin::ShowModel(bool multiplier) {
    standardCoin->SetActive(!multiplier);
    multiplierCoin->SetActive(multiplier);
}

void PoliceStopSoundController::Describe(Fields& fields) {
    FIELD(minimunTimeBetweenStopSounds);
    FIELD(minimunNumberOfEnemiesForReproducingSound);
    FIELD(maximunDistanceToPlayer);
    STATE(timeSinceLastStopSound);
}

void PoliceStopSoundController::OnPhysicsStep() {
    const GameController* run = GameController::Instance();
    if (!run || !run->PlayerIsRunning()) return;
    timeSinceLastStopSound += FrameTime();
    if (timeSinceLastStopSound < minimunTimeBetweenStopSounds || !areMoreThanMinimunNumberOfEnemies()) return;
    if (GameData::LoadSound()) SoundManager::Instance()->Play("PoliceStopAdvice");
    timeSinceLastStopSound = 0;
}

bool PoliceStopSoundController::areMoreThanMinimunNumberOfEnemies() const {
    const GameController& run = *GameController::Instance();
    const auto isNear = [&](const Controller* car) {
        return car->Owner().Position().z - run.GetPlayerController()->Owner().Position().z <= maximunDistanceToPlayer;
    };
    return std::ranges::count_if(run.GetActiveEnemies(), isNear) >= minimunNumberOfEnemiesForReproducingSound;
}

}  // namespace game
