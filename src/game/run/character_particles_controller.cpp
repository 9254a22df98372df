#include "game/run/character_particles_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"

namespace game {
namespace {

CharacterParticlesPool& Pool() {
    return *CharacterParticlesPool::Instance();
}

void setParticlePosition(Object& effect, Object& anchor) {
    effect.AttachTo(&anchor);
    effect.SetLocalPosition(Vec3(0));
    effect.SetLocalScale(Vec3(1));
}

void SetLocalX(Object& object, float x) {
    const Vec3 at = object.LocalPosition();
    object.SetLocalPosition({x, at.y, at.z});
}

}  // namespace

REGISTER_COMPONENT(CharacterParticlesController);

void CharacterParticlesController::OnEnable() {
    GameController::Instance()->OnPlay.Add(this, &CharacterParticlesController::SetParticlesForPlayer);
}

void CharacterParticlesController::OnDisable() {
    if (GameController* game = GameController::Instance()) game->OnPlay.RemoveAll(this);
}

// The start also puts out the flames' emission, which from then on only the nitro switches.
void CharacterParticlesController::OnStart() {
    DisableNitro();
    DisableAll();
}

void CharacterParticlesController::SetParticlesForPlayer() {
    const std::pair<Effect, Object*> anchors[]{
        {Effect::StartNitro, startNitroPosition},
        {Effect::Nitro, nitroPosition},
        {Effect::SidecrashObstacle, sidecrashObstaclePosition},
        {Effect::SidecrashCar, sidecrashCarPosition},
        {Effect::CrashNitro, crashNitroPosition},
        {Effect::Coin, coinPosition},
        {Effect::Bill, billPosition},
        {Effect::BillFall, billFallPosition},
        {Effect::Item, itemPosition},
        {Effect::FallRamp, fallRampPosition},
        {Effect::InitialSkid, initialSkidPosition},
        {Effect::Shield, shieldPosition},
        {Effect::CoinBag, coinBagPosition},
        {Effect::EnemyHitCoins, enemyHitCoinsPosition},
        {Effect::EnemyXlHitCoins, enemyXlHitCoinsPosition},
        {Effect::EnemyCoin, enemyCoinPosition},
        {Effect::BrokenShield, brokenShieldPosition},
        {Effect::TemporaryShield, temporaryShieldPosition},
        {Effect::Magnet, magnetPosition},
    };
    for (const auto& [effect, anchor] : anchors) setParticlePosition(Pool().Pooled(effect), *anchor);
}

void CharacterParticlesController::DisableAll() {
    for (int i = 0; i < static_cast<int>(Effect::Magnet); ++i) Pool().Pooled(static_cast<Effect>(i)).SetActive(false);
    DisableMagnet();
}

// One that is already showing goes on, and is cut short by its first switch-off.
void CharacterParticlesController::Show(Effect effect) {
    Object& object = Pool().Pooled(effect);
    object.SetActive(true);
    StartRoutine(DisableParticle(&object));
}

void CharacterParticlesController::EnableStartNitro() {
    Show(Effect::StartNitro);
}

void CharacterParticlesController::EnableNitro() {
    Pool().Nitro().SetActive(true);
    SetEmission(Pool().Nitro(), true);
}

void CharacterParticlesController::DisableNitro() {
    SetEmission(Pool().Nitro(), false);
}

bool CharacterParticlesController::IsNitroActive() const {
    return IsEmitting(Pool().Nitro());
}

void CharacterParticlesController::PauseNitro() {
    Pool().Nitro().Get<ParticleSystem>()->Pause();
}

void CharacterParticlesController::ResumeNitro() {
    Pool().Nitro().Get<ParticleSystem>()->Play();
}

void CharacterParticlesController::setFirePosition() {
    Vec3 first = nitroFirePosition->Position();
    if (isBike) first.x = Pool().Nitro().Position().x;
    Pool().NitroFires().at(0)->SetPosition(first);
    Pool().NitroFires().at(1)->SetPosition(isBike ? first : Vec3(-first.x, first.y, first.z));
}

void CharacterParticlesController::EnableShield() {
    Pool().Shield().SetActive(true);
    Pool().BrokenShield().SetActive(false);
}

void CharacterParticlesController::DisableShield() {
    Pool().Shield().SetActive(false);
    Pool().BrokenShield().SetActive(true);
}

void CharacterParticlesController::EnableTemporaryShield() {
    Pool().TemporaryShield().SetActive(true);
}

void CharacterParticlesController::DisableTemporaryShield() {
    Pool().TemporaryShield().SetActive(false);
}

void CharacterParticlesController::EnableMagnet() {
    Pool().Magnet().SetActive(true);
    SetEmission(Pool().Magnet(), true);
}

void CharacterParticlesController::DisableMagnet() {
    SetEmission(Pool().Magnet(), false);
}

void CharacterParticlesController::EnableCoin(Vec3 pos) {
    Show(Effect::Coin);
    if (Owner().GetInParents<Controller>()->IsRamp()) {
        coinPosition->SetLocalPosition(coinPosRamp);
    } else {
        coinPosition->SetPosition(pos + kUp * coinY);
    }
}

void CharacterParticlesController::EnableCoinBag(Vec3 pos) {
    Show(Effect::CoinBag);
    coinBagPosition->SetPosition(pos + kUp * coinBagY);
}

void CharacterParticlesController::EnableBill(Vec3 pos) {
    Show(Effect::Bill);
    billPosition->SetPosition(pos + kUp * billY);
}

void CharacterParticlesController::EnableItem(Vec3 pos) {
    Show(Effect::Item);
    itemPosition->SetPosition({pos.x, itemPosition->Position().y, pos.z + itemY});
}

void CharacterParticlesController::EnableEnemyCoin(Vec3 pos) {
    Show(Effect::EnemyCoin);
    enemyCoinPosition->SetPosition(pos);
}

void CharacterParticlesController::EnableEnemyHitCoins() {
    Show(Effect::EnemyHitCoins);
}

void CharacterParticlesController::EnableEnemyXLHitGetCoins() {
    Show(Effect::EnemyXlHitCoins);
}

void CharacterParticlesController::EnableBillFall() {
    Show(Effect::BillFall);
}

void CharacterParticlesController::EnableFallRamp() {
    Show(Effect::FallRamp);
    Pool().FallRampSecond().SetActive(!isBike);
}

void CharacterParticlesController::EnableInitialSkid() {
    Show(Effect::InitialSkid);
}

void CharacterParticlesController::EnableCrash(Vec3 obstaclePos, bool isFrontCrash, bool isCrashSideWithCar,
                                               bool isNitroActive) {
    Effect crash = Effect::SidecrashObstacle;
    if (isNitroActive) {
        crash = Effect::CrashNitro;
        enableCrash(crash);
    } else if (isCrashSideWithCar) {
        crash = Effect::SidecrashCar;
        setCrashPosition(obstaclePos, *sidecrashCarPosition, Pool().SidecrashCarText());
        enableCrash(crash);
    } else if (isFrontCrash) {
        setParticlePosition(Pool().SidecrashObstacle(), *frontObstaclePosition);
        enableCrash(crash);
    } else {
        setParticlePosition(Pool().SidecrashObstacle(), *sidecrashObstaclePosition);
        enableCrash(crash);
        setCrashPosition(obstaclePos, *sidecrashObstaclePosition, nullptr);
    }
    lastCrash = StartRoutine(DisableCrash(&Pool().Pooled(crash)));
}

// Unlike the other effects, a crash starts over, and the crash routine last started ends, whichever effect it was for.
void CharacterParticlesController::enableCrash(Effect effect) {
    Object& object = Pool().Pooled(effect);
    if (object.IsActiveSelf()) {
        lastCrash.Stop();
        object.SetActive(false);
    }
    object.SetActive(true);
}

void CharacterParticlesController::setCrashPosition(Vec3 obstaclePos, Object& particlePosition, Object* crashText) {
    const float side = obstaclePos.x < Owner().Position().x ? -1 : 1;
    SetLocalX(particlePosition, std::abs(particlePosition.LocalPosition().x) * side);
    if (crashText) SetLocalX(*crashText, sidecrashCarTextPosition * side);
}

void CharacterParticlesController::Describe(Fields& fields) {
    FIELD(startNitroPosition);
    FIELD(nitroPosition);
    FIELD(nitroFirePosition);
    FIELD(sidecrashObstaclePosition);
    FIELD(frontObstaclePosition);
    FIELD(sidecrashCarPosition);
    FIELD(crashNitroPosition);
    FIELD(coinPosition);
    FIELD(billPosition);
    FIELD(billFallPosition);
    FIELD(itemPosition);
    FIELD(fallRampPosition);
    FIELD(initialSkidPosition);
    FIELD(coinBagPosition);
    FIELD(enemyCoinPosition);
    FIELD(enemyHitCoinsPosition);
    FIELD(enemyXlHitCoinsPosition);
    FIELD(brokenShieldPosition);
    FIELD(magnetPosition);
    FIELD(shieldPosition);
    FIELD(temporaryShieldPosition);
    FIELD(coinY);
    FIELD(billY);
    FIELD(itemY);
    FIELD(coinBagY);
    FIELD(sidecrashCarTextPosition);
    FIELD(coinPosRamp);
    FIELD(isBike);
}

}  // namespace game
