/*
 * Runs a progress between 0 and 1 and lets each kind of tween turn it into a property. OnAnimate
 * waits out the delay, advances, and at an end finishes, wraps or turns round; Sample then puts
 * the progress through the curve and calls Apply. Being finished is kept apart from being enabled,
 * because a replaying tween stays enabled after its end.
 */
#include "engine/widgets/tween.h"

#include "engine/widgets/widget.h"

namespace engine {
namespace {

// Seconds. Sums of frame times fall just short of the round numbers that data uses.
constexpr float kRoundingError = 1e-4f;

}  // namespace

REGISTER_COMPONENT(TweenPosition);
REGISTER_COMPONENT(TweenScale);
REGISTER_COMPONENT(TweenRotation);
REGISTER_COMPONENT(TweenAlpha);

EnumTable<Tween::Style> EnumNames(Tween::Style) {
    return {{"once", Tween::Style::Once}, {"loop", Tween::Style::Loop}, {"ping_pong", Tween::Style::PingPong}};
}

void Tween::Describe(Fields& fields) {
    FIELD(duration);
    FIELD(delay);
    FIELD(curve);
    FIELD(style);
    FIELD(replay);
    FIELD(onLap);
    FIELD(onFinished);
    HANDLER(PlayForward);
    HANDLER(PlayReverse);
    HANDLER(Restart);
}

void Tween::OnEnable() {
    finished = false;
    if (replay) Rewind();
}

void Tween::PlayForward() {
    Play(true);
}

void Tween::PlayReverse() {
    Play(false);
}

void Tween::Play(bool forward) {
    // Comes before the direction is set, since OnEnable can rewind a replaying tween, and that
    // makes it play forward.
    SetEnabled(true);
    isForward = forward;
    finished = false;
    // The delay belongs to the start: it holds back neither the way back nor a tween that turns round halfway.
    if (!forward || progress > 0) waited = delay;
}

void Tween::Rewind() {
    progress = 0;
    waited = 0;
    isForward = true;
    Sample();
}

void Tween::OnAnimate() {
    if (finished) return;
    if (waited + kRoundingError < delay) {
        waited += FrameTime();
        return;
    }

    // The lower bound lets a duration of 0 end in its first frame without a division by 0.
    const float step = FrameTime() / std::max(duration, kRoundingError);
    progress += isForward ? step : -step;
    const float overrun = isForward ? progress - 1 : -progress;
    // The overrun is a share of a pass, negative before the end. Times the duration it is in
    // seconds, like the tolerance.
    if (overrun * duration >= -kRoundingError) {
        if (style == Style::Once) return Finish();
        if (style == Style::PingPong) isForward = !isForward;
        // Carries the surplus over, so laps keep time. At 1.2 a loop goes on from 0.2, and a
        // ping-pong turns and goes on from 0.8. An end reached within the tolerance has a negative
        // overrun, which counts as 0.
        const float intoNextPass = std::fmod(std::max(overrun, 0.0f), 1.0f);
        progress = isForward ? intoNextPass : 1 - intoNextPass;
        // Called once in a frame, even if several laps fit into it.
        onLap.Call();
    }
    Sample();
}

void Tween::Sample() {
    Apply(curve.IsEmpty() ? progress : curve.Evaluate(progress));
}

void Tween::Finish() {
    progress = isForward ? 1 : 0;
    // Back at the start, so the next play forward waits for the delay again.
    if (!isForward) waited = 0;
    Sample();
    // Set before the handlers run, so that one of them can start the tween again without having
    // that undone.
    finished = true;
    if (!replay) SetEnabled(false);
    onFinished.Call();
    OnFinished.Raise();
}

void TweenPosition::Describe(Fields& fields) {
    Tween::Describe(fields);
    FIELD(from);
    FIELD(to);
    FIELD(relative);
}

void TweenPosition::Apply(float blend) {
    const Vec3 value = glm::mix(from, to, blend);
    if (relative) {
        // Takes back the last offset before adding the new one, so moves made by others in between
        // survive. At 110 with an old offset of 10 and a new one of 20, the object goes to 120.
        Owner().SetLocalPosition(Owner().LocalPosition() - std::exchange(offset, value) + value);
    } else {
        Owner().SetLocalPosition(value);
    }
}

void TweenScale::Describe(Fields& fields) {
    Tween::Describe(fields);
    FIELD(from);
    FIELD(to);
}

void TweenScale::Apply(float blend) {
    Owner().SetLocalScale(glm::mix(from, to, blend));
}

void TweenRotation::Describe(Fields& fields) {
    Tween::Describe(fields);
    FIELD(from);
    FIELD(to);
}

void TweenRotation::Apply(float blend) {
    // Each angle is blended by itself, so the turn follows the numbers and not the shortest way
    // round.
    Owner().SetLocalEulerAngles(glm::mix(from, to, blend));
}

void Tween::RequireWidget(Fields& fields) {
    fields.AddCheck([this](const Data& where) {
        if (!Get<Widget>()) where.Fail(TypeName() + " needs a widget on its object");
    });
}

void TweenAlpha::Describe(Fields& fields) {
    Tween::Describe(fields);
    FIELD(from);
    FIELD(to);
    RequireWidget(fields);
}

void TweenAlpha::Apply(float blend) {
    // The curve may overshoot, and an alpha must not.
    if (auto* widget = Get<Widget>()) widget->alpha = Clamp01(glm::mix(from, to, blend));
}

}  // namespace engine
