/*
 * Checks the street's tables, fills the pools that the street is laid from, and puts the run's
 * counters back for a new or continued run. Describe binds the fields and runs the checks that
 * need no templates; Load then reads the templates, indexes the patterns and makes the copies,
 * spread over several frames. Indexing has to come before making, because it works out how many
 * copies each pool needs. The reset methods at the end share the theme, tunnel and difficulty
 * state with the code that chooses patterns.
 */
#include "game/track/pattern_system.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "game/track/building.h"
#include "game/track/current_run.h"
#include "game/track/obstacle_type.h"
#include "game/track/theme_materials.h"

namespace game {
namespace {

constexpr float kBuildingSlotLength = 4;

// The copy is kept across scenes, as the component itself is, so the references in the pools
// outlive a scene change.
Object& MakeParkedCopy(const Template& source, std::string name) {
    Object& copy = Instantiate(*source, kParkingPlace, kNoRotation);
    copy.SetName(std::move(name));
    copy.KeepAcrossScenes();
    return copy;
}

// Grows the pools so that every floor at once could hold these slots, with one copy to spare.
void MakeRoomFor(const std::vector<int>& slotTypes, std::vector<int>& poolSizes) {
    // Types in a pattern count from 1 and pools from 0; an empty slot is 0 and is not counted.
    // Three slots of type 2 ask for 3 * 4 + 1 = 13 copies in poolSizes[1]. The maximum over the
    // patterns is enough, since no mix of four floors can need more than four times the greediest
    // pattern.
    for (int type = 1; type <= std::ssize(poolSizes); ++type) {
        const auto count = static_cast<int>(std::ranges::count(slotTypes, type));
        poolSizes[type - 1] = std::max(poolSizes[type - 1], count * PatternSystem::amountFloorSpawn + 1);
    }
}

}  // namespace

REGISTER_COMPONENT(PatternSystem);

void PatternSystem::Describe(Fields& fields) {
    fields.Add("items", static_cast<ItemPatternTables&>(*this));
    fields.Add("buildings", static_cast<BuildingPatternTables&>(*this));
    FIELD(floor_Pref);
    FIELD(spawnObj_Pref);
    FIELD(floorMaterialSelector);
    FIELD(tunnelTheme);
    FIELD(tunnelWithTheme);
    FIELD(difficultyTimeMin);
    FIELD(difficultyTimeMax);
    FIELD(difficultyIniMinDuration);
    FIELD(difficultyIniMaxDuration);
    FIELD(difficultyIniMinReappear);
    FIELD(difficultyIniMaxReappear);
    FIELD(themeMinTime);
    FIELD(themeMaxTime);
    FIELD(noTunnelTimeMin);
    FIELD(crossMin);
    FIELD(crossMinStart);
    FIELD(tunnelTimeMin);
    FIELD(tunnelTimeMax);
    STATE(difficulty);
    STATE(difficultyIniDuration);
    STATE(difficultyIniReappear);
    STATE(theme);
    STATE(themeTime);
    STATE(makeTunnel);
    STATE(randomBuilding);
    STATE(randomItem);
    STATE(shouldInstantiateItems);
    STATE(loadingPercent);
    // The data is kept because CheckTunnels also reports against it, but has to wait until Load
    // has read the item templates.
    fields.AddCheck([this](const Data& where) {
        CheckTables(where);
        description = where;
    });
}

void PatternSystem::CheckTables(const Data& where) const {
    if (patternItem.empty() || patternBuilding.empty()) where.Fail("the street needs item and building patterns");
    if (!floor_Pref || !floorMaterialSelector) where.Fail("the street needs a floor and its materials");
    if (!spawnObj_Pref || !spawnObj_Pref->GetInChildren<ColliderSpawnCheck>()) {
        where.Fail("the spawn marker must carry a ColliderSpawnCheck");
    }
    // Both tables are indexed by level, while GetNumDifficulties counts the entries of
    // difficultyTimeMin alone.
    if (difficultyTimeMin.size() != difficultyTimeMax.size()) {
        where.Fail("difficultyTimeMin and difficultyTimeMax must be equally long");
    }
    // ResetCountersSaveMe draws themes until it meets one without a tunnel, so with several themes
    // that were all tunnel themes its loop would never end.
    bool hasOpenAirTheme = false;
    for (int each = 0; each < GetNumThemes(); ++each) hasOpenAirTheme |= !IsTunnelTheme(each);
    if (tunnelWithTheme && GetNumThemes() > 0 && !hasOpenAirTheme) where.Fail("every theme is a tunnel theme");
    // A pattern without a theme fits them all.
    if (patternBuilding.size() == buildingPatternTheme.size()) {
        // When every pattern has a theme entry, no pattern is left to stand in for a theme without
        // its own. Themes {0, 2} count as three, so theme 1 is reported.
        for (int each = 0; each < GetNumThemes(); ++each) {
            if (std::ranges::count(buildingPatternTheme, each) == 0) {
                where.Fail(fmt::format("no building pattern has theme {}: themes are numbered from 0", each));
            }
        }
    }
}

void PatternSystem::ReadItemTemplates() const {
    ItemPatternTables::ReadTemplates();
    CheckTunnels(description);
}

void PatternSystem::CheckTunnels(const Data& where) const {
    const auto patterns = FindTunnelPatterns();
    const auto exists = [&](TunnelType type) { return !patterns[type.Index()].empty(); };
    // A theme change opens a tunnel of whichever lanes it draws.
    const bool themesChange = GetNumThemes() > 1;

    for (const TunnelType type : TunnelType::AllTypes()) {
        // With a single theme, a lane arrangement may be left out altogether, but one piece of it
        // makes all its other pieces required. With several themes every type is required.
        const bool isUsed = themesChange || std::ranges::any_of(TunnelType::AllTypes(), [&](TunnelType other) {
                                return other.TypeOfLane() == type.TypeOfLane() && exists(other);
                            });
        if (isUsed && !exists(type)) where.Fail(fmt::format("no pattern holds a {}", EnumName(type.ItemType())));
        for (const int pattern : patterns[type.Index()]) {
            // A pattern past the end of the difficulty table gets -1 and so fails like a level out
            // of range. Two entries in difficultyTimeMin make three levels, so 0 to 2 pass.
            const int level = pattern < std::ssize(itemPatternDifficulty) ? itemPatternDifficulty[pattern] : -1;
            if (level >= 0 && level < GetNumDifficulties()) continue;
            where.Fail(fmt::format("the tunnel pattern {} needs a level from 0 to {}", patternItem[pattern].name,
                                   GetNumDifficulties() - 1));
        }
    }
}

// A pattern that holds pieces of several types is listed under each of them, once per type and in
// ascending order.
std::array<std::vector<int>, TunnelType::kCount> PatternSystem::FindTunnelPatterns() const {
    std::array<std::vector<int>, TunnelType::kCount> patterns;
    for (int pattern = 0; pattern < std::ssize(patternItem); ++pattern) {
        const std::vector<Item*> items = ItemsOnLanes(pattern);
        for (const TunnelType type : TunnelType::AllTypes()) {
            // The projection reads itemType through each pointer, so the list must hold no nulls.
            if (std::ranges::find(items, type.ItemType(), &Item::itemType) != items.end()) {
                patterns[type.Index()].push_back(pattern);
            }
        }
    }
    return patterns;
}

// The highest theme number plus one, so gaps count too: {0, 0, 2} gives 3. An empty table gives
// -1, which keeps loops over the themes from running and avoids taking the maximum of nothing.
int PatternSystem::GetNumThemes() const {
    return buildingPatternTheme.empty() ? -1 : std::ranges::max(buildingPatternTheme) + 1;
}

// Each loop starts at the list's current size, so a second call adds nothing and the slot
// positions stay as they are.
void PatternSystem::settingVariableFirst() {
    for (const RoadSide side : RoadSide::OrderedSides()) {
        std::vector<Vec3>& positions = defaultBuildingPositionByRoadSide[side.Index()];
        for (auto slot = std::ssize(positions); slot < kBuildingSlotsPerSide; ++slot) {
            // Slots run backwards from the side's own position: slot 3 stands 3 * 4 = 12 behind
            // it. Item slots below do the same in steps of 1.
            positions.push_back(side.Position() - kForward * (kBuildingSlotLength * static_cast<float>(slot)));
        }
    }
    for (const RoadLane lane : RoadLane::OrderedPositions()) {
        std::vector<Vec3>& positions = defaulPositionItemByRoadPosition[lane.Index()];
        for (auto slot = std::ssize(positions); slot < kItemSlotsPerLane; ++slot) {
            positions.push_back(lane.Position() - kForward * static_cast<float>(slot));
        }
    }
}

void PatternSystem::OnCreate() {
    Register(this);
    Owner().KeepAcrossScenes();
}

void PatternSystem::OnStart() {
    DrawEasyPeriod();
    StartRoutine(Load());
}

// Spread over four frames, so that the loader's bar can move in between. The first comes before the first picture,
// which must not wait for the templates, so it reads none.
Routine PatternSystem::Load() {
    loadingPercent = 3;
    co_await NextFrame();

    ReadItemTemplates();
    IndexItemPatterns();
    BuildingPatternTables::ReadTemplates();
    IndexBuildingPatterns();
    loadingPercent = 9;
    co_await NextFrame();

    MakeBuildings();
    MakeItems();
    MakeFloors();
    // Set before the event is raised, so that a handler asking for the percentage reads 100.
    loadingPercent = 100;
    // At this point the spawn marker has not been made and the pool has not been switched off, so
    // handlers must not count on either.
    OnLoadingComplete.Raise();
    MakeSpawnMarker();
    // Switches off buildings and items; the floors and the marker are in neither list.
    DisablePool();
    co_await NextFrame();

    loadingComplete = true;
}

// Only the three lanes count: the lines between them share those lanes' copies.
void PatternSystem::IndexItemPatterns() {
    tunnelPatternIndexesByTunnelType = FindTunnelPatterns();
    // Starting from 1 gives a template that no pattern uses a copy as well.
    amountItemSpawn.assign(item_Pref.size(), 1);
    // The cast gives null for an item that is no obstacle, which then counts as no ramp.
    const auto isRamp = [](Item* item) {
        auto* obstacle = dynamic_cast<ObstacleType*>(item);
        return obstacle && obstacle->SetIsRamp();
    };
    // The ramp indexes are appended, not assigned, so running this twice would list each ramp
    // pattern twice.
    for (int pattern = 0; pattern < std::ssize(patternItem); ++pattern) {
        if (std::ranges::any_of(ItemsOnLanes(pattern), isRamp)) patternRampIndex.push_back(pattern);
        std::vector<int> types;
        for (const RoadLane lane : RoadLane::CirculablePositions()) {
            for (const SetItem::Slot slot : patternItem[pattern].GetPatternItemTypesOn(lane))
                types.push_back(slot.type);
        }
        MakeRoomFor(types, amountItemSpawn);
    }
}

void PatternSystem::IndexBuildingPatterns() {
    amountBuildingSpawn.assign(building_Pref.size(), 1);
    const auto isCross = [this](int type) {
        // The test for 0 must come first: type 3 looks at building_Pref[2], and an empty slot
        // would look at index -1.
        return type != 0 && building_Pref[type - 1]->Get<Building>()->typeBuilding == Building::TypeBuilding::Cross;
    };
    for (int pattern = 0; pattern < std::ssize(patternBuilding); ++pattern) {
        std::vector<int> types;
        // Both sides draw on the same pool, so their slots are counted together: two of a type on
        // one side and one on the other make three.
        for (const auto& side : patternBuilding[pattern].sides) types.insert(types.end(), side.begin(), side.end());
        if (std::ranges::any_of(types, isCross)) patternCrossIndex.push_back(pattern);
        MakeRoomFor(types, amountBuildingSpawn);
    }
}

void PatternSystem::MakeBuildings() {
    for (int type = 0; type < std::ssize(building_Pref); ++type) {
        for (int i = 0; i < amountBuildingSpawn[type]; ++i) {
            auto* building =
                MakeParkedCopy(building_Pref[type], fmt::format("Building[{}][{}]", type, i)).Get<Building>();
            // Counted from 0, like building_Pref, whereas itemID in MakeItems counts from 1, like
            // the slots of a pattern. Mixing the two picks the neighbouring template.
            building->buildIndex = type;
            building_Script.emplace_back(building);
        }
    }
}

void PatternSystem::MakeItems() {
    for (int type = 0; type < std::ssize(item_Pref); ++type) {
        // Pools are added in template order, so the pool for an itemID is at itemID - 1. The
        // reference is used only until the next pool is added, which may move the vector's
        // elements.
        Item_Type& pool = item_Type_Script.emplace_back();
        for (int i = 0; i < amountItemSpawn[type]; ++i) {
            Object& copy = MakeParkedCopy(item_Pref[type], fmt::format("Item[{}][{}]", type, i));
            // Each item is listed twice: here for switching the whole pool on or off, and in its
            // type's pool for being handed out.
            item_Obj.emplace_back(&copy);
            pool.itemList.emplace_back(copy.Get<Item>())->itemID = type + 1;
        }
    }
}

void PatternSystem::MakeFloors() {
    for (int i = 0; i < amountFloorSpawn; ++i) {
        queneFloor.emplace_back().floorObj = &MakeParkedCopy(floor_Pref, fmt::format("Floor[{}]", i));
    }
}

void PatternSystem::MakeSpawnMarker() {
    Object& marker = MakeParkedCopy(spawnObj_Pref, "SpawnMarker");
    // The component may sit on a child of the marker, so the root is stored with it.
    colSpawnCheck = marker.GetInChildren<ColliderSpawnCheck>();
    colSpawnCheck->headParent = &marker;
}

void PatternSystem::SetPoolActive(bool active) {
    for (Building* building : building_Script) building->Owner().SetActive(active);
    SetAllActive(item_Obj, active);
}

// Nothing checks for duplicates: an obstacle added twice has to be removed twice.
void PatternSystem::AddActiveObstacle(Object& obstacle) {
    item_Obstacle_Active.emplace_back(obstacle.Get<ObstacleType>());
}

void PatternSystem::RemoveActiveObstacle(Object& obstacle) {
    // Empty references are passed over, since asking them for their owner would dereference
    // nothing. An object that is not in the list leaves it unchanged.
    const auto found = std::ranges::find_if(item_Obstacle_Active, [&obstacle](const Ref<ObstacleType>& each) {
        return each && &each->Owner() == &obstacle;
    });
    if (found != item_Obstacle_Active.end()) item_Obstacle_Active.erase(found);
}

// Drawn at the start and again by ResetCounters, which replaces any shift that TutorialDone gave
// these two values.
void PatternSystem::DrawEasyPeriod() {
    difficultyIniDuration = RandomInt(difficultyIniMinDuration, difficultyIniMaxDuration);
    difficultyIniReappear = RandomInt(difficultyIniMinReappear, difficultyIniMaxReappear);
}

// The tunnel and crossing clocks restart at resetTime: 0 for a new run, the current race time for
// one that goes on. The theme and its clock are left to the callers.
void PatternSystem::DropPlans(float resetTime) {
    makeTunnel = makeTunnelEntrance = showItemPatternFaster = false;
    ResetMultiplePattern();
    tunnelTime = crossTime = resetTime;
}

void PatternSystem::ResetCounters() {
    DropPlans(0);
    themeTime = noTunnelTime = 0;
    theme = 0;
    difficulty = 0;
    DrawEasyPeriod();
}

void PatternSystem::onReset(float resetTime) {
    // Must come before DropPlans, which clears makeTunnel.
    if (makeTunnel) theme = lastTheme;
    DropPlans(resetTime);
}

// The run goes on, so the difficulty and the easy period are kept. An open-air theme also keeps
// its clock; a tunnel theme is swapped when tunnels come with theme changes, as its tunnel has
// just been dropped.
void PatternSystem::ResetCountersSaveMe() {
    onReset(current_run::RaceTime());
    if (!tunnelWithTheme || !IsTunnelTheme(theme)) return;
    while (GetNumThemes() > 1 && IsTunnelTheme(theme)) theme = RandomInt(0, GetNumThemes());
    // The clock restarts at the current race time, not at 0, because race time has not been reset.
    themeTime = current_run::RaceTime();
}

// The two tables keep this shift until the application ends, so the first session's later runs stay easy for longer.
void PatternSystem::TutorialDone() {
    // Fractions are cut off: at 42.7 the shift is 42, and a window from 60 to 80 becomes 102 to
    // 122. Minimum and maximum move together, so each window keeps its width.
    const auto shift = static_cast<int>(current_run::RaceTime());
    difficulty = 0;
    difficultyIniDuration += shift;
    difficultyIniReappear += shift;
    for (int& time : difficultyTimeMin) time += shift;
    for (int& time : difficultyTimeMax) time += shift;
}

}  // namespace game
