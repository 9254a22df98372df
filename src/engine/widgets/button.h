#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class AudioSource;

// Takes the presses on the widget of its object; it needs no collider. While held, a sprite that has a twin named
// NAME_pressed shows that, and any other button is squashed. SetEnabled(false) greys it; it still swallows presses.
class Button final : public Component {
public:
    Handler onClick;
    Event<> OnClicked;  // after the handler, for code
    Ref<AudioSource> sound;
    Color defaultColor;                           // tints the widget while the button is enabled
    Color disabledColor{0.62f, 0.62f, 0.66f, 1};  // takes the place of the widget's colour while it is not
    std::string disabledSprite;                   // when given, it is shown in place of that colour
    float pressedDrop = 10;                       // pixels that the children sink with a pressed sprite
    float pressedScale = 0.93f;

    // The button whose click is being handled, or null.
    static Button* Current();

    bool IsPressed() const { return isPressed && IsActiveAndEnabled(); }
    // What a finger's click does. Nothing happens while the button is disabled or hidden.
    void Click();

    void Describe(Fields& fields) override;

private:
    friend class PointerRouter;

    bool isPressed = false;
};

}  // namespace engine
