/*
 * Takes bombs from the Pull on the same object and lets them go over the road. The launcher's
 * cycle runs on timers: prepareBomb hangs a bomb at the launch position, OnBombArmed marks it
 * ready or drops it for a waiting order, and Release detaches it and schedules prepareBomb again.
 * StartBehaviour begins this cycle and StopBehaviour breaks it. The vertical launcher also moves
 * the dropped bomb down frame by frame, while the thrower has no cycle and places one bomb per
 * call.
 */
#include "game/police/bomb_launcher.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "game/foundation/pull.h"
#include "game/foundation/timer_manager.h"
#include "game/run/game_attribute.h"

namespace game {

REGISTER_COMPONENT(VerticalBombLauncher);
REGISTER_COMPONENT(BombThrower);

namespace {

using Vantor::Timer::TimerManager;

constexpr float kStepSeconds = 0.4f;
constexpr float kLookDown = 10;
constexpr float kLandsFromHeight = 0.7f;

constexpr std::string_view kArmed = "OnBombArmed";
constexpr std::string_view kLaunched = "OnBombLaunched";
constexpr std::string_view kReset = "Reset";

}  // namespace

void BombLauncher::Describe(Fields& fields) {
    FIELD(launchPosition);
    FIELD(bombAnimations);
    FIELD(avoidObjects);
    STATE(bombArmed);
    fields.AddCheck([this](const Data& where) {
        if (!launchPosition || !Get<Pull>()) where.Fail("a bomb launcher needs a launchPosition, and a Pull beside it");
    });
}

void BombLauncher::OnStart() {
    bombsPull = Get<Pull>();
}

void BombLauncher::StartBehaviour() {
    // Steps left from an earlier run go first, or two cycles would overlap, and a disableBomb
    // still pending from a stop would take the bomb away. A bomb still held is kept and armed
    // again.
    TimerManager::Instance()->RemoveAllTimersFrom(this);
    TriggerOwnAnimators(kReset);
    for (const auto& animator : bombAnimations) {
        for (const std::string_view trigger : {kLaunched, kArmed, kReset}) animator->SetBool(trigger, false);
    }
    prepareBomb();
}

void BombLauncher::StopBehaviour() {
    bombArmed = bombLaunchingOrdered = false;
    TriggerOwnAnimators(kLaunched);
    // It is gone when the scene is ending.
    if (TimerManager* timers = TimerManager::Instance()) {
        // Each step of the cycle is a timer owned by this launcher, so this ends it. It must come
        // before the next line, whose new timer it would cancel too. The held bomb stays active
        // for those last 0.4 s.
        timers->RemoveAllTimersFrom(this);
        AfterOneStep(&BombLauncher::disableBomb);
    }
}

// An older order that is still waiting stays, and drops one more bomb as soon as that is armed.
void BombLauncher::OrderBombLaunching() {
    if (bombArmed && !IsItemBelow()) {
        launchBomb();
        bombArmed = false;
    } else {
        // A flag, not a count: three orders given while a bomb is being armed drop one bomb.
        bombLaunchingOrdered = true;
    }
}

void BombLauncher::OnBombArmed() {
    if (bombLaunchingOrdered && !IsItemBelow()) {
        launchBomb();
        bombLaunchingOrdered = false;
    } else {
        // With something below, a waiting order is kept, but no timer looks again: the bomb hangs
        // here until the next OrderBombLaunching.
        bombArmed = true;
    }
}

bool BombLauncher::IsItemBelow() const {
    return Raycast({Owner().Position(), -kUp}, kLookDown, avoidObjects).has_value();
}

void BombLauncher::prepareBomb() {
    if (!bomb) setBombAtLaunchPosition();
    triggerAnimation(kArmed);
    AfterOneStep(&BombLauncher::OnBombArmed);
}

void BombLauncher::launchBomb() {
    if (!bomb) return;
    triggerAnimation(kLaunched);
    Release();
}

void BombLauncher::Release() {
    bomb->SetParent(nullptr);
    // Cleared so that prepareBomb fetches another. An override that still needs the released bomb
    // must keep its own reference first.
    bomb = nullptr;
    AfterOneStep(&BombLauncher::prepareBomb);
}

void BombLauncher::triggerAnimation(std::string_view trigger) {
    if (Animator* animator = bomb ? bomb->GetInChildren<Animator>() : nullptr) animator->SetTrigger(trigger);
    TriggerOwnAnimators(trigger);
}

void BombLauncher::TriggerOwnAnimators(std::string_view trigger) {
    for (Animator* animator : bombAnimations) {
        if (animator) animator->SetTrigger(trigger);
    }
}

void BombLauncher::AfterOneStep(void (BombLauncher::*next)()) {
    // A virtual method passed as next still reaches the subclass's override, as prepareBomb does.
    TimerManager::Instance()->AddTimer(
        kStepSeconds, [this, next] { (this->*next)(); }, this);
}

void BombLauncher::setBombAtLaunchPosition() {
    bomb = bombsPull->GetAvailableObject();
    // When it was last left behind, the pool began a countdown to free it, which would make it vanish in this life.
    TimerManager::Instance()->RemoveAllTimersFrom(bomb->Get<PullObject>());
    if (Animator* animator = bomb->GetInChildren<Animator>()) animator->speed = 1;
    bomb->AttachTo(launchPosition);
    bomb->SetLocalPosition(Vec3(0));
    bomb->SetLocalRotation(kNoRotation);
    bomb->SetActive(true);
}

void BombLauncher::disableBomb() {
    if (bomb) bomb->SetActive(false);
    bomb = nullptr;
}

void VerticalBombLauncher::Describe(Fields& fields) {
    BombLauncher::Describe(fields);
    FIELD(fallingSpeed);
}

void VerticalBombLauncher::launchBomb() {
    if (!bomb) return;
    TriggerOwnAnimators(kLaunched);
    bombFalling = bomb;
    isBombFalling = true;
    Release();
    bombFalling->SetRotation(kNoRotation);
}

void VerticalBombLauncher::prepareBomb() {
    BombLauncher::prepareBomb();
    // The base method's trigger goes to the override below, which leaves the launcher's own
    // animators alone, so they get theirs here.
    TriggerOwnAnimators(kArmed);
}

// The pool may have handed that bomb back to the launcher, where it must not act out a landing.
void VerticalBombLauncher::triggerAnimation(std::string_view) {
    if (!bombFalling || bombFalling == bomb) return;
    if (ClipAnimation* landing = bombFalling->GetInChildren<ClipAnimation>()) landing->Play();
}

// A pause does not hold a bomb in the air.
void VerticalBombLauncher::OnFrame() {
    if (!isBombFalling) return;
    const Vec3 at = bombFalling->Position();
    if (at.y > kLandsFromHeight) {
        // With a fallingSpeed of 1, a run speed of 9 and a frame of 0.02 s, the bomb sinks by 0.2.
        // The first frame that finds it at 0.7 or lower sets it on the road at height 0 and plays
        // its landing once.
        bombFalling->MoveInWorld(-kUp * (fallingSpeed + GameAttribute::Instance()->speed) * FrameTime());
        return;
    }
    bombFalling->SetPosition({at.x, 0, at.z});
    triggerAnimation(kLaunched);
    isBombFalling = false;
}

void BombThrower::Describe(Fields& fields) {
    FIELD(launchPosition);
    HANDLER(LaunchBomb);
}

void BombThrower::OnStart() {
    bombsPull = Get<Pull>();
}

void BombThrower::LaunchBomb() {
    Object& bomb = *bombsPull->GetAvailableObject();
    bomb.SetParent(nullptr);
    bomb.SetPosition(launchPosition->Position());
    bomb.SetActive(true);
}

}  // namespace game
