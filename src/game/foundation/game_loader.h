#pragma once

#include "game/prelude.h"

namespace engine {
class ProgressBar;
}

namespace game {

class PatternSystem;

// Shows the loading bar: its first half is the building of the street's pools, its second the play scene.
class GameLoader final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Routine loadingUpdate();

    Ref<PatternSystem> patternSystem;
    Ref<ProgressBar> loadBar;
};

// Lets its object, a root, survive from the loader into the play scene.
class PersistentObjectTrhoughScenes final : public Component {
    void OnStart() override;
};

// Writes the game's version into the label on its object.
class TextVersion final : public Component {
    void OnStart() override;
};

namespace GameSettingsValidator {
// Puts the settings that are often changed for testing back to what a release should have.
void SetGameSettings();
}  // namespace GameSettingsValidator

}  // namespace game
