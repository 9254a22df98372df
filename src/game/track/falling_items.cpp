/*
 * Drops crates and bags of coins onto the street ahead of the player. Enable first checks the race
 * time and the gap since the last drop of that kind, then either admits the item or refuses it and
 * hides its renderers. An admitted item waits in a routine until the run is in play, is lifted to
 * the drop height, and from then on is moved by UpdateItem until it lands. The time of the last
 * drop lives in GameController, so all items of a kind share it.
 */
#include "game/track/falling_items.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/run/character_particles_controller.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"

namespace game {
namespace {

// An item hangs at this height until the player comes within the drop distance.
constexpr float kDropHeight = 50;
// How near the player must be for the fall to go on.
constexpr float kObstacleDropDistance = 45;
constexpr float kCoinsDropDistance = 50;

void SetHeight(Object& object, float y) {
    Vec3 position = object.Position();
    position.y = y;
    object.SetPosition(position);
}

void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The more of the race has gone, the more crates fall.
bool MayDropObstacle(const GameController& game) {
    if (game.raceTime < game.verticalObstacleIniTime) return false;
    // With a minimum gap of 10 and the last drop at 30, a crate is refused at 38 and admitted at
    // 41. Late in the race the gap need only be above 0, which still keeps two crates from being
    // admitted at the same race time.
    const float leastGap = game.raceTime > game.verticalObstacleMoreTime ? 0 : game.verticalObstacleMinTime;
    return game.raceTime - game.verticalObstacleTime > leastGap;
}

}  // namespace

REGISTER_COMPONENT(VerticalObstacle);
REGISTER_COMPONENT(VerticalCoins);

void FallingItem::Admit() {
    ObstacleType::Enable();
    ShowChildRenderers(true);
}

// Names the Item version on purpose of scope: the Disable overrides below also stop the falling
// sound, and a refused item has started none.
void FallingItem::Refuse() {
    Item::Disable();
    ShowChildRenderers(false);
}

// Enable can run before the run is in play, so the lift and the flag wait until then.
Routine FallingItem::UseVerticalMovingItem() {
    co_await current_run::WaitUntilPlaying();
    SetHeight(Owner(), kDropHeight);
    verticalMovingItem = true;
    OnFallStart();
}

// A pause does not hold a fall.
void FallingItem::UpdateItem() {
    ObstacleType::UpdateItem();
    // Ends the fall for good, not just for this frame: only UseVerticalMovingItem sets the flag
    // again.
    if (!itemActive || !current_run::IsPlaying()) verticalMovingItem = false;
    if (verticalMovingItem) VerticalMovingItem();
}

void FallingItem::HideObj() {
    // Else it would land at the parking place, sounds and all.
    verticalMovingItem = false;
    ObstacleType::HideObj();
}

// The run's own speed is added, so items come down faster as the player drives faster. Speeds of
// 10 and 20 with a frame of 0.02 give a step of 0.6.
Vec3 FallingItem::FallStep() const {
    return -kUp * ((speedMove + GameAttribute::Instance()->speed) * FrameTime());
}

void FallingItem::Land() {
    // The last step usually overshoots, so the height is set to exactly 0.
    SetHeight(Owner(), 0);
    verticalMovingItem = false;
}

void VerticalObstacle::Describe(Fields& fields) {
    ObstacleType::Describe(fields);
    FIELD(particlesVerticalFalling);
    FIELD(particlesVerticalCrashing);
    FIELD(textureVerticalCrashing);
}

void VerticalObstacle::InitItem() {
    ObstacleType::InitItem();
    InitFallingParticles();
}

void VerticalObstacle::Enable() {
    GameController& game = *GameController::Instance();
    // Comes before the check, so that a refused crate does not show the mark of an earlier landing
    // either.
    Show(textureVerticalCrashing, false);
    if (!MayDropObstacle(game)) {
        Refuse();
        return;
    }
    Admit();
    Show(particlesVerticalFalling, false);
    DisableCrashingParticles();
    JoinActiveObstacles();
    StartRoutine(UseVerticalMovingItem());
    // Noted only for an admitted crate; refused ones do not push back the next drop.
    game.verticalObstacleTime = game.raceTime;
}

void VerticalObstacle::Disable() {
    Item::Disable();
    LeaveActiveObstacles();
    ResetVerticalMovingItem();
    SoundManager::Instance()->Stop("ObstacleFalling");
}

void VerticalObstacle::OnFallStart() {
    EnableFallingParticles();
    DisableCrashingParticles();
    fallingParticlesPause = false;
}

// Runs once a frame while falling. The stages overlap on the way down: the sound from 20, the
// falling particles off from 5 and the crash particles on from 1, so the burst is already showing
// when the crate lands.
void VerticalObstacle::VerticalMovingItem() {
    SoundManager& sounds = *SoundManager::Instance();
    ResumeFallingParticles();
    const Vec3 position = Owner().Position();
    if (position.y <= 0) {
        Land();
        sounds.Play("ObstacleFallingCrash");
        sounds.Stop("ObstacleFalling");
        // Slightly above the ground, so that the mark does not share a plane with a street surface
        // at height 0.
        if (textureVerticalCrashing) textureVerticalCrashing->SetPosition({position.x, 0.01f, position.z});
        Show(textureVerticalCrashing, true);
    } else if (current_run::DistanceAhead(Owner()) < kObstacleDropDistance) {
        if (position.y <= 1) EnableCrashingParticles();
        if (position.y <= 5) DisableFallingParticles();
        if (position.y <= 20) sounds.Play("ObstacleFalling");
        Owner().MoveInOwnAxes(FallStep());
    }
}

// Collects the systems once; later calls return early. Inactive ones are included because the
// effect may be hidden at that moment.
void VerticalObstacle::InitFallingParticles() {
    if (!particlesVerticalFalling || !fallingParticles.empty()) return;
    const auto found = particlesVerticalFalling->GetAllInChildren<ParticleSystem>(Inactive::Include);
    fallingParticles.assign(found.begin(), found.end());
    DisableFallingParticles();
}

void VerticalObstacle::SetFallingEmission(bool on) {
    for (ParticleSystem* system : fallingParticles) system->emission = on;
}

// The list must be filled first, or the resume and the emission switch would have no systems to
// act on.
void VerticalObstacle::EnableFallingParticles() {
    InitFallingParticles();
    ResumeFallingParticles();
    Show(particlesVerticalFalling, true);
    SetFallingEmission(true);
}

void VerticalObstacle::PauseFallingParticles() {
    if (!particlesVerticalFalling || fallingParticlesPause) return;
    for (ParticleSystem* system : fallingParticles) system->Pause();
    fallingParticlesPause = true;
}

// Does nothing unless paused, so the fall can call it each frame without restarting the particles.
void VerticalObstacle::ResumeFallingParticles() {
    if (!fallingParticlesPause) return;
    for (ParticleSystem* system : fallingParticles) system->Play();
    fallingParticlesPause = false;
}

void VerticalObstacle::EnableCrashingParticles() {
    Show(particlesVerticalCrashing, true);
}

void VerticalObstacle::DisableCrashingParticles() {
    Show(particlesVerticalCrashing, false);
}

void VerticalCoins::Describe(Fields& fields) {
    ObstacleType::Describe(fields);
    FIELD(itemValue);
}

void VerticalCoins::Enable() {
    GameController& game = *GameController::Instance();
    // As for crates, but the minimum gap holds for the whole race. A gap exactly equal to it is
    // still too short.
    if (game.raceTime < game.verticalCoinsIniTime ||
        game.raceTime - game.verticalCoinsTime <= game.verticalCoinsMinTime) {
        Refuse();
        return;
    }
    Admit();
    StartRoutine(UseVerticalMovingItem());
    game.verticalCoinsTime = game.raceTime;
}

void VerticalCoins::Disable() {
    Item::Disable();
    ResetVerticalMovingItem();
    SoundManager::Instance()->Stop("CoinsFalling");
}

void VerticalCoins::VerticalMovingItem() {
    constexpr float kAnnounceHeight = 15;
    constexpr float kSlowDownHeight = 5;
    constexpr Vec3 kTouchDownStep{0, -0.1f, 0};

    const float y = Owner().Position().y;
    if (y <= 0) {
        Land();
        return;
    }
    if (current_run::DistanceAhead(Owner()) >= kCoinsDropDistance) return;

    MarkLandingPlace(y <= kAnnounceHeight);
    if (y <= kAnnounceHeight) SoundManager::Instance()->Play("CoinsFalling");
    // The flag keeps this from sounding again on each remaining frame of the fall.
    if (y <= kSlowDownHeight && !verticalCrashSound) {
        verticalCrashSound = true;
        SoundManager::Instance()->Play("CoinsFallingCrash");
    }
    // Eases from the falling step at height 5 to a fixed 0.1 a frame at the ground. With a falling
    // step of 0.6, the step at 2.5 is halfway, 0.35.
    Owner().MoveInOwnAxes(Lerp(FallStep(), kTouchDownStep, (kSlowDownHeight - y) / kSlowDownHeight));
}

void VerticalCoins::MarkLandingPlace(bool shown) {
    if (shown) {
        // Repeated on each call while shown, so that the particles stay on the ground whatever
        // height the coins are at.
        for (ParticleSystem* system : particles) SetHeight(system->Owner(), 0);
    }
    ShowParticles(shown);
}

void VerticalCoins::ItemGet(Controller& controller) {
    if (!controller.IsPlayer()) return;
    const int coins = GameController::Instance()->CoinFactor() * itemValue;
    GUIController::Instance()->TextAdd("COINS\n+" + std::to_string(coins), true);
    // The bag can be caught in mid-air, while the falling sound still plays.
    SoundManager::Instance()->Stop("CoinsFalling");
    SoundManager::Instance()->Play("GetCoinBag");
    GameAttribute::Instance()->AddCoins(static_cast<float>(itemValue));
    if (controller.particles) {
        controller.particles->EnableCoinBag(Owner().Position());
        controller.particles->EnableCoin(Owner().Position());
    }
    // Must come last: the particle effects above need the place where the bag was caught, and
    // hiding may move it away.
    HideObj();
}

}  // namespace game
