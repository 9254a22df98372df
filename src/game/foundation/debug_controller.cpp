/*
 * Carries out the debug panel's commands on saved data, language, scene, tutorial and test ads.
 * The commands act at once on shared services, so the controller itself holds only its label and
 * panel. DebugUIRoot is independent of it and writes its list to the log once, on start.
 */
#include "game/foundation/debug_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_controller.h"
#include "game/services/vantor_mediation.h"
#include "game/track/pattern_system.h"

namespace game {

REGISTER_COMPONENT(DebugController);
REGISTER_COMPONENT(DebugUIRoot);

void DebugController::ResetData() {
    Prefs().RemoveAll();
}

void DebugController::ChangeLanguage() {
    Localization& texts = Localization::Instance();
    const std::vector<std::string> languages = texts.Languages();
    // Guards the remainder below, which can't be taken by zero.
    if (languages.empty()) return;
    const auto current = std::ranges::find(languages, texts.CurrentLanguage()) - languages.begin();
    // Wraps from the last language to the first: of three, index 2 leads to 3 % 3 = 0. A current
    // language that isn't listed counts as index 3, which leads to 4 % 3 = 1.
    texts.SetCurrentLanguage(languages[(current + 1) % std::ssize(languages)]);
    ShowLanguage();
}

void DebugController::ShowLanguage() {
    currentLanguageLabel->SetText(Localization::Instance().CurrentLanguage());
}

void DebugController::Reload() {
    LoadScene("Loader");
}

void DebugController::SkipTutorial() {
    // False means that the tutorial is no longer pending. The flags are stored and flushed before
    // the running systems are told, so anything they load in response is already up to date. Both
    // instances must exist by then.
    GameData::SaveTutorial(false);
    GameData::SaveFirstPlay(false);
    GameData::SaveToDisk();
    PatternSystem::Instance()->TutorialDone();
    GUIController::Instance()->OnTutorialFinished();
}

void DebugController::OpenAdTest() {
    VantorMediation::InitTest(Setting("ads.appHash").Text());
}

void DebugController::ShowQuendaInter() {
    if (VantorMediation::isInterstitialReady()) {
        VantorMediation::ShowInterstitialWithZone("test-inter");
    } else {
        LogInfo("QUENDAMEDIATION--> El interstitial no esta ready, fetcheando de nuevo");
    }
}

void DebugController::ShowQuendaRewarded() {
    if (VantorMediation::isRewardedVideoReady()) {
        VantorMediation::ShowVideoRewardedWithZone("test-reward");
    } else {
        LogInfo("QUENDAMEDIATION--> El rewarded no esta ready, fetcheando de nuevo");
    }
}

void DebugController::Describe(Fields& fields) {
    FIELD(currentLanguageLabel);
    FIELD(panel);
    HANDLER(TogglePanel);
    HANDLER(ResetData);
    HANDLER(ChangeLanguage);
    HANDLER(Reload);
    HANDLER(SkipTutorial);
    HANDLER(OpenAdTest);
    HANDLER(ShowQuendaInter);
    HANDLER(ShowQuendaRewarded);
}

void DebugUIRoot::OnStart() {
    // Parentheses matter here: braces would make a string of two characters instead of 62 plus
    // signs.
    const std::string rule(62, '+');
    LogInfo("{}", rule);
    // Inactive objects are included, so sprites on hidden screens are listed too.
    for (const Sprite* sprite : Owner().GetAllInChildren<Sprite>(Inactive::Include)) {
        if (sprite->atlas == "Botones1" || sprite->atlas == "Botones2") {
            LogInfo("{} {}", sprite->atlas, sprite->Owner().Name());
        }
    }
    LogInfo("{}", rule);
}

}  // namespace game
