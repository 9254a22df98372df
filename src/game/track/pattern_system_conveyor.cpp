/*
 * Keeps a set of floors moving ahead of the car like a conveyor belt. When ColliderSpawnCheck sees
 * that the player has reached its mark, the floor at the front of queneFloor is emptied, filled
 * again over several frames by addPattern, and put down at the far end. Buildings and items are
 * copies that are reused once their floor is cleared. A restart stops this work halfway if need be
 * and has SetPosStarter lay the starting floors in one go.
 */
#include "engine/core/application.h"
#include "engine/render/renderer.h"
#include "game/track/building.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"
#include "game/track/theme_materials.h"

namespace game {
namespace {

// The place in the queue, while one floor is out of it, of the floor that the car drives onto next.
constexpr int showItemPatternFasterFloor = 1;

// The floor's own renderers, without those of what stands on it.
std::vector<Renderer*> FloorRenderers(const Object& floor) {
    // The order counts: the floor's own renderers come before those of its children, and callers
    // take the first and the last in the list for the two ends of the floor.
    std::vector<Renderer*> renderers = floor.GetAll<Renderer>();
    for (const Object* child : floor.Children()) {
        // Buildings and items hang under the floor while they stand on it, and must keep their own
        // materials.
        if (child->Get<Building>() || child->Get<Item>()) continue;
        for (Renderer* renderer : child->GetAllInChildren<Renderer>()) renderers.push_back(renderer);
    }
    return renderers;
}

void setFloorMaterial(const Object& floor, const std::shared_ptr<Material>& material) {
    const std::vector<Renderer*> renderers = FloorRenderers(floor);
    for (Renderer* renderer : renderers) {
        if (renderer->Owner().HasTag("Floor")) renderer->SetMaterial(material);
    }
    if (!renderers.empty()) renderers.front()->Owner().SetLocalRotation(kNoRotation);
}

// Has to come after setFloorMaterial, which would otherwise paint over the first piece again.
void setFloorMaterialAtBegining(const Object& floor, const std::shared_ptr<Material>& material) {
    const std::vector<Renderer*> renderers = FloorRenderers(floor);
    if (!renderers.empty()) renderers.front()->SetMaterial(material);
}

void setFloorMaterialAtEnd(const Object& floor, const std::shared_ptr<Material>& material) {
    const std::vector<Renderer*> renderers = FloorRenderers(floor);
    if (!renderers.empty()) renderers.back()->SetMaterial(material);
}

}  // namespace

REGISTER_COMPONENT(ColliderSpawnCheck);

// Once set, isCollision stays set until WaitCheckFloor or Reseted clears it, so the signal isn't
// lost while another floor is still being laid.
void ColliderSpawnCheck::OnFrame() {
    if (player && player->Position().z >= Owner().Position().z) isCollision = true;
}

void PatternSystem::OnFrame() {
    // Moving the theme's start along with the race clock makes the theme's own clock stand still.
    const GameController* game = GameController::Instance();
    // A tunnel therefore uses up none of the theme's time, however long it gets.
    if (game && (!game->PlayerIsRunning() || makeTunnel) && !game->IsDoingTutorial() && shouldInstantiateItems) {
        themeTime += FrameTime();
    }
    WaitCheckFloor();
}

void PatternSystem::WaitCheckFloor() {
    // One floor is laid at a time. While floorBeingLaid holds one, the signal is left standing and
    // is answered in a later frame.
    if (!loadingComplete || !colSpawnCheck->isCollision || floorBeingLaid) return;
    colSpawnCheck->isCollision = false;
    SetPosFloor();
}

void PatternSystem::SetPosFloor() {
    // The mark moves on from its own place and not from the car's, so a late frame doesn't shift
    // the spacing.
    moveColissionSpawnCheckerPosition({0, 0, colSpawnCheck->headParent->Position().z});
    // Cleared before anything is chosen, so that the floor's own buildings and items are free to
    // be laid on it again.
    ClearFloor(queneFloor.front());
    StartRoutine(addPattern());
}

void PatternSystem::moveColissionSpawnCheckerPosition(Vec3 basePosition) {
    colSpawnCheck->headParent->SetPosition(basePosition + kForward * nextPosFloor);
}

// One frame each for the choice and the buildings, the items, and the move.
Routine PatternSystem::addPattern() {
    // Held in a member and not in the routine, so that Reseted can put the floor back when the
    // routine is stopped halfway.
    floorBeingLaid = std::move(queneFloor.front());
    queneFloor.pop_front();
    addBuildingToPattern(*floorBeingLaid, false);
    randomItem = floorBeingLaid->itemPattern = getItemPattern(false);
    selectFloorMaterial(*floorBeingLaid->floorObj, randomItem);
    co_await NextFrame();

    if (IsItemPattern(randomItem)) {
        // The exchange uses the flag up, so the hurry is for one pattern, whose items go to a
        // nearer floor. When the choice is no item pattern, the flag stays set for the next floor.
        const bool faster = std::exchange(showItemPatternFaster, false);
        checkTypeItemFormAdd(faster ? queneFloor[showItemPatternFasterFloor] : *floorBeingLaid, faster);
    }
    co_await NextFrame();

    // What was laid on the floor is attached to it and moves along.
    floorBeingLaid->floorObj->SetPosition(posFloorLast);
    posFloorLast.z += nextPosFloor;
    RequeueFloorBeingLaid();
}

// Reseted also calls this when no floor is being laid, hence the test. The back of the queue is
// the far end of the road.
void PatternSystem::RequeueFloorBeingLaid() {
    if (floorBeingLaid) queneFloor.push_back(std::move(*floorBeingLaid));
    floorBeingLaid.reset();
}

void PatternSystem::Reseted() {
    if (!loadingComplete) return;
    // The routine has to stop before its floor is requeued, because it would go on with an empty
    // floorBeingLaid. All floors are then cleared before the first is filled, so that the copies
    // they hold can be used on any of them.
    StopAllRoutines();
    RequeueFloorBeingLaid();
    colSpawnCheck->isCollision = false;
    for (QueueFloor& floor : queneFloor) ClearFloor(floor);
    SetPosStarter();
    OnRestarted.Raise();
}

// With a nextPosFloor of 100, the floors go to 100, 200, 300 and so on, and the parent of the mark
// goes to 200. The counters are zeroed first because getItemPattern reads them while the floors
// are filled. queneFloor must hold at least amountFloorSpawn floors.
void PatternSystem::SetPosStarter() {
    tutorialPatternStep = tutorialRepeatPatternInd = nItemPatterns = 0;
    posFloorLast = kForward * nextPosFloor;
    moveColissionSpawnCheckerPosition(posFloorLast);
    for (int n = 0; n < amountFloorSpawn; ++n) {
        addStartingPattern(queneFloor[n], n);
        queneFloor[n].floorObj->SetPosition(posFloorLast);
        posFloorLast.z += nextPosFloor;
    }
}

void PatternSystem::addStartingPattern(QueueFloor& floor, int nFloor) {
    addBuildingToPattern(floor, true);
    const bool startsTutorial = current_run::InTutorial() && !current_run::HasUsedSaveMe();
    // A floor that is skipped here makes no request. After a restart with one empty pattern, floor
    // 0 is skipped and floor 1 makes the first request, which getItemPattern also answers with -1
    // outside a boss fight.
    if (startsTutorial || nFloor >= EmptyPatternsAfterRestart()) {
        randomItem = getItemPattern(true);
        checkTypeItemFormAdd(floor, false);
    } else {
        randomItem = emptyPatternIndex;
    }
    floor.itemPattern = randomItem;
    selectFloorMaterial(*floor.floorObj, randomItem);
}

// A slot stays empty when every copy of its template stands on some floor.
void PatternSystem::addBuildingToPattern(QueueFloor& floor, bool isInitialFloor) {
    randomBuilding = selectNextBuildingPattern(isInitialFloor);
    if (randomBuilding < 0) return;
    for (const RoadSide side : RoadSide::OrderedSides()) {
        const SetBuilding::Side& slots = patternBuilding[randomBuilding].StateBuildingOn(side);
        for (int slot = 0; slot < kBuildingSlotsPerSide; ++slot) {
            // Slot values count from 1 and 0 means an empty slot, so a value of 3 asks for a copy
            // whose buildIndex is 2.
            if (slots[slot] == 0) continue;
            // building_Script lists the copies in use along with the free ones. The first free
            // copy of the template is taken and ends the search.
            for (Building* building : building_Script) {
                if (checkAddBuildingAt(side, *building, slot, floor, slots[slot] - 1)) break;
            }
        }
    }
}

bool PatternSystem::checkAddBuildingAt(RoadSide side, Building& building, int floorSlot, QueueFloor& floor,
                                       int buildingPref) {
    if (building.buildIndex != buildingPref || building.buildingActive) return false;
    setBuildingAt(side, building, floorSlot, floor);
    return true;
}

void PatternSystem::setBuildingAt(RoadSide side, Building& building, int floorSlot, QueueFloor& floor) {
    Object& object = building.Owner();
    // Attached before it is placed, because the position is relative to the floor.
    object.AttachTo(floor.floorObj);
    object.SetLocalPosition(defaultBuildingPositionByRoadSide[side.Index()][floorSlot]);
    object.SetEulerAngles(side.Angle());
    building.Enable();
    // ClearFloor finds the building again through this list.
    floor.getBuilding.emplace_back(&building);
    Trace("laid " + building_Pref[building.buildIndex].Name());
}

void PatternSystem::checkTypeItemFormAdd(QueueFloor& floor, bool showItemsFaster) {
    // The nearer floor may already hold items, which make way for the new ones. Enemies stay where
    // they are.
    if (showItemsFaster) disableItemsAt(floor, false);
    if (!IsItemPattern(randomItem)) return;
    for (const RoadLane lane : RoadLane::OrderedPositions()) {
        const SetItem::Lane& slots = patternItem[randomItem].GetPatternItemTypesOn(lane);
        for (int slot = 0; slot < kItemSlotsPerLane; ++slot) {
            if (slots[slot].type != 0) addItemWithTypeToRoad(lane, floor, slot, slots[slot]);
        }
    }
}

// The slot stays empty when every copy is in use.
void PatternSystem::addItemWithTypeToRoad(RoadLane lane, QueueFloor& floor, int slotIndex, SetItem::Slot slot) {
    const int templateIndex = slot.type - 1;
    const std::vector<Ref<Item>>& pool = item_Type_Script[templateIndex].itemList;
    // Being in the list is not enough to be free, since an enemy that was left standing is in it
    // too.
    const auto free = std::ranges::find_if(pool, [](const Item* item) { return !item->IsItemActive(); });
    if (free == pool.end()) return;
    setPosItemOnLaneForType(lane, slotIndex, templateIndex, static_cast<int>(free - pool.begin()), floor, slot.height);
}

// Takes entry `countItem` out of the template's free list and lays it in the lane's slot.
void PatternSystem::setPosItemOnLaneForType(RoadLane lane, int slotIndex, int templateIndex, int countItem,
                                            QueueFloor& floor, float height) {
    std::vector<Ref<Item>>& pool = item_Type_Script[templateIndex].itemList;
    // Bound before the erase, after which countItem would point at another item or past the end.
    Item& item = *pool[countItem];
    pool.erase(pool.begin() + countItem);
    item.Owner().AttachTo(floor.floorObj);
    item.Owner().SetLocalPosition(defaulPositionItemByRoadPosition[lane.Index()][slotIndex] + kUp * height);
    item.Enable();
    item.SetCurrentPatternIndex(randomItem);
    floor.getItem.emplace_back(&item);
    if (item.IsItemActive()) Trace("laid " + item_Pref[templateIndex].Name());
}

void PatternSystem::ClearFloor(QueueFloor& floor) {
    disableBuildingsAt(floor);
    disableItemsAt(floor, true);
    // Without this, IsTunnelBetween would go on judging the floor by its old pattern.
    floor.itemPattern = -1;
}

// A floor reaches half its length to each side of its middle, and merely touching doesn't count.
// With a length of 100 and a middle at 300, the stretch from 340 to 400 meets it and the one from
// 350 to 400 doesn't.
bool PatternSystem::IsTunnelBetween(float fromZ, float toZ) const {
    const auto reaches = [&](const QueueFloor& floor, float middle) {
        constexpr float kHalf = nextPosFloor / 2;
        return patternIndexContainsTunnel(floor.itemPattern) && middle - kHalf < toZ && middle + kHalf > fromZ;
    };
    // Its object stands at the old place until the last step of addPattern, so it is judged by the
    // place it is going to.
    if (floorBeingLaid && reaches(*floorBeingLaid, posFloorLast.z)) return true;
    return std::ranges::any_of(queneFloor,
                               [&](const QueueFloor& floor) { return reaches(floor, floor.floorObj->Position().z); });
}

// Buildings have no free list to go back to. They stay in building_Script, where buildingActive
// tells whether they can be taken.
void PatternSystem::disableBuildingsAt(QueueFloor& floor) {
    for (Building* building : std::exchange(floor.getBuilding, {})) {
        building->Disable();
        Park(building->Owner());
    }
}

// An enemy that is left standing is in its free list all the same, where it is skipped for as long as it is active.
void PatternSystem::disableItemsAt(QueueFloor& floor, bool disableEnemies) {
    for (Item* item : std::exchange(floor.getItem, {})) {
        if (disableEnemies || !item->Owner().HasTag("Enemy")) {
            item->Disable();
            Park(item->Owner());
        }
        returnItemWithType(*item);
    }
}

// itemID counts from 1, as the slot types do, so an item with ID 4 goes back to list 3.
void PatternSystem::returnItemWithType(Item& item) {
    item_Type_Script[item.itemID - 1].itemList.emplace_back(&item);
}

// A tunnel floor is painted as a whole first and then at the ends where it has an entrance or an
// exit. In a change from theme 2 to theme 5, the entrance starts with the transition for 2, which
// lastTheme still holds, and the exit ends with the one for 5.
void PatternSystem::selectFloorMaterial(Object& floor, int patternIndex) {
    const FloorMaterialSelector& materials = *floorMaterialSelector;
    const bool holdsExit = patternIndexContainsTunnelOfType(patternIndex, BuildingType::Exit);
    if (!makeTunnel && !holdsExit) {
        setFloorMaterial(floor, materials.GetMaterialForTheme(theme));
        return;
    }
    setFloorMaterial(floor, materials.TunnelFloorMaterial());
    if (holdsExit) {
        setFloorMaterialAtEnd(floor, materials.GetTransitionMaterialBetweenTunnelAndTheme(theme));
        lastTheme = theme;
    }
    if (patternIndexContainsTunnelOfType(patternIndex, BuildingType::Entrance)) {
        setFloorMaterialAtBegining(floor, materials.GetTransitionMaterialBetweenTunnelAndTheme(lastTheme));
    }
}

}  // namespace game
