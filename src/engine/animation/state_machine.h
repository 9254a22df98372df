#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

// The states and transitions that any number of Animators share; animator.h shows the file. States and parameters are
// referred to by index.
struct StateMachine {
    struct Parameter {
        std::string name;
        bool isTrigger;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
    };
    struct Condition {
        enum class Test { Equal, Unequal, Less, Greater };

        bool Holds(std::span<const float> values) const;

        int parameter;
        Test test;
        float operand;
    };
    struct Transition {
        bool Leaves(int state) const;

        std::vector<int> from;  // empty: any state but the destination
        int to = 0;
        std::vector<Condition> conditions;
        bool atEnd = false;
        float fadeSeconds = 0.1f;
    };

    static std::shared_ptr<StateMachine> Load(const std::string& path);

    std::optional<int> FindParameter(std::string_view name) const;
    std::optional<int> FindState(std::string_view name) const;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
};

}  // namespace engine
