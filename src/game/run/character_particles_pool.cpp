/*
 * Builds one instance of each effect from its template when the component is created, then holds
 * them as children of its own object until a vehicle borrows them.
 */
#include "game/run/character_particles_pool.h"

#include "engine/scene/fields.h"

namespace game {
namespace {

// In the order of CharacterParticlesPool::Effect.
constexpr std::array<std::string_view, CharacterParticlesPool::kEffectCount> kFieldNames{
    "startNitro",      "nitro",     "sidecrashObstacle", "sidecrashCar",    "crashNitro", "coin",       "bill",
    "billFall",        "item",      "fallRamp",          "initialSkid",     "shield",     "coinBag",    "enemyHitCoins",
    "enemyXlHitCoins", "enemyCoin", "brokenShield",      "temporaryShield", "magnet",     "abracadabra"};

}  // namespace

REGISTER_COMPONENT(CharacterParticlesPool);

void CharacterParticlesPool::OnCreate() {
    Register(this);
    for (std::size_t i = 0; i < kEffectCount; ++i) {
        effects[i] = &Instantiate(*templates[i], Owner().Position(), templates[i]->Rotation());
    }
    // Takes the first child tagged ParticleChild; if none has the tag, the last child is kept, and
    // with no children the text stays null.
    for (Object* child : SidecrashCar().Children()) {
        sidecrashCarText = child;
        if (child->HasTag("ParticleChild")) break;
    }
    ResetPool();
}

void CharacterParticlesPool::ResetPool() {
    for (Object* effect : effects) {
        // Read before the change of parent and written back after it, so the effect has the same
        // rotation relative to the pool as it had to its last parent. Its position is not
        // restored.
        const Quat rotation = effect->LocalRotation();
        effect->SetParent(&Owner());
        effect->SetLocalRotation(rotation);
    }
}

void CharacterParticlesPool::Describe(Fields& fields) {
    for (std::size_t i = 0; i < kEffectCount; ++i) fields.Add(kFieldNames[i], templates[i]);
    fields.AddCheck([this](const Data& where) {
        for (std::size_t i = 0; i < kEffectCount; ++i) {
            if (!templates[i]) where.Fail(std::string(kFieldNames[i]) + " needs a template");
        }
    });
}

}  // namespace game
