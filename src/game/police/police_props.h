#pragma once

#include "game/run/siren_lights.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// Flashes a car's blue and red flares in turn.
class PoliceSiren final : public Component {
public:
    PoliceSiren() { lights.deltaBrightness = 0.1f; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override { lights.Init(); }
    void OnFrame() override;

    // Keeps the cars from flashing in step.
    Routine WaitRandomAmountOfSeconds();

    SirenLights lights;
    bool shouldTurnOnLights = false;
};

// Fades the looping sound beside it out while the chase stands still: in a pause, and after the player's crash.
class ChaseSound final : public Component {
private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<AudioSource> source;
    float fullVolume = 0;
};

// A coin on a police car. It looks like the coins on the road, also while a coin multiplier runs.
class PoliceCoin final : public Component {
public:
    void ChangeIconModelToMultiplier() { ShowModel(true); }
    void ChangeIconModelToStandard() { ShowModel(false); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void ShowModel(bool multiplier);

    Ref<Object> standardCoin;
    Ref<Object> multiplierCoin;
};

// Plays the police's warning call when enough of their cars are near the player.
class PoliceStopSoundController final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnPhysicsStep() override;
    bool areMoreThanMinimunNumberOfEnemies() const;

    float minimunTimeBetweenStopSounds = 0;
    int minimunNumberOfEnemiesForReproducingSound = 0;
    float maximunDistanceToPlayer = 0;  // ahead; every car behind counts
    float timeSinceLastStopSound = 0;
};

}  // namespace game
