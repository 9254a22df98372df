#pragma once

#include "game/track/obstacle.h"

namespace game {

// The obstacle side of a random police car: it decides what a contact means for the player. A running car is only
// ever scraped, but one that has crashed into something else is as deadly as any obstacle.
class Enemy final : public Obstacle {
public:
    bool HitObstaclePlayer(Controller& player) override;

private:
    void RamInSprint(Controller& player);
    void Ram(Controller& player, ControllerEnemyRandom& car);
    void PlayHitSound(const ControllerEnemyRandom& car) const;
};

}  // namespace game
