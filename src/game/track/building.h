#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/run/game_controller.h"
#include "game/track/item.h"

namespace game {

// A pooled roadside block with its props and night lights, or a crossing block with its side road and cross traffic.
class Building final : public Component {
public:
    enum class TypeBuilding { Standard, Cross };

    // One way to place a prop.
    struct AtrezoAttrs {
        Vec3 pos{0};
        Vec3 rot{0};
        Vec3 addPos{0};  // per frame, in the prop's own axes; zero for a prop that stands
        Vec3 addRot{0};

        void Describe(Fields& fields);
    };
    struct FlashEffectAttrs {
        bool enable = false;
        float flashSpeed = 0;  // seconds on, and seconds off

        void Describe(Fields& fields);
    };
    struct ScaleEffectAttrs {
        bool enable = false;
        Vec3 min{0};
        Vec3 max{0};
        float inc = 0;  // per physics step

        void Describe(Fields& fields);
    };
    // A prop, dressed anew each time the building is placed.
    struct Atrezo {
        Ref<Object> obj;
        std::vector<AtrezoAttrs> attr;  // one is drawn
        float hideProbability = 0;      // percent
        bool iosOnly = false;           // always hidden here
        float movingDistPlayer = 40;    // it moves while the building is less than this far ahead of the car
        int movingOdsRangeMax = 1;      // one placement in this many moves
        bool movingAfterDeath = false;
        bool moveAlwaysAtNight = false;
        bool hideWhenNotMoving = false;
        bool addFlyEffect = false;  // climbs faster the higher it is
        FlashEffectAttrs addFlashEffect;
        ScaleEffectAttrs scaleEffect;

        void Describe(Fields& fields);
    };

    TypeBuilding typeBuilding = TypeBuilding::Standard;
    std::vector<Atrezo> atrezo;
    std::vector<Ref<Object>> lights;
    bool buildingActive = false;  // placed on the street
    int buildIndex = 0;           // of its template

    void Enable();
    void Disable();
    void Reset();
    void LightsOn() { SetAllActive(lights, true); }
    void LightsOff() { SetAllActive(lights, false); }

    // A crossing's traffic.
    const std::vector<Ref<Item>>& GetItems() const { return items; }
    void EnableItems();
    void DisableItems();
    // The near and the far edge of the side road. Zero for an ordinary building.
    Vec3 GetCrossMin() const;
    Vec3 GetCrossMax() const;

    // Where a crossing's traffic halts. "Right" and "left" are the way a car travels.
    void ChooseStop();
    const GameController::CrossStop* GetStop() const;
    // The x of the border for cars with that heading (1 or -1), if the stop record names one.
    std::optional<float> StopBorder(int heading) const;
    // 1000 when the car is past its border.
    float GetItemToStopDist(Item& it) const;
    bool GetStopRightDone() const { return stopRightDone; }
    bool GetStopLeftDone() const { return stopLeftDone; }
    bool GetCrashed() const { return crashed; }
    void SetStopRightDone(bool value) { stopRightDone = value; }
    void SetStopLeftDone(bool value) { stopLeftDone = value; }
    void SetCrashed(bool value) { crashed = value; }
    Item* GetRightItemToStop() const { return rightItemToStop; }
    Item* GetLeftItemToStop() const { return leftItemToStop; }
    // The first car to claim a direction keeps it.
    void SetRightItemToStop(Item& it);
    void SetLeftItemToStop(Item& it);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPause();
    void PlayAnimations(bool play);

    void InitAllAtrezo();
    void IniAtrezo(const Atrezo& prop);
    void PlaceAtrezo(const Atrezo& prop);
    bool ShouldMove(const Atrezo& prop) const;
    Routine MovingAtrezo(Atrezo prop, AtrezoAttrs placement);
    Routine FlashingAtrezo(Atrezo prop);
    Routine ScalingAtrezo(Atrezo prop);
    void ResetAtrezo() { StopAllRoutines(); }

    std::vector<Ref<Item>> items;
    std::vector<Vec3> itemsStartPos;
    std::vector<Quat> itemsStartRot;
    Ref<Object> crossMin;
    Ref<Object> crossMax;
    int stop = -1;  // in the run controller's `crossStops`
    bool stopRightDone = false;
    bool stopLeftDone = false;
    bool crashed = false;
    Ref<Item> rightItemToStop;
    Ref<Item> leftItemToStop;
    float updateLightT = 0;
};

std::vector<std::pair<std::string_view, Building::TypeBuilding>> EnumNames(Building::TypeBuilding);

}  // namespace game
