/*
 * Plays named clips, each with its own time, speed and weight, and poses the objects from those
 * that are playing. CrossFade picks the leading clip; each frame then moves the times on, raises
 * the leading weight while the others shrink, and samples the mix. The states are made from the
 * clip list on first use. Since leading points into that vector, it must not be resized while a
 * clip leads.
 */
#include "engine/animation/clip_animation.h"

#include <utility>

#include "engine/scene/fields.h"

namespace engine {
namespace {

void Halt(ClipAnimation::State& state) {
    state.playing = false;
    state.time = 0;
    state.weight = 0;
}

bool HasEnded(const ClipAnimation::State& state) {
    if (state.clip->Loops()) return false;
    // Played backwards, a clip ends at its start.
    return state.speed < 0 ? state.time <= 0 : state.time >= state.Length();
}

}  // namespace

REGISTER_COMPONENT(ClipAnimation);

void ClipAnimation::Describe(Fields& fields) {
    FIELD(clips);
    FIELD(defaultClip);
    FIELD(playAutomatically);
    FIELD(onPlay);
    fields.AddCheck([this](const Data& where) {
        const auto isDefault = [this](const ClipSource& each) { return each.clip->Name() == defaultClip; };
        if (!defaultClip.empty() && std::ranges::none_of(clips, isDefault)) {
            where.Fail("the default clip '" + defaultClip + "' is not among the clips");
        }
    });
}

std::vector<ClipAnimation::State>& ClipAnimation::States() {
    if (states.empty()) {
        for (const ClipSource& source : clips) states.push_back({source.clip});
    }
    return states;
}

ClipAnimation::State* ClipAnimation::Find(std::string_view name) {
    for (State& state : States()) {
        if (state.Name() == name) return &state;
    }
    return nullptr;
}

ClipAnimation::State* ClipAnimation::FindOrDefault(std::string_view name) {
    if (name.empty()) name = defaultClip;
    // States() has to run first, as it fills the vector that front() reads.
    if (name.empty()) return States().empty() ? nullptr : &states.front();
    return Find(name);
}

bool ClipAnimation::Play(std::string_view name) {
    return CrossFade(name, 0);
}

bool ClipAnimation::CrossFade(std::string_view name, float seconds) {
    State* state = FindOrDefault(name);
    if (!state) return false;
    // With nothing playing there is nothing to fade from, so the clip starts at full weight.
    fadeSeconds = IsPlaying() ? seconds : 0;
    leading = state;
    const bool starts = !std::exchange(state->playing, true);
    // No time passes here, but a fade of 0 seconds takes full effect: leading goes to weight 1 and
    // the others are halted at once.
    Fade(0);
    if (starts) onPlay.Call();
    return true;
}

void ClipAnimation::Fade(float seconds) {
    const float others = FadeIn(leading->weight, seconds, fadeSeconds);
    for (State& state : states) {
        if (&state == leading || !state.playing) continue;
        state.weight *= others;
        if (state.weight <= 0) Halt(state);
    }
}

void ClipAnimation::Stop() {
    std::ranges::for_each(states, Halt);
    leading = nullptr;
}

void ClipAnimation::Rewind() {
    for (State& state : states) state.time = 0;
}

void ClipAnimation::Rewind(std::string_view name) {
    if (State* state = Find(name)) state->time = 0;
}

void ClipAnimation::Sample() {
    std::vector<PoseMixer::Layer> layers;
    for (const State& state : states) {
        if (state.playing) layers.push_back({state.clip.get(), state.time, state.weight});
    }
    mixer.Apply(Owner(), layers, PoseMixer::Leftovers::Keep);
}

bool ClipAnimation::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(
        states, [name](const State& state) { return state.playing && (name.empty() || state.Name() == name); });
}

void ClipAnimation::OnEnable() {
    // Clips that were frozen by disabling just the component go on, rather than give way to the
    // default.
    if (playAutomatically && !IsPlaying()) Play();
}

void ClipAnimation::OnDisable() {
    if (!Owner().IsActive()) Stop();
}

void ClipAnimation::OnAnimate() {
    if (!leading) return;
    for (State& state : states) {
        if (state.playing) state.time = state.clip->Wrap(state.time + FrameTime() * state.speed);
    }
    Fade(FrameTime());
    // A clip that ends in mid-fade is held until the fade is done. Sampling comes before Stop so
    // that the last pose is applied, as Stop leaves no clip playing to sample.
    const bool ended = HasEnded(*leading) && leading->weight >= 1;
    Sample();
    if (ended) Stop();
}

}  // namespace engine
