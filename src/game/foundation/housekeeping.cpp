/*
 * Frees unused assets on a timer, and switches objects off at their start by platform or build.
 */
#include "game/foundation/housekeeping.h"

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "phone/platform.h"

namespace game {

REGISTER_COMPONENT(FreeMemoryAtStartUp);
REGISTER_COMPONENT(DisableOnAndroid);
REGISTER_COMPONENT(HideOnProductionBuild);

// The loop has no end of its own; the waits are what hand control back to the game.
Routine FreeMemoryAtStartUp::releaseMemory() {
    co_await NextPhysicsStep();
    while (true) {
        ReleaseUnusedAssets();
        co_await Seconds(5);
    }
}

void DisableOnAndroid::OnStart() {
    if (phone::CurrentPlatform() == phone::Platform::Android) Owner().SetActive(false);
}

void HideOnProductionBuild::OnStart() {
    if (!kIsDebugBuild) Owner().SetActive(false);
}

}  // namespace game
