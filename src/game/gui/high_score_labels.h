#pragma once

#include "game/prelude.h"

namespace game {

// Writes the stored high score into its label each time it is shown.
class ShowHighestScore : public Component {
    void OnEnable() override;
};

// Shows its target the first time it is enabled after a record run, and hides it at any other time.
class ShowOnNewHighScore : public Component {
public:
    Ref<Object> target;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
};

}  // namespace game
