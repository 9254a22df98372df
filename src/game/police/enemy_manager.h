#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace game {

class ControllerEnemyFollow;
class ControllerEnemyRandom;
class ObstacleType;

// The roster: makes every police car once and parks it until the run controller calls it onto the road.
class EnemyManager final : public Component, public Singleton<EnemyManager> {
public:
    static constexpr Vec3 enemyDisabledPosition{-100, -100, -100};

    int MaxRandomEnemies() const { return maxRandomEnemies; }
    // Without the XL car.
    std::vector<Object*> GetAllRandomEnemies() const;
    ControllerEnemyRandom* SpecialEnemy() const;
    Object* SpecialEnemyObject() const;
    ControllerEnemyFollow* FollowerEnemy() const;
    // The obstacle component of each random police car, then the XL car's. The police look at them many times a frame.
    const std::vector<Ref<ObstacleType>>& GetPoliceObstacles() const { return policeObstacles; }

    void DisableEnemies();
    void DisableRandomEnemies();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    void CheckTemplates(const Data& where) const;
    void initPools();
    void initEnemyFollow();
    void initRandomEnemyPull();
    void initSpecialEnemy();
    void disablePull();

    std::vector<Template> randomEnemyTemplates;  // used in turn
    Template followerEnemyTemplate;
    Template specialEnemyTemplate;
    int maxRandomEnemies = 3;

    std::vector<Ref<ControllerEnemyRandom>> randomEnemies;
    Ref<ControllerEnemyRandom> specialEnemy;
    Ref<ControllerEnemyFollow> followerEnemy;
    std::vector<Ref<ObstacleType>> policeObstacles;
};

}  // namespace game
