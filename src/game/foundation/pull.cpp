/*
 * Keeps copies of a template for reuse instead of destroying them. Each copy reports through its
 * event that it is done with, and the pool answers by deactivating it, which alone makes it free
 * again. Three game events also clear the whole pool.
 */
#include "game/foundation/pull.h"

#include "engine/scene/fields.h"
#include "game/foundation/timer_manager.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

constexpr float kUnseenSeconds = 2;
constexpr float kPassedDistance = 5;

}  // namespace

REGISTER_COMPONENT(PullObject);

void PullObject::OnPhysicsStep() {
    const Controller* player = GameController::Instance()->GetPlayerController();
    // With a distance of 5, a copy at z 100 goes back once the player is beyond z 105.
    if (player && player->Owner().Position().z > Owner().Position().z + kPassedDistance) RaiseBecameInvisibleEvent();
}

// Nothing cancels the timer, so it also frees a copy that was handed out again meanwhile.
void PullObject::OnBecameInvisible() {
    Vantor::Timer::TimerManager::Instance()->AddTimer(
        kUnseenSeconds, [this] { RaiseBecameInvisibleEvent(); }, this);
}

void PullObject::RaiseBecameInvisibleEvent() {
    OnObjectBecameInvisible.Raise(this);
}

REGISTER_COMPONENT(Pull);

void Pull::OnStart() {
    fillPull();
    GameController& game = *GameController::Instance();
    for (Event<>* event : {&game.OnPlayerUsedSaveMe, &game.OnPlay, &game.OnGameFinished}) {
        event->Add(this, &Pull::disabllePullObjects);
    }
}

void Pull::fillPull() {
    for (int i = 0; i < pullInitialSize; ++i) addNewObjectInPull();
}

// The subscription made here is what brings the copy back to the pool when it reports itself.
PullObject* Pull::addNewObjectInPull() {
    PullObject& copy = Instantiate(*templateObject).Add<PullObject>();
    copy.OnObjectBecameInvisible.Add(this, &Pull::OnPullObjectBecameInvisible);
    return pull.emplace_back(&copy);
}

// Nothing marks the result as taken: until the caller activates it, another call can return the
// same copy. When every copy is active the pool grows by one, and it never shrinks.
Object* Pull::GetAvailableObject() {
    for (const PullObject* copy : pull) {
        if (!copy->Owner().IsActiveSelf()) return &copy->Owner();
    }
    return &addNewObjectInPull()->Owner();
}

void Pull::OnPullObjectBecameInvisible(PullObject* pullObject) {
    pullObject->Owner().SetActive(false);
}

void Pull::disabllePullObjects() {
    for (const PullObject* copy : pull) copy->Owner().SetActive(false);
}

void Pull::Describe(Fields& fields) {
    FIELD(templateObject);
    FIELD(pullInitialSize);
    fields.AddCheck([this](const Data& where) {
        if (!templateObject) where.Fail("a pool needs a templateObject");
    });
}

}  // namespace game
