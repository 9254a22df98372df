#pragma once

#include "game/prelude.h"

namespace engine {
class Blur;
class Sprite;
}  // namespace engine

namespace game {

// A busy indicator: a clock that empties and fills again over the blurred GUI.
class GUIWait : public Component {
public:
    Ref<Object> cameraGUI, cameraGUI3D;
    Ref<Object> panelWait;
    Ref<Sprite> clock;

    void OpenPanelWait();
    void ClosePanelWait();
    void Enable() { panelWait->SetActive(true); }
    void Disable() { panelWait->SetActive(false); }
    bool IsPanelWait() const { return panelWait->IsActive(); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Blur> blurWidgets, blurWidgets3D;
    float clockDuration = 3;
    float clockDelta = 0.025f;  // per frame
    float clockT = 0;
};

}  // namespace game
