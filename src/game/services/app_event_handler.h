#pragma once

#include "game/prelude.h"

namespace game {

// The application around the game: start-up, life cycle, adverts and the game service.
class AppEventHandler final : public Component, public Singleton<AppEventHandler> {
public:
    // True from the first start after an update until its news has been shown; false on a fresh install.
    static bool FirstTimeNewVersion();
    static bool IsPlayerGameCenterAuthenticated();
    static void ResetAdvertisingTimer();
};

}  // namespace game
