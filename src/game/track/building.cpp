/*
 * Dresses a pooled block when it is placed and clears it when it is taken away. Enable draws a
 * crossing's stop, starts its traffic and the animations, and draws a placement for the props;
 * moving, flashing and scaling then run as routines until Disable stops them. Disable must come
 * between two calls of Enable, or a second set of routines would drive the same props. The stop
 * queries read the run controller's records through the index that ChooseStop leaves behind.
 */
#include "game/track/building.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "game/run/game_attribute.h"
#include "game/run/wheel_rotation.h"
#include "game/track/cross_moving_obstacle.h"
#include "game/track/current_run.h"
#include "game/track/props.h"
#include "game/track/setting_material.h"

namespace game {
namespace {

// Stands for "nothing to halt at" and also caps the distances that GetItemToStopDist returns.
constexpr float kPastTheStop = 1000;

void SpinWheels(const Object& prop, bool spinning) {
    for (const Object* child : prop.Children()) {
        auto* wheel = child->Get<WheelRotation>();
        if (wheel && spinning) wheel->EnableRotation(-1);
        if (wheel && !spinning) wheel->DisableRotation();
    }
}

}  // namespace

REGISTER_COMPONENT(Building);

EnumTable<Building::TypeBuilding> EnumNames(Building::TypeBuilding) {
    return {{"Standard", Building::TypeBuilding::Standard}, {"Cross", Building::TypeBuilding::Cross}};
}

void Building::AtrezoAttrs::Describe(Fields& fields) {
    FIELD(pos);
    FIELD(rot);
    FIELD(addPos);
    FIELD(addRot);
}

void Building::FlashEffectAttrs::Describe(Fields& fields) {
    FIELD(enable);
    FIELD(flashSpeed);
}

void Building::ScaleEffectAttrs::Describe(Fields& fields) {
    FIELD(enable);
    FIELD(min);
    FIELD(max);
    FIELD(inc);
}

void Building::Atrezo::Describe(Fields& fields) {
    FIELD(obj);
    FIELD(attr);
    FIELD(hideProbability);
    FIELD(iosOnly);
    FIELD(movingDistPlayer);
    FIELD(movingOdsRangeMax);
    FIELD(movingAfterDeath);
    FIELD(moveAlwaysAtNight);
    FIELD(hideWhenNotMoving);
    FIELD(addFlyEffect);
    FIELD(addFlashEffect);
    FIELD(scaleEffect);
    fields.AddCheck([this](const Data& where) {
        if (!obj) where.Fail("a prop needs an obj");
    });
}

void Building::Describe(Fields& fields) {
    FIELD(typeBuilding);
    FIELD(atrezo);
    FIELD(lights);
    fields.AddCheck([this](const Data& where) {
        // GetCrossMin and GetCrossMax use both children without a test, so a crossing that lacks
        // one is refused when its data is checked.
        if (typeBuilding == TypeBuilding::Cross && !(Owner().Child("Min") && Owner().Child("Max"))) {
            where.Fail("a crossing needs the children Min and Max");
        }
    });
}

void Building::OnCreate() {
    for (Item* item : Owner().GetAllInChildren<Item>()) {
        // The three lists share an index; DisableItems relies on it to give an item its own pose
        // back.
        items.emplace_back(item);
        itemsStartPos.push_back(item->Owner().LocalPosition());
        itemsStartRot.push_back(item->Owner().LocalRotation());
    }
    if (typeBuilding != TypeBuilding::Cross) return;
    crossMin = Owner().Child("Min");
    crossMax = Owner().Child("Max");
}

void Building::Enable() {
    if (auto* record = GameAttribute::Instance()) record->OnPauseStateChanged.Add(this, &Building::OnPause);
    Owner().SetActive(true);
    buildingActive = true;
    if (typeBuilding == TypeBuilding::Cross) {
        ChooseStop();
        EnableItems();
    }
    PlayAnimations(true);
    InitAllAtrezo();
    LightsOff();
}

void Building::Disable() {
    if (auto* record = GameAttribute::Instance()) record->OnPauseStateChanged.Remove(this, &Building::OnPause);
    Owner().SetActive(false);
    buildingActive = false;
    if (typeBuilding == TypeBuilding::Cross) DisableItems();
    ResetAtrezo();
    LightsOff();
}

// Ends neither the routines nor the traffic and leaves the pause listener in place; those are
// undone in Disable.
void Building::Reset() {
    buildingActive = false;
    Owner().SetParent(nullptr);
}

void Building::OnFrame() {
    SettingMaterial::MatchLightsToNight(lights, updateLightT);
}

void Building::OnPause() {
    PlayAnimations(!current_run::IsPaused());
}

void Building::PlayAnimations(bool play) {
    for (ClipAnimation* animation : Owner().GetAllInChildren<ClipAnimation>()) {
        if (play) {
            animation->Play();
        } else {
            animation->Stop();
        }
    }
}

void Building::EnableItems() {
    for (Item* item : items) item->Enable();
    crashed = false;
}

void Building::DisableItems() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->Disable();
        // The cars may have driven off by now and EnableItems sets no pose itself, so a reused
        // crossing depends on this to start with them in their places.
        items[i]->Owner().SetLocalPosition(itemsStartPos[i]);
        items[i]->Owner().SetLocalRotation(itemsStartRot[i]);
    }
}

