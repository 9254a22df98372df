#pragma once

#include <deque>

#include "game/police/police_controller.h"

namespace game {

// The pursuer. While a chase window lasts it holds a fixed distance behind the player, and repeats each of the player's
// moves at the spot where the player made it.
class ControllerEnemyFollow final : public PoliceController {
public:
    void Enable();
    void Disable();
    // Begins a chase, unless one is under way.
    Routine Run();
    // Lets it fall back, which ends the chase.
    void Stop();
    void EndStop();
    void ReStart();

    void PushInput(DirectionInput dir);
    // Forgets the newest move.
    void PopInput();

    void GetItem(Item& it) override;
    void EnableUpdateAction() override { updateAction = true; }
    void UpdateAction() override;
    void UpdateSpeed() override;
    void EnemyHit(Object&) override {}

    void Describe(Fields& fields) override;

    bool stoping = false;  // falling back

private:
    void OnStart() override;
    void OnFrame() override;

    void SetOff();
    void CloseIn(float runSpeed);
    void IAInput();
    void ResetInputs();
    Routine Dead();
    // Whether the skid goes on.
    bool Skid();

    float speedInc = 2;   // over the run's speed, while closing in
    float deltaTime = 0;  // seconds of slowing down
    bool slowingDown = false;
    bool firstRun = false;  // the next chase starts where the intro left the car
    // The player's moves, oldest first, and where along the road each was made.
    std::deque<DirectionInput> input;
    std::deque<float> inputPos;
};

}  // namespace game
