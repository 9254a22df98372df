/*
 * Runs the loading screen: the bar follows the pattern system until it is ready, and only then is
 * the play scene requested and followed. The first load is logged as an install on the way. Small
 * helpers here keep an object across scenes, show the version and reset test settings.
 */
#include "game/foundation/game_loader.h"

#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"
#include "game/police/boss_manager.h"
#include "game/services/app_event_handler_data.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

// A scene's progress stops short of 1 until the swap; with this lead the bar is full by then.
constexpr float kSceneProgressLead = 0.15f;

template <class T>
T* FindOn(std::string_view objectName) {
    // Gives null both when no object has that name and when the object lacks the component, so
    // callers need one test.
    const Object* object = FindObject(objectName);
    return object ? object->Get<T>() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(GameLoader);

void GameLoader::OnStart() {
    if (GameData::IsFirstLoad()) Vantor::Bridge::logEventGoogleAnalytics("Install", "_", "_");
    GameData::DisableFirstTimeUseBehaviourIfNecessary();
    StartRoutine(loadingUpdate());
}

Routine GameLoader::loadingUpdate() {
    Vantor::Bridge::logEventGoogleAnalytics("LoadScreen", "Start", GameData::IsFirstLoad() ? "Start_ftue" : "Start");
    Vantor::Bridge::logScreenGoogleAnalytics("LoadScreen");
    while (!patternSystem->GetLoadingComplete()) {
        // Percent runs to 100, so dividing by 200 fills half the bar: 60 percent gives 0.3.
        loadBar->SetValue(patternSystem->GetLoadingPercent() / 200);
        co_await NextFrame();
    }
    LoadScene("GamePlay");
    while (IsLoadingScene()) {
        // A scene progress of 0.85 gives 0.5 + 1.0 / 2 = 1, a full bar.
        loadBar->SetValue(0.5f + (SceneLoadProgress() + kSceneProgressLead) / 2);
        co_await NextFrame();
    }
}

void GameLoader::Describe(Fields& fields) {
    FIELD(patternSystem);
    FIELD(loadBar);
}

REGISTER_COMPONENT(PersistentObjectTrhoughScenes);

void PersistentObjectTrhoughScenes::OnStart() {
    Owner().KeepAcrossScenes();
}

REGISTER_COMPONENT(TextVersion);

void TextVersion::OnStart() {
    Get<Label>()->SetText(AppEventHandlerData::Instance()->bundleVersionAndroid);
}

void GameSettingsValidator::SetGameSettings() {
    // A setting whose object is not in the current scene is skipped.
    if (auto* bosses = FindOn<BossManager>("GameController")) bosses->SetBossAppearanceProbability(100);
    if (auto* patterns = FindOn<PatternSystem>("PatternSystemManager")) {
        patterns->themeMinTime = 45;
        patterns->themeMaxTime = 75;
    }
}

}  // namespace game
