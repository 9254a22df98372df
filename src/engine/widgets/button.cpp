/*
 * Runs a button's click: its sound, then the handler, then the event for code. Meanwhile a shared
 * slot holds the button, so that what they call can ask Current() which one it was.
 */
#include "engine/widgets/button.h"

#include "engine/audio/audio_source.h"
#include "engine/widgets/sprite_image.h"

namespace engine {
namespace {

struct ClickInHand {
    Ref<Button> button;
};

}  // namespace

REGISTER_COMPONENT(Button);

void Button::Describe(Fields& fields) {
    FIELD(onClick);
    FIELD(sound);
    FIELD(defaultColor);
    FIELD(disabledColor);
    FIELD(disabledSprite);
    FIELD(pressedDrop);
    FIELD(pressedScale);
    fields.AddCheck([this](const Data& where) { SpriteImage::CheckName(disabledSprite, where); });
}

Button* Button::Current() {
    return Shared<ClickInHand>().button;
}

void Button::Click() {
    if (!IsActiveAndEnabled()) return;
    if (AudioSource* source = sound ? sound.Get() : Owner().GetInParents<AudioSource>()) source->Play();
    // A handler may click another button, so the outer one is kept and put back after.
    const Ref<Button> outer = std::exchange(Shared<ClickInHand>().button, this);
    onClick.Call();
    OnClicked.Raise();
    Shared<ClickInHand>().button = outer;
}

}  // namespace engine
