/*
 * Small helpers that screens share for texts, tweens, tabs, sounds and placing models. Most act at
 * once on the object they are given and keep no state; ShrinkAway is a routine that runs over
 * several frames. SwitchTab is built from the slide helpers, and PopInAll from PopIn.
 */
#include "game/gui/screen_tools.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/gui/gui_controller.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

constexpr float kShrinkPerFrame = 0.2f;
constexpr float kModelDistance = 2;  // beyond the near plane

}  // namespace

void SetNumber(Label& label, int number) {
    label.SetText(std::to_string(number));
}

std::string FactorText(int factor) {
    return fmt::format("X{}", factor);
}

std::string ProgressText(int amount, int target) {
    return fmt::format("{}/{}", amount, target);
}

void Slide(Object& object) {
    GUIController::PlayTween(object.Get<TweenPosition>());
}

void RewindSlide(Object& object) {
    auto* tween = object.Get<TweenPosition>();
    if (!tween) return;
    tween->Rewind();
    tween->SetEnabled(false);
}

void Bounce(Object& object) {
    GUIController::PlayTween(object.Get<TweenScale>());
}

void PopIn(Object& object) {
    auto* tween = object.Get<TweenScale>();
    if (!tween) return;
    tween->Restart();
    // Set after the restart, so that the object has no size until the tween next writes its scale.
    object.SetLocalScale(Vec3(0));
}

void PopInAll(Object& object) {
    for (TweenScale* tween : object.GetAllInChildren<TweenScale>(Inactive::Include)) PopIn(*tween);
}

// The rows must not be empty, as the first one gives the scale for all. They are taken by value,
// so that the routine has its own list between frames. The step is per frame, not per second: from
// a scale of 1 it takes about five frames.
Routine ShrinkAway(std::vector<Ref<Sprite>> rows) {
    Vec3 scale = rows.front()->Owner().LocalScale();
    while (scale.x > 0) {
        co_await NextFrame();
        scale -= kShrinkPerFrame;
        for (Sprite* row : rows) row->Owner().SetLocalScale(scale);
    }
}

void SwitchTab(std::initializer_list<Tab> tabs, const Object& page) {
    // The old page goes first: it may have models to hand back before the new one takes them.
    for (const Tab& tab : tabs) {
        // Pages are told apart by address. If the given page belongs to none of the tabs, all of
        // them are closed and none is opened.
        if (&tab.page == &page) continue;
        tab.page.SetActive(false);
        RewindSlide(tab.button.Owner());
        RewindSlide(tab.spark);
        GUIController::setDownBarButtonUnselected(tab.button);
    }
    for (const Tab& tab : tabs) {
        if (&tab.page != &page) continue;
        tab.page.SetActive(true);
        Slide(tab.button.Owner());
        Slide(tab.spark);
        GUIController::setDownBarButtonSelected(tab.button);
    }
}

void StandOver(Vec3 point, const Camera& flat, const Camera& stage, Object& model) {
    // The screen point carries no depth, so the stage camera supplies one: with a near plane at
    // 0.3 the model stands at depth 2.3.
    const Vec2 onScreen = flat.WorldToScreen(point);
    model.SetPosition(stage.ScreenToWorld({onScreen, stage.nearClip + kModelDistance}));
}

void PlaySound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(name);
}

void StopSound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Stop(name);
}

// Without a pattern system the street counts as not loaded.
bool IsStreetLoaded() {
    return PatternSystem::Instance() && PatternSystem::Instance()->GetLoadingComplete();
}

}  // namespace game
