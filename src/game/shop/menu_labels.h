#pragma once

// Small components that keep a part of a menu up to date.

#include <string>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Label;
}

namespace game {

// Counts down to the next free box in the label on its object.
class BoxTimer final : public Component {
public:
    // As 09:59, or 01:02:05 from an hour on.
    static std::string CountdownText(Ticks seconds);
    void updateTimer();

private:
    void OnFrame() override { updateTimer(); }
};

// Shows the button for more games after a moment, if the device is online.
class FreeGameDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    Routine WaitingForPromo();

    Ref<Object> bttFreeGame;
};

// Writes what is still to do behind the text of each mission in a list.
class MenuGameplayMissionUpdater final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override { updateMissionTexts(); }
    // After the frame, because the screens write the bare texts during it.
    void AfterFrame() override { updateMissionTexts(); }

    void updateMissionTexts();
    bool ShowsRemainder(int mission) const;

    std::vector<Ref<Label>> missionLabels;
    bool showOneRaceMissions = false;
};

}  // namespace game
