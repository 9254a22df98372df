/*
 * Drives a lane vehicle by one flag, movingItem. Enabling starts a routine that waits for the run
 * to play, draws a speed and raises the flag, and each frame then moves the object while the flag
 * stands. A hit, a blocking contact, the end of play or disabling lowers it, and the vehicle then
 * stays put until it is enabled again.
 */
#include "game/track/moving_obstacle.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/police/controller_enemy_random.h"
#include "game/track/current_run.h"

namespace game {
namespace {

constexpr float kSlowestDrive = 1.5f;

}  // namespace

REGISTER_COMPONENT(MovingObstacle);

// Looks at the object and then one level up, since a collider may sit on a child of the tagged
// item.
Item* Traffic::TouchedItem(const Object& other) {
    if (other.HasTag("Item")) return other.Get<Item>();
    const Object* parent = other.Parent();
    return parent && parent->HasTag("Item") ? parent->Get<Item>() : nullptr;
}

bool Traffic::IsWreck(const Object& other) {
    const bool isCar = other.HasTag("Player") || (other.HasTag("Enemy") && other.Get<ControllerEnemyRandom>());
    const auto* vehicle = other.Get<Controller>();
    return isCar && vehicle && vehicle->PhysicsEnabled();
}

void Traffic::PushIfThrowable(const Object& other) {
    auto* loose = other.HasTag("Item") ? other.Get<Throw>() : nullptr;
    if (loose && IsThrowOver()) loose->ThrowItem(Normalized(other.Position() - Owner().Position()), nullptr);
}

void MovingObstacle::Describe(Fields& fields) {
    ObstacleType::Describe(fields);
    STATE(movingItem);
    STATE(randSpeed);
}

void MovingObstacle::Enable() {
    ListedObstacle::Enable();
    StartRoutine(UseMovingItem());
}

void MovingObstacle::Disable() {
    ListedObstacle::Disable();
    if (movingItem) ResetMovingItem();
}

Routine MovingObstacle::UseMovingItem() {
    co_await current_run::WaitUntilPlaying();
    // With a speedMove of 6 the draw lies between 1.5 and 6, and with -6 between -6 and -1.5. Zero
    // skips both draws.
    if (speedMove > 0) randSpeed = RandomFloat(kSlowestDrive, speedMove);
    if (speedMove < 0) randSpeed = RandomFloat(speedMove, -kSlowestDrive);
    StartAnimation();
    SwitchEngineSound(true);
    itemActive = true;
    movingItem = true;
}

void MovingObstacle::ResetMovingItem() {
    movingItem = false;
    StopAnimation();
    SwitchEngineSound(false);
}

void MovingObstacle::SwitchEngineSound(bool on) {
    if (auto* sound = Get<AudioSource>()) sound->SetEnabled(on);
}

void MovingObstacle::UpdateItem() {
    ThrowingClon();
    MovingItem();
    UpdateLights();
}

void MovingObstacle::MovingItem() {
    if (!movingItem) return;
    // Leaving play ends the drive, while a pause stops just the animation and keeps movingItem, so
    // the next unpaused frame drives on.
    if (!itemActive || !current_run::IsPlaying()) {
        ResetMovingItem();
    } else if (current_run::IsPaused()) {
        StopAnimation();
    } else {
        // Asked every frame because StartAnimation does nothing at a distance and has to catch the
        // moment the player comes near.
        StartAnimation();
        Owner().MoveInOwnAxes(kForward * (randSpeed * FrameTime()));
    }
}

void MovingObstacle::ItemGet(Controller& controller) {
    ObstacleType::ItemGet(controller);
    auto* police = dynamic_cast<ControllerEnemyRandom*>(&controller);
    // A random police car that cannot crash at this moment passes without stopping the traffic.
    if (!police || enemyRVulnerable(*police, *current_run::Player())) ResetMovingItem();
}

void MovingObstacle::OnContactBegin(BoxCollider& other) {
    if (!itemActive || !movingItem) return;
    const Item* item = TouchedItem(other.Owner());
    if (item ? item->IsBlocking() : IsWreck(other.Owner())) {
        ResetMovingItem();
    } else {
        PushIfThrowable(other.Owner());
    }
}

}  // namespace game