Vec3 Building::GetCrossMin() const {
    if (typeBuilding != TypeBuilding::Cross) return Vec3(0);
    // Min and Max may be placed either way round, as the one with the smaller z is taken here and
    // the one with the larger z in GetCrossMax.
    return (crossMax->Position().z < crossMin->Position().z ? crossMax : crossMin)->Position();
}

Vec3 Building::GetCrossMax() const {
    if (typeBuilding != TypeBuilding::Cross) return Vec3(0);
    return (crossMax->Position().z > crossMin->Position().z ? crossMax : crossMin)->Position();
}

void Building::ChooseStop() {
    const auto count = static_cast<int>(GameController::Instance()->crossStops.size());
    const int previous = stop;
    // Redrawn until it differs from the last stop. With a single record that could never happen,
    // hence the test for more than one.
    stop = RandomInt(0, count);
    while (count > 1 && stop == previous) stop = RandomInt(0, count);
    stopRightDone = stopLeftDone = false;
    // A claim kept from the last placement would shut out the cars of this one, because the
    // setters accept only the first.
    rightItemToStop = leftItemToStop = nullptr;
}

const GameController::CrossStop* Building::GetStop() const {
    const auto& stops = GameController::Instance()->crossStops;
    // The index is -1 until the first ChooseStop and is checked against the present length of the
    // list, so callers must expect null.
    return stop >= 0 && stop < std::ssize(stops) ? &stops[stop] : nullptr;
}

std::optional<float> Building::StopBorder(int heading) const {
    const GameController::CrossStop* record = GetStop();
    if (!record || heading == 0) return std::nullopt;
    // Slot 0 holds the border for heading 1 and slot 1 the one for -1. An index outside the list
    // of borders means no halt in that direction.
    const int index = record->stop[heading > 0 ? 0 : 1];
    const auto& borders = GameController::Instance()->GetCrossBorders();
    if (index < 0 || index >= std::ssize(borders)) return std::nullopt;
    return borders[index];
}

float Building::GetItemToStopDist(Item& it) const {
    const auto* car = dynamic_cast<const CrossMovingObstacle*>(&it);
    const std::optional<float> border = car ? StopBorder(car->Heading()) : std::nullopt;
    if (!border) return kPastTheStop;
    // The sign of the heading makes a border ahead positive: with the border at -3 and the front
    // at -8, heading 1 gives 5; with 3 and 8, heading -1 gives 5 too. Once the front has passed,
    // the result is negative and 1000 is returned instead.
    const float distance = (*border - car->GetCrossItemFront().x) * static_cast<float>(car->Heading());
    return distance > 0 && distance < kPastTheStop ? distance : kPastTheStop;
}

void Building::SetRightItemToStop(Item& it) {
    if (!rightItemToStop) rightItemToStop = &it;
}

void Building::SetLeftItemToStop(Item& it) {
    if (!leftItemToStop) leftItemToStop = &it;
}

void Building::InitAllAtrezo() {
    for (const Atrezo& prop : atrezo) {
        // A probability of 0 never hides, and 25 hides when the draw is below 0.25. A hidden prop
        // gets no placement and no routines.
        const bool hidden = prop.iosOnly || prop.hideProbability > RandomValue() * 100;
        prop.obj->SetActive(!hidden);
        if (!hidden) IniAtrezo(prop);
    }
}

