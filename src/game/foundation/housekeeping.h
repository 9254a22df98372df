#pragma once

// Components that clear away what this platform, this build or this moment doesn't need.

#include "game/prelude.h"

namespace game {

// Releases the assets that nothing uses, at the start and every five seconds after.
class FreeMemoryAtStartUp final : public Component {
    void OnStart() override { StartRoutine(releaseMemory()); }
    Routine releaseMemory();
};

class DisableOnAndroid final : public Component {
    void OnStart() override;
};

class HideOnProductionBuild final : public Component {
    void OnStart() override;
};

}  // namespace game
