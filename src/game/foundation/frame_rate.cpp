/*
 * Measures the drawn frame rate over short spans and lets other components show it or act on it.
 * FrameRateController is the single source of the figure; the overlay text and
 * DisableWhenUnderTargetFps read it through the singleton and cope with its absence. SetFPS only
 * sets the application's target and takes no part in measuring.
 */
#include "game/foundation/frame_rate.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/scene/fields.h"
#include "engine/widgets/text_overlay.h"

namespace game {
namespace {

constexpr float kPoorFrameRate = 30;

OverlayText FrameRateText() {
    const FrameRateController* meter = FrameRateController::Instance();
    const float rate = meter ? meter->CurrentFrameRate() : 0;
    // Multiplies before dividing, as whole-number division would turn 2 / 100 into 0.
    const int height = ScreenHeight() * 2 / 100;
    return {fmt::format("{:.4g} fps", rate),
            {0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(height)},
            ScreenHeight() * 2 / 50,
            rate > kPoorFrameRate ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1},
            Side::Top};
}

}  // namespace

REGISTER_COMPONENT(FrameRateController);
REGISTER_COMPONENT(FPSDisplay);
REGISTER_COMPONENT(SetFPS);
REGISTER_COMPONENT(DisableWhenUnderTargetFps);

void FrameRateController::OnFrame() {
    // The frame that ends a span adds neither time nor count, so the two stay matched. At 0.2
    // seconds a frame and a span of 0.5, three frames make 0.6 and the fourth call stores 3 / 0.6
    // = 5.
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += PictureTime();
        ++m_frameCounter;
        return;
    }
    m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
    m_frameCounter = 0;
    m_timeCounter = 0;
}

void FrameRateController::Describe(Fields& fields) {
    FIELD(m_refreshTime);
    STATE(m_lastFramerate);
    fields.AddCheck([this](const Data& where) {
        // A span of 0 would divide 0 by 0 on the first frame.
        if (m_refreshTime <= 0) where.Fail("m_refreshTime must be above 0");
    });
}

void FPSDisplay::OnCreate() {
    // Passes the function itself, so that each call of it reads the latest rate.
    AddOverlayText(*this, FrameRateText);
}

void SetFPS::OnStart() {
    App().targetFrameRate = fpsTarget;
}

void SetFPS::Describe(Fields& fields) {
    FIELD(fpsTarget);
}

void DisableWhenUnderTargetFps::OnEnable() {
    const FrameRateController* meter = FrameRateController::Instance();
    // Without a meter the objects are shown. The rate is judged only at this moment; later changes
    // wait for the next enabling.
    const bool fastEnough = !meter || meter->CurrentFrameRate() >= targetFps;
    for (Object* object : objectsThatWillBeDisabled) {
        if (object) object->SetActive(fastEnough);
    }
}

void DisableWhenUnderTargetFps::Describe(Fields& fields) {
    FIELD(targetFps);
    FIELD(objectsThatWillBeDisabled);
}

}  // namespace game
