#pragma once

// The endless street is four floors, each 32 long, that stand end to end. While the loader shows, every building and
// item that the street can ever need at once is made and parked. From then on, each time the car reaches the spawn
// marker, the floor behind it is cleared, given the next building pattern and item pattern, and moved to the front.
//
// The sources follow those three concerns: pattern_system.cpp loads, _conveyor.cpp lays, _choice.cpp chooses.
// Times are seconds of race time.

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "game/track/pattern_tables.h"

namespace engine {
class Material;
}

namespace game {

class Building;
class FloorMaterialSelector;
class ObstacleType;

// On the spawn marker: notices that the player's car has reached it.
class ColliderSpawnCheck final : public Component, public Singleton<ColliderSpawnCheck> {
public:
    bool isCollision = false;
    Ref<Object> headParent;  // the marker's root

    void SetPlayer(Object* value) { player = value; }

private:
    void OnCreate() override { Register(this); }
    void OnFrame() override;

    Ref<Object> player;
};

class PatternSystem final : public Component,
                            public Singleton<PatternSystem>,
                            public ItemPatternTables,
                            public BuildingPatternTables {
public:
    using LoadingCompleteEventHandler = Event<>;
    using ThemeChangedEventHandler = Event<>;

    static constexpr int amountFloorSpawn = 4;
    static constexpr float nextPosFloor = 32;

    Template floor_Pref;
    Template spawnObj_Pref;
    std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;

    std::vector<int> tunnelTheme;
    bool tunnelWithTheme = false;  // tunnels come only with theme changes
    // Entry d is the window in which level d rises to d + 1.
    std::vector<int> difficultyTimeMin;
    std::vector<int> difficultyTimeMax;
    // The easy patterns leave the draw at a time within the first pair, and come back within the second.
    int difficultyIniMinDuration = 35;
    int difficultyIniMaxDuration = 45;
    int difficultyIniMinReappear = 110;
    int difficultyIniMaxReappear = 120;
    int themeMinTime = 45;
    int themeMaxTime = 75;
    int noTunnelTimeMin = 30;  // from a tunnel's end to a random tunnel; a third of it to a theme change
    int crossMin = 5;          // between two crossings
    int crossMinStart = 15;    // before the first
    int tunnelTimeMin = 1;
    int tunnelTimeMax = 10;

    // Raised as the percentage reaches 100, a frame before GetLoadingComplete turns true.
    LoadingCompleteEventHandler OnLoadingComplete;
    ThemeChangedEventHandler OnThemeChanged;
    // The street has been laid anew, perhaps in an earlier theme, which does not count as a change of theme.
    Event<> OnRestarted;

    bool GetLoadingComplete() const { return loadingComplete; }
    float GetLoadingPercent() const { return loadingPercent; }

    int CurrentThemeId() const { return theme; }
    // The pattern chosen last: -1 or emptyPatternIndex for an empty floor.
    int CurrentItemPatternIndex() const { return randomItem; }
    int GetNumDifficulties() const { return static_cast<int>(difficultyTimeMin.size()) + 1; }
    int GetNumThemes() const;

    bool IsMakingTunnel() const { return makeTunnel; }
    bool DoingMultipleItemPattern() const { return mpInd != -1; }
    bool IsMakingComplexPattern() const { return makeTunnel || DoingMultipleItemPattern(); }
    // Whether a floor with a piece of tunnel reaches between the two places along the street. The floor being laid
    // counts where it will go.
    bool IsTunnelBetween(float fromZ, float toZ) const;
    // Off while a boss fight lays its own patterns.
    bool IsInstantiatingItems() const { return shouldInstantiateItems; }
    void SetShouldInstantiateItems(bool value) { shouldInstantiateItems = value; }
    bool itemPatternSystemAllowsBuildingWithCross() const { return shouldInstantiateItems && mpInd == -1; }

    // The obstacles now enabled on the street, each as the first obstacle component of its object. They are asked
    // about many times a frame, so that component is found once, on joining.
    const std::vector<Ref<ObstacleType>>& GetActiveObstacles() const { return item_Obstacle_Active; }
    void AddActiveObstacle(Object& obstacle);
    void RemoveActiveObstacle(Object& obstacle);

    void ResetCounters();
    void ResetCountersSaveMe();
    void onReset(float resetTime);
    void ResetMultiplePattern() { mpInd = pInd = -1; }
    // Clears the street and lays it anew from the start.
    void Reseted();
    // Lets the difficulty climb as if the race had started now.
    void TutorialDone();

    const std::vector<Ref<Object>>& GetItems() const { return item_Obj; }
    static Vec3 GetPosStart() { return kParkingPlace; }
    void EnablePool() { SetPoolActive(true); }
    void DisablePool() { SetPoolActive(false); }
    void settingVariableFirst();

    // The two questions asked for every floor, in this order. Each answers a pattern's index, or -1 for none.
    int selectNextBuildingPattern(bool isInitialFloor);
    int getItemPattern(bool isInitialFloor);

    PatternSystem() { settingVariableFirst(); }
    void Describe(Fields& fields) override;

private:
    using BuildingType = TunnelType::BuildingType;
    using LaneType = TunnelType::LaneType;

    // A floor and what is on it.
    struct QueueFloor {
        Ref<Object> floorObj;
        std::vector<Ref<Building>> getBuilding;
        std::vector<Ref<Item>> getItem;
        int itemPattern = -1;
    };
    // The copies of one template that are on no floor.
    struct Item_Type {
        std::vector<Ref<Item>> itemList;
    };
    struct MultiplePatternResponse {
        int multiplePatternsInd = -1;
        int patternInd = -1;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Loading.
    void CheckTables(const Data& where) const;
    // Reads the item templates, and checks what needs them.
    void ReadItemTemplates() const;
    void CheckTunnels(const Data& where) const;
    std::array<std::vector<int>, TunnelType::kCount> FindTunnelPatterns() const;
    Routine Load();
    void IndexItemPatterns();
    void IndexBuildingPatterns();
    void MakeBuildings();
    void MakeItems();
    void MakeFloors();
    void MakeSpawnMarker();
    void SetPoolActive(bool active);

    void DrawEasyPeriod();
    // Ends any tunnel or multi-floor pattern.
    void DropPlans(float resetTime);

    // The conveyor.
    void WaitCheckFloor();
    void SetPosFloor();
    void ClearFloor(QueueFloor& floor);
    Routine addPattern();
    void RequeueFloorBeingLaid();
    void SetPosStarter();
    void addStartingPattern(QueueFloor& floor, int nFloor);
    void moveColissionSpawnCheckerPosition(Vec3 basePosition);
    void addBuildingToPattern(QueueFloor& floor, bool isInitialFloor);
    // Lays the building in the slot when it is a free copy of that template.
    bool checkAddBuildingAt(RoadSide side, Building& building, int floorSlot, QueueFloor& floor, int buildingPref);
    void setBuildingAt(RoadSide side, Building& building, int floorSlot, QueueFloor& floor);
    void checkTypeItemFormAdd(QueueFloor& floor, bool showItemsFaster);
    void addItemWithTypeToRoad(RoadLane lane, QueueFloor& floor, int slotIndex, SetItem::Slot slot);
    void setPosItemOnLaneForType(RoadLane lane, int slotIndex, int templateIndex, int countItem, QueueFloor& floor,
                                 float height);
    void disableBuildingsAt(QueueFloor& floor);
    void disableItemsAt(QueueFloor& floor, bool disableEnemies);
    void returnItemWithType(Item& item);
    void selectFloorMaterial(Object& floor, int patternIndex);
    bool IsItemPattern(int index) const { return index >= 0 && index < std::ssize(patternItem); }

    // Choosing buildings and themes.
    bool timeToChangeThemeReached() const;
    bool itemPatternSystemAllowThemeChange(bool isInitialFloor) const;
    bool IsTunnelTheme(int themeId) const;
    void changeTheme();
    void selectNextTheme();
    void prepareTunnelForThemeChanging();
    void selectNextTunnelLaneType();
    int getBuildingPatternIndex(bool isInitialFloor) const;
    bool isAllowedBuildingPattern(int buildingPatternIndex, bool isInitialFloor) const;
    bool buildingIsAllowedForCurrentTheme(int buildingPatternIndex) const;
    bool isBuildingPatternWithCross(int buildingPatternIndex) const;
    bool buildingPatternWithCrossAllowed(bool isInitialFloor) const;
    bool minTimeBetweenCrossesReached() const;

    // Choosing items.
    int getBossPatternIndex() const;
    static int EmptyPatternsAfterRestart();
    void CheckDifficulty();
    int getTutorialPatternIndex();
    int getNextStepIndexFromMultiplePattern();
    int selectAnyItemPattern(bool isInitialFloor);
    int getRandomItemPattern(bool isInitialFloor) const;
    int getRandomPatternNoTunnel(bool isInitialFloor) const;
    bool isAllowedPattern(int patternIndex, bool isInitialFloor) const;
    bool IsTutorialItemPattern(int patt) const;
    bool IsInvalidMultiplePattern(int patt, bool isInitialFloor) const;
    bool patternHasAppropiateDifficulty(int patternIndex) const;
    MultiplePatternResponse getMultipleItemPattern(int patt) const;
    int followMultiplePatternOf(int patt);

    // Choosing tunnel pieces.
    bool tunnelPatternIsAllowed() const;
    int getTunnelPatternIndex(bool isInitialFloor);
    int tryGetRandomTunnelPatternOfType(BuildingType building, LaneType lane, bool isInitialFloor) const;
    int getRandomPatternIndexWithTunnelOfType(TunnelType type, bool isInitialFloor) const;
    bool existsTunnelAtCurrentDifficultyOfType(TunnelType type) const;
    bool patternIndexContainsTunnel(int patternIndex) const;
    bool patternIndexContainsTunnelOfType(int patternIndex, BuildingType building) const;

    // What loading works out. The arrays are by Index().
    std::array<std::vector<Vec3>, RoadLane::kCount> defaulPositionItemByRoadPosition;
    std::array<std::vector<Vec3>, RoadSide::kCount> defaultBuildingPositionByRoadSide;
    std::vector<int> amountItemSpawn;
    std::vector<int> amountBuildingSpawn;
    std::array<std::vector<int>, TunnelType::kCount> tunnelPatternIndexesByTunnelType;
    std::vector<int> patternRampIndex;
    std::vector<int> patternCrossIndex;
    bool loadingComplete = false;
    float loadingPercent = 0;
    // This component's own data, for the complaints of ReadItemTemplates.
    Data description;

    // The pools.
    std::vector<Ref<Building>> building_Script;
    std::vector<Ref<Object>> item_Obj;
    std::vector<Item_Type> item_Type_Script;
    std::vector<Ref<ObstacleType>> item_Obstacle_Active;

    // The conveyor's state.
    std::deque<QueueFloor> queneFloor;  // from the back of the street to its front
    std::optional<QueueFloor> floorBeingLaid;
    Ref<ColliderSpawnCheck> colSpawnCheck;
    Vec3 posFloorLast{0};  // where the next recycled floor goes
    int randomBuilding = -1;
    int randomItem = -1;
    bool showItemPatternFaster = false;  // the next items go on a floor nearer to the car

    // The state of the choice.
    int difficulty = 0;
    int difficultyIniDuration = 0;
    int difficultyIniReappear = 0;
    int theme = 0;
    int lastTheme = 0;
    float themeTime = 0;     // when the theme started, moved on while its clock stands still
    float noTunnelTime = 0;  // when the last tunnel ended
    float crossTime = 0;
    float tunnelTime = 0;  // when this tunnel started
    bool makeTunnel = false;
    bool makeTunnelEntrance = false;
    LaneType nextTunnelLaneType = LaneType::ThreeLanes;
    bool previousRamp = false;
    int nItemPatterns = 0;  // requests since the conveyor was restarted
    bool shouldInstantiateItems = true;
    int tutorialPatternStep = 0;
    int tutorialRepeatPatternInd = 0;
    int mpInd = -1;  // the multi-floor pattern in progress
    int pInd = -1;   // and its last step laid
};

}  // namespace game
