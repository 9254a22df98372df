#pragma once

#include "game/prelude.h"

namespace game {

class Controller;

// Watches how far ahead of the player its object is. Each event is raised in every physics step in which it holds.
class EnemyPerception final : public Component {
public:
    using EnemyReachedMinimunDistanceToPlayerEventHandler = Event<>;
    using EnemyIsInCustomRangeEventHandler = Event<>;

    EnemyReachedMinimunDistanceToPlayerEventHandler OnEnemyReachedMinimunDistanceToPlayer;
    EnemyReachedMinimunDistanceToPlayerEventHandler OnEnemyReachedMaximunDistanceToPlayer;
    EnemyIsInCustomRangeEventHandler OnEnemyIsInCustomRange;

    // Also clears the custom range.
    void StartBehaviour();
    void StopBehaviour() { behavoiurStarted = false; }
    void setCustomRange(float minDistance, float maxDistance) { customRange = {minDistance, maxDistance}; }
    void removeCustomRange() { customRange = kNoRange; }

    float MinimunDistanceToPlayer() const { return minimunDistanceToPlayer; }
    void SetMinimunDistanceToPlayer(float value) { minimunDistanceToPlayer = value; }
    float MaximunDistanceToPlayer() const { return maximunDistanceToPlayer; }
    void SetMaximunDistanceToPlayer(float value) { maximunDistanceToPlayer = value; }

    void Describe(Fields& fields) override;

private:
    static constexpr Vec2 kNoRange{0, 0};

    void OnPhysicsStep() override;
    void checkCustomRange(float z, float playerZ);

    float minimunDistanceToPlayer = 0;
    float maximunDistanceToPlayer = 0;
    Vec2 customRange = kNoRange;
    Ref<Controller> player;
    bool behavoiurStarted = false;
};

}  // namespace game
