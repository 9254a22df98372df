#pragma once

// Components that measure the rate of drawn pictures, set it, or act on it.

#include <vector>

#include "game/prelude.h"

namespace game {

class FrameRateController final : public Component, public Singleton<FrameRateController> {
public:
    // 0 until the first measurement is in.
    float CurrentFrameRate() const { return m_lastFramerate; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Register(this); }
    void OnFrame() override;

    float m_refreshTime = 0.5f;  // seconds per measurement
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
};

// Writes the measured rate across the top of the screen.
class FPSDisplay final : public Component {
    void OnCreate() override;
};

class SetFPS final : public Component {
public:
    int fpsTarget = 0;  // 0 for the display's own rate

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
};

// Each time it is enabled, shows its objects or, on a machine that is struggling, hides them.
class DisableWhenUnderTargetFps final : public Component {
public:
    float targetFps = 35;
    std::vector<Ref<Object>> objectsThatWillBeDisabled;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

}  // namespace game