void Building::IniAtrezo(const Atrezo& prop) {
    if (!prop.attr.empty()) PlaceAtrezo(prop);
    if (prop.addFlashEffect.enable) StartRoutine(FlashingAtrezo(prop));
    if (prop.scaleEffect.enable) StartRoutine(ScalingAtrezo(prop));
    InitAnimationRandom::PlayIdleFromRandomTime(*prop.obj);
}

void Building::PlaceAtrezo(const Atrezo& prop) {
    const AtrezoAttrs& placement = prop.attr[RandomInt(0, static_cast<int>(prop.attr.size()))];
    prop.obj->SetLocalPosition(placement.pos);
    prop.obj->SetLocalEulerAngles(placement.rot);
    // A prop that stands ends here, so its addRot has no effect and hideWhenNotMoving does not
    // hide it.
    if (placement.addPos == Vec3(0)) return;

    // The upper bound is excluded, so a range of 1 can only draw 0 and the prop moves, while 4
    // moves it one time in four.
    if (RandomInt(0, prop.movingOdsRangeMax) == 0 || (prop.moveAlwaysAtNight && SettingMaterial::IsNightNow())) {
        StartRoutine(MovingAtrezo(prop, placement));
    } else if (prop.hideWhenNotMoving) {
        prop.obj->SetActive(false);
    }
}

bool Building::ShouldMove(const Atrezo& prop) const {
    const float ahead = current_run::DistanceAhead(Owner());
    // Both ends are excluded: once the building is level with the car or behind it, its props
    // stop.
    return ahead > 0 && ahead < prop.movingDistPlayer && !current_run::IsPaused() &&
           (current_run::IsPlayerAlive() || prop.movingAfterDeath);
}

// The prop and the placement are taken by value, so the routine keeps its own copies across the
// waits and does not depend on the caller's references.
Routine Building::MovingAtrezo(Atrezo prop, AtrezoAttrs placement) {
    for (bool wasMoving = false;;) {
        const bool moving = ShouldMove(prop);
        if (moving) {
            // A height of 5 adds 0.05 per frame, which raises the next frame's climb in turn; a
            // prop at height 0 gets no climb.
            const float climb = prop.addFlyEffect ? prop.obj->LocalPosition().y / 100 : 0;
            prop.obj->MoveInOwnAxes(placement.addPos + kUp * climb);
            prop.obj->TurnInOwnAxes(placement.addRot);
        }
        // The wheels are switched only when the state changes, which a pause also causes.
        if (moving != wasMoving) SpinWheels(*prop.obj, moving);
        wasMoving = moving;
        co_await NextFrame();
    }
}

Routine Building::FlashingAtrezo(Atrezo prop) {
    const Ref<Renderer> renderer = prop.obj->GetInChildren<Renderer>();
    // Without a renderer there is nothing to flash, so the routine ends at once.
    if (!renderer) co_return;
    renderer->SetEnabled(true);
    for (float switchTime = GameTime();;) {
        if (!current_run::IsPaused() && GameTime() - switchTime > prop.addFlashEffect.flashSpeed) {
            renderer->SetEnabled(!renderer->IsEnabled());
            switchTime = GameTime();
        }
        co_await NextFrame();
    }
}

Routine Building::ScalingAtrezo(Atrezo prop) {
    const ScaleEffectAttrs& effect = prop.scaleEffect;
    for (bool growing = true;;) {
        if (!current_run::IsPaused()) {
            const Vec3 scale = prop.obj->LocalScale();
            const Vec3 limit = growing ? effect.max : effect.min;
            // Squared lengths are compared, so the limits apply to the whole vector and not axis
            // by axis. From 1 towards a max of 1.5 with an inc of 0.4, the sizes go 1.4, 1.8, then
            // 1.5 as the direction turns.
            const float excess = glm::dot(scale, scale) - glm::dot(limit, limit);
            const bool turns = growing ? excess >= 0 : excess <= 0;
            prop.obj->SetLocalScale(turns ? limit : scale + (growing ? effect.inc : -effect.inc));
            if (turns) growing = !growing;
        }
        co_await NextPhysicsStep();
    }
}

}  // namespace game
