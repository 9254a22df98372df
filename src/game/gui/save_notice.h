#pragma once

#include <string>

#include "engine/storage/preferences.h"
#include "game/prelude.h"

namespace engine {
class Label;
}

namespace game {

// Tells the player, over whatever is on the screen, that progress can't be saved and why, that a purchase was not
// made for that reason, and that saving works again. The game goes on beneath it, and taps pass through. While saving
// fails it tries again now and then, so that what waits in memory is written as soon as there is room.
class SaveNotice final : public Component {
public:
    Ref<Object> panel;
    Ref<Label> message;
    float passingSeconds = 4;  // how long news stays, such as a purchase not made, or saving again
    float retrySeconds = 5;

    void Describe(Fields& fields) override;

private:
    using Trouble = Preferences::Trouble;

    void OnStart() override;
    void OnFrame() override;

    // For a while, whatever else is on.
    void Show(const std::string& text);
    std::string LastingText() const;

    Trouble shownTrouble = Trouble::None;
    int undoneSeen = 0;
    float passingLeft = 0;
    float retryLeft = 0;
    bool showsLasting = false;
};

}  // namespace game
