#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "game/track/item.h"

namespace engine {
class ProgressBar;
class Sprite;
class TweenPosition;
}  // namespace engine

namespace game {

// The HUD's two timer bars, one for nitro and one for the latest booster. A bar's full length is the longest time
// left that it has seen, so renewing a power-up refills it.
class BoosterTimerViewController : public Component, public Singleton<BoosterTimerViewController> {
public:
    // The sprites that go with one kind of pickup.
    struct BoosterTimerElements {
        Item::TypeItem typeItem = Item::TypeItem::Null;
        std::string iconName;
        std::string multiplierIconName;
        std::string spark;  // the outline that the spark is cut to; empty for no spark

        void Describe(Fields& fields);
    };

    std::vector<BoosterTimerElements> boosterTimerElements;
    Ref<ProgressBar> sprintBar, boosterBar;
    Ref<Sprite> sprintIcon, sprintIconMultiplier, boosterIcon, boosterIconMultiplier;
    Ref<Object> sprintSpark, boosterSpark;  // each the child of a sprite mask

    // Chooses the icons of the next booster bar, or of the one that shows when another booster joins it.
    void ChangeIcon(Item::TypeItem kind);
    void OpenPanelPlay();
    void StartPlaying();
    static void DisableTween(TweenPosition* tween);

    void Describe(Fields& fields) override;

private:
    // One bar's widgets and state.
    struct Timer {
        ProgressBar& bar;
        Sprite& icon;
        Sprite& multiplierIcon;
        Object& spark;
        bool& shown;
        float& fullTime;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Follow(const Timer& timer, float timeLeft) const;
    void ShowCurrentBooster(const Timer& timer) const;
    static void SetSpark(const std::string& outline, Object& spark);
    static void ShowItemBar(ProgressBar& bar, Sprite& icon);
    static void HideItemBar(ProgressBar& bar, Sprite& icon);

    std::map<Item::TypeItem, BoosterTimerElements> boosterTimerElementsDictionary;
    BoosterTimerElements currentBooster;
    bool nitroEnable = false;
    bool boosterEnabled = false;
    bool boosterPicked = false;  // since the last frame
    float nitroTime = 0;
    float boosterTime = 0;
};

}  // namespace game
