/*
 * Builds the police cars once, from templates, and hands out those same objects afterwards.
 * OnCreate fills the pool in a fixed order: follower, random cars, special car, then the obstacle
 * list drawn from the last two, and finally all of them are switched off. The templates are
 * checked through Describe, and the builders use them without testing again.
 */
#include "game/police/enemy_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "game/police/controller_enemy_follow.h"
#include "game/police/controller_enemy_random.h"
#include "game/police/enemy.h"
#include "game/track/obstacle_type.h"

namespace game {

REGISTER_COMPONENT(EnemyManager);

namespace {

bool IsRandomCar(const Template& car) {
    return car && car->Get<ControllerEnemyRandom>() && car->Get<Enemy>();
}

}  // namespace

void EnemyManager::Describe(Fields& fields) {
    FIELD(randomEnemyTemplates);
    FIELD(followerEnemyTemplate);
    FIELD(specialEnemyTemplate);
    FIELD(maxRandomEnemies);
    fields.AddCheck([this](const Data& where) { CheckTemplates(where); });
}

void EnemyManager::CheckTemplates(const Data& where) const {
    // An empty list passes only when no random cars are wanted, because initRandomEnemyPull
    // divides by its size. The all_of below accepts an empty list too.
    if (maxRandomEnemies > 0 && randomEnemyTemplates.empty()) where.Fail("randomEnemyTemplates needs a police car");
    if (!IsRandomCar(specialEnemyTemplate) || !std::ranges::all_of(randomEnemyTemplates, IsRandomCar)) {
        where.Fail("the random and the special police cars each need a ControllerEnemyRandom and an Enemy");
    }
    if (!followerEnemyTemplate || !followerEnemyTemplate->Get<ControllerEnemyFollow>()) {
        where.Fail("followerEnemyTemplate needs a ControllerEnemyFollow");
    }
}

void EnemyManager::OnCreate() {
    Register(this);
    initPools();
}

void EnemyManager::initPools() {
    initEnemyFollow();
    initRandomEnemyPull();
    initSpecialEnemy();
    // Needs the random and the special cars to exist already. Entry i belongs to randomEnemies[i]
    // and the last one to the special car, so with three random cars that one sits at index 3.
    for (const Object* car : GetAllRandomEnemies()) policeObstacles.emplace_back(car->Get<ObstacleType>());
    policeObstacles.emplace_back(SpecialEnemyObject()->Get<ObstacleType>());
    disablePull();
}

void EnemyManager::initEnemyFollow() {
    Object& car = Instantiate(*followerEnemyTemplate);
    car.SetName("EnemyFollow");
    followerEnemy = car.Get<ControllerEnemyFollow>();
    followerEnemy->SetEnabled(false);
}

// Vehicles remember what they touched by its name, so each car needs its own.
void EnemyManager::initRandomEnemyPull() {
    for (int i = 0; i < maxRandomEnemies; ++i) {
        // With two templates and three cars, cars 0 and 2 share the first template and car 1 gets
        // the second.
        const Template& model = randomEnemyTemplates[i % std::ssize(randomEnemyTemplates)];
        Object& car = Instantiate(*model, enemyDisabledPosition, kNoRotation);
        car.SetName(fmt::format("EnemyRandom[{}]", i));
        randomEnemies.emplace_back(car.Get<ControllerEnemyRandom>());
    }
}

void EnemyManager::initSpecialEnemy() {
    specialEnemy = Instantiate(*specialEnemyTemplate, enemyDisabledPosition, kNoRotation).Get<ControllerEnemyRandom>();
}

void EnemyManager::disablePull() {
    for (Object* car : GetAllRandomEnemies()) car->SetActive(false);
    followerEnemy->Owner().SetActive(false);
    specialEnemy->Owner().SetActive(false);
}

std::vector<Object*> EnemyManager::GetAllRandomEnemies() const {
    // Built anew on each call, so changing the result leaves the pool as it is.
    std::vector<Object*> cars;
    for (const auto& car : randomEnemies) cars.push_back(&car->Owner());
    return cars;
}

ControllerEnemyRandom* EnemyManager::SpecialEnemy() const {
    return specialEnemy;
}

Object* EnemyManager::SpecialEnemyObject() const {
    return &specialEnemy->Owner();
}

ControllerEnemyFollow* EnemyManager::FollowerEnemy() const {
    return followerEnemy;
}

void EnemyManager::DisableEnemies() {
    followerEnemy->Disable();
    DisableRandomEnemies();
}

void EnemyManager::DisableRandomEnemies() {
    for (const auto& car : randomEnemies) car->Disable();
    // GetAllRandomEnemies leaves the special car out, but here it goes off with the others.
    specialEnemy->Disable();
}

}  // namespace game
