#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

// Moves one property of its object between `from` and `to`. It plays while it is enabled, and one that plays once
// disables itself at the end.
class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1;  // seconds
    float delay = 0;     // seconds before it leaves its start, in which it writes nothing
    Curve curve;         // linear when empty
    Style style = Style::Once;
    // Starts over whenever its object is shown; for that it stays enabled at the end.
    bool replay = false;
    Handler onLap;  // each time that a repeating tween reaches an end
    Handler onFinished;
    Event<> OnFinished;

    // Both go on from where the tween is.
    void PlayForward();
    void PlayReverse();
    // Shows `from` at once, and neither starts nor stops the tween.
    void Rewind();
    void Restart() {
        Rewind();
        PlayForward();
    }
    bool IsPlaying() const { return IsEnabled() && !finished; }
    // From 0 at `from` to 1 at `to`, before the curve.
    float Progress() const { return progress; }

    void Describe(Fields& fields) override;

protected:
    void RequireWidget(Fields& fields);

private:
    // `blend` leaves 0..1 where the curve does.
    virtual void Apply(float blend) = 0;

    void OnEnable() override;
    void OnAnimate() override;
    void Play(bool forward);
    void Sample();
    void Finish();

    float progress = 0;
    float waited = 0;
    bool isForward = true;
    bool finished = false;
};

EnumTable<Tween::Style> EnumNames(Tween::Style);

class TweenPosition final : public Tween {
public:
    Vec3 from{0};
    Vec3 to{0};
    // `from` and `to` are offsets from where the object was placed or is anchored, not local positions.
    bool relative = false;

    // How far a relative tween has the object from its place.
    Vec3 Offset() const { return offset; }

    void Describe(Fields& fields) override;

private:
    void Apply(float blend) override;

    Vec3 offset{0};
};

class TweenScale final : public Tween {
public:
    Vec3 from{1};
    Vec3 to{1};

    void Describe(Fields& fields) override;

private:
    void Apply(float blend) override;
};

class TweenRotation final : public Tween {
public:
    Vec3 from{0};  // local Euler angles
    Vec3 to{0};

    void Describe(Fields& fields) override;

private:
    void Apply(float blend) override;
};

// Fades the widget on its object, and so everything below it.
class TweenAlpha final : public Tween {
public:
    float from = 0;
    float to = 1;

    void Describe(Fields& fields) override;

private:
    void Apply(float blend) override;
};

}  // namespace engine
