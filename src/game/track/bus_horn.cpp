/*
 * Checks in each frame whether the player's car or a police car is close, and starts the horn and
 * lights if so. IsNear makes that test, and CrossCarFlash replaces it with its own. The flashing
 * flag keeps a start from being repeated, and Reset clears it together with the count. Both tests
 * use the item unchecked and count on OnFrame having ruled out null.
 */
#include "game/track/bus_horn.h"

#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"
#include "game/track/setting_material.h"

namespace game {

REGISTER_COMPONENT(BusHorn);
REGISTER_COMPONENT(CrossCarFlash);

void BusHorn::Describe(Fields& fields) {
    FIELD(distOn);
    FIELD(maxFlashes);
    STATE(numFlashes);
}

void BusHorn::OnCreate() {
    claxon = Get<AudioSource>();
    lightsAnimation = Get<ClipAnimation>();
    item = Owner().GetInParents<Item>();
    Reset();
}

void BusHorn::Reset() {
    numFlashes = 0;
    flashing = false;
    if (lightsAnimation) lightsAnimation->Stop();
}

void BusHorn::Init() {
    if (claxon) claxon->Play();
    if (lightsAnimation) {
        lightsAnimation->Rewind();
        lightsAnimation->Play();
    }
    flashing = true;
    ++numFlashes;
}

void BusHorn::OnFrame() {
    if (!item || !item->IsItemActive()) {
        Reset();
        return;
    }
    SettingMaterial::RefreshFlares(shaderTime);
    if (!current_run::IsPlaying()) {
        Reset();
    } else if (!IsNear()) {
        // With maxFlashes 2, the first start leaves the count at 1 and flashing set, so neither
        // this line nor Init acts again until another Reset. With 1 the count is already full, and
        // leaving the range allows a new start.
        if (!flashing || numFlashes >= maxFlashes) Reset();
    } else if (numFlashes < maxFlashes && !flashing) {
        Init();
    }
}

bool BusHorn::IsNear() const {
    return std::ranges::any_of(current_run::PlayerAndRandomPolice(), [this](Controller* vehicle) {
        return glm::distance(vehicle->Owner().Position(), Owner().Position()) <= distOn &&
               item->GetBoxMin().z > vehicle->GetBoxMax().z && SameLane(*vehicle);
    });
}

bool BusHorn::SameLane(Controller& vehicle) const {
    // The centre matters for a vehicle wider than the item: from -0.5 to 2.5 across an item from 0
    // to 2, only the centre at 1 lies inside.
    const std::array points{vehicle.GetBoxMax().x, vehicle.GetBoxMin().x, vehicle.Owner().Position().x};
    return std::ranges::any_of(points, [this](float x) { return item->GetBoxMin().x < x && x < item->GetBoxMax().x; });
}

bool CrossCarFlash::CharacterAtFront() const {
    return std::ranges::any_of(current_run::PlayerAndRandomPolice(), [this](Controller* vehicle) {
        return CharacterAtFrontCondition(*vehicle, item->GetBoxMax(), item->GetBoxMin());
    });
}

bool CrossCarFlash::CharacterAtFrontCondition(Controller& vehicle, Vec3 myMax, Vec3 myMin) const {
    const Vec3 min = vehicle.GetBoxMin();
    const Vec3 max = vehicle.GetBoxMax();
    // Stays 0 when neither direction applies, which counts as not near, as do boxes that touch or
    // overlap in x.
    float gap = 0;
    if (Item::LookLeft(Owner().Forward(), kRight)) gap = min.x - myMax.x;
    if (Item::LookRight(Owner().Forward(), kRight)) gap = myMin.x - max.x;
    return gap > 0 && gap < GameController::GetSizeLaneX() && max.z > myMin.z - 1 && min.z < myMax.z + 1;
}

}  // namespace game
