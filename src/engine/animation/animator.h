#pragma once

//     Animator: {machine: animations/driver.yaml}
//
// The machine's file:
//
//     parameters: {run: bool, randomJump: int, speed: float, wave: trigger}
//     states:                  # it starts in the first
//       Idle: {clip: animations/driver_idle.yaml}
//       Run: {clip: {loop: true, tracks: [...]}, speed: 1}   # a clip written in place is named after its state
//       Still: {}                                            # no clip: the rest pose
//     transitions:             # each frame, the first that applies is taken
//       - {from: Idle, to: Run, when: [run, speed > 0.5], fade: 0.15}   # seconds; the default is 0.1
//       - {from: [Run, Still], to: Idle, when: [not run]}
//       - {to: Jump, when: [jump, randomJump < 5]}           # from any other state; also ==, !=
//       - {from: Jump, to: Run, atEnd: true}                 # once the clip has played through

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose_mixer.h"

namespace engine {

struct StateMachine;

// Runs a state machine of clips. Disabling it freezes it; deactivating its object resets it. A parameter or state that
// the machine lacks is ignored, so one script can drive machines of differing richness.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    // Stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    float GetFloat(std::string_view name) const;

    void Play(std::string_view state, float normalizedTime = 0) { CrossFade(state, 0, normalizedTime); }
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);
    // The state it is in, or fading into. Empty without a machine.
    std::string_view CurrentState() const;
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;

    void Describe(Fields& fields) override;

    float speed = 1;

protected:
    void OnDisable() override;

private:
    struct Playing {
        int state;
        float time;
        float weight;
    };

    void OnAnimate() override;
    void Enter(int state, float fade, float normalizedTime);
    void TakeTransition();
    void Advance(float seconds);

    std::shared_ptr<StateMachine> machine;

    std::vector<float> values;                // of the parameters
    std::vector<Playing> playing{{0, 0, 1}};  // the current state last, after those fading out
    float fadeSeconds = 0;
    PoseMixer mixer;
};

}  // namespace engine
