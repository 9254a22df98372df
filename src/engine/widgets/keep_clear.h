#pragma once

//     KeepClear: {}
//
// Beside a widget that must stay in plain view, such as a counter at the top of the screen: what the world draws near
// it, a sign over the road for one, asks KeepClear::Shown() where not to go.

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class KeepClear final : public Component {
public:
    // Where every such widget now shown lies, in the phone's pixels.
    static std::vector<Rect> Shown();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
};

}  // namespace engine
