/*
 * Small parts that go with the police: siren lights, the chase sound, a coin model and a spoken or
 * sounded stop call. Each works alone from its own callbacks and nothing passes between them;
 * those that depend on the run read it from GameAttribute or GameController.
 */
#include "game/police/police_props.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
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
    lights.Describe(fields);
}

// Its wait dies when a crash switches the lights off, so it starts over whenever they come back on.
void PoliceSiren::OnEnable() {
    if (!shouldTurnOnLights) StartRoutine(WaitRandomAmountOfSeconds());
}

Routine PoliceSiren::WaitRandomAmountOfSeconds() {
    // Sirens enabled together thus begin to pulse at different moments, up to 0.6 seconds apart.
    co_await Seconds(RandomFloat(0, 0.6f));
    shouldTurnOnLights = true;
}

void PoliceSiren::OnFrame() {
    if (shouldTurnOnLights) lights.Pulse();
}

void ChaseSound::OnCreate() {
    source = Get<AudioSource>();
    // The source's own volume becomes the ceiling, so it has to be read before OnFrame starts to
    // change it.
    fullVolume = source->volume;
}

void ChaseSound::OnFrame() {
    constexpr float kFadeSeconds = 0.4f;
    const GameAttribute& record = *GameAttribute::Instance();
    // Life counts only while a run is playing; outside one, just a pause fades the sound.
    const bool standsStill = record.pause || (GameController::Instance()->IsPlaying() && record.life <= 0);
    // A full fade takes 0.4 seconds whatever the ceiling: at 0.8, a frame of 0.02 s gives a step
    // of 0.04, so 20 frames.
    const float step = fullVolume * FrameTime() / kFadeSeconds;
    source->volume = std::clamp(source->volume + (standsStill ? -step : step), 0.0f, fullVolume);
}

void PoliceCoin::Describe(Fields& fields) {
    FIELD(standardCoin);
    FIELD(multiplierCoin);
}

void PoliceCoin::OnStart() {
    GameController& run = *GameController::Instance();
    // The multiplier may already be active when this coin starts, too late for the event below to
    // tell it.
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
    // With too few cars near, the time keeps growing, so the sound comes as soon as enough of them
    // arrive.
    if (timeSinceLastStopSound < minimunTimeBetweenStopSounds || !areMoreThanMinimunNumberOfEnemies()) return;
    if (GameData::LoadSound()) SoundManager::Instance()->Play("PoliceStopAdvice");
    timeSinceLastStopSound = 0;
}

bool PoliceStopSoundController::areMoreThanMinimunNumberOfEnemies() const {
    const GameController& run = *GameController::Instance();
    const auto isNear = [&](const Controller* car) {
        // The distance is signed: with a limit of 30, a car 31 ahead is left out, while one 50
        // behind still counts.
        return car->Owner().Position().z - run.GetPlayerController()->Owner().Position().z <= maximunDistanceToPlayer;
    };
    return std::ranges::count_if(run.GetActiveEnemies(), isNear) >= minimunNumberOfEnemiesForReproducingSound;
}

}  // namespace game
