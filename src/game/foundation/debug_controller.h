#pragma once

#include "game/prelude.h"

namespace engine {
class Label;
}

namespace game {

// What the debug panel's buttons do.
class DebugController final : public Component {
public:
    Ref<Label> currentLanguageLabel;
    Ref<Object> panel;

    void TogglePanel() { panel->SetActive(!panel->IsActiveSelf()); }
    static void ResetData();
    void ChangeLanguage();
    static void Reload();
    static void SkipTutorial();
    static void OpenAdTest();
    static void ShowQuendaInter();
    static void ShowQuendaRewarded();

    void Describe(Fields& fields) override;

private:
    void OnStart() override { ShowLanguage(); }
    void ShowLanguage();
};

// Logs the sprites below its object that are filed under one of the two button atlases.
class DebugUIRoot final : public Component {
    void OnStart() override;
};

}  // namespace game
